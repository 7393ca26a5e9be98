#include "sysdata/annunciator_page_rules.h"

#include <prolarch/dao/recordset.h>
#include <prolarch/platform/debug_window.h>
#include <prolarch/platform/ui.h>

#include "session/basic_semantics.h"
#include "session/database_error.h"
#include "sysdata/sys_data_controls.h"
#include "session/node_rows.h"

namespace pgmedit::sysdata {

using prolarch::dao::DaoError;
using prolarch::dao::Recordset;
using prolarch::dao::RecordsetType;
using prolarch::dao::Value;

namespace {

constexpr int16_t kDialcomPoints = 8;

// The type list's position of a Type ID; 0 ("Not Installd") for a type without an entry.
int16_t ListPosition(int64_t typeId) {
  const auto types = AnnunPointTypes();
  for (size_t position = 1; position < types.size(); ++position)
    if (types[position].typeId == typeId) return static_cast<int16_t>(position);
  return 0;
}

}  // namespace

void AnnunciatorPageRules::Load(SysDataForm& form) {
  const std::array<bool, 32> errors = AnnunciatorErrors();
  for (size_t i = 0; i < errors.size(); ++i) form.annunciators[i].hasErrors = errors[i];
  for (Recordset rs = NodeRows(databases_, nodeEdit_, "QX7391 Annunciators"); !rs.Eof(); rs.MoveNext()) {
    const auto id = IdInRange(rs.Field("Annunciator ID"), 32, "Annunciator ID");
    if (!id) continue;
    AnnunciatorState& annunciator = form.annunciators[*id - 1];
    annunciator.installed = true;
    if (annunciator.label.empty()) annunciator.label = rs.Field("Label").AsTextOr("");
  }
  annunciators_ = form.annunciators;
  page_.reset();
}

std::array<bool, 32> AnnunciatorPageRules::AnnunciatorErrors() const {
  std::array<bool, 32> errors{};
  for (Recordset rs = NodeRows(databases_, nodeEdit_, "AnnunciatorErrors"); !rs.Eof(); rs.MoveNext()) {
    const int64_t id = IntOr(rs.Field("Annun ID"), 0);
    if (id >= 1 && id <= 32) errors[id - 1] = true;
  }
  return errors;
}

void AnnunciatorPageRules::ShowAnnunciatorErrors() {
  const std::array<bool, 32> errors = AnnunciatorErrors();
  for (size_t i = 0; i < errors.size(); ++i) annunciators_[i].hasErrors = errors[i];
}

void AnnunciatorPageRules::AnnunInstClicked(int16_t index, bool ticked) {
  if (!edit_.LoadComplete()) return;
  AnnunciatorState& annunciator = annunciators_[static_cast<size_t>(index)];
  const Value keys[] = {nodeEdit_.Current.Network, nodeEdit_.Current.Node, index + 1};
  try {
    if (!ticked) {
      // The point rows stay and come back with the annunciator.
      databases_.MainDb.db->Execute(
          "DELETE FROM [QX7391 Annunciators] WHERE [NetworkID] = ? AND [Node ID] = ? AND [Annunciator ID] = ?", keys);
    } else {
      const Value row[] = {nodeEdit_.Current.Network, nodeEdit_.Current.Node, index + 1, annunciator.label};
      databases_.MainDb.db->Execute(
          "INSERT OR IGNORE INTO [QX7391 Annunciators] ([NetworkID], [Node ID], [Annunciator ID], [Label]) "
          "VALUES (?, ?, ?, ?)",
          row);
    }
    annunciator.installed = ticked;
    if (page_ && page_->annunciator == index + 1) page_->labelEditable = ticked;
  } catch (const DaoError& error) {
    ReloadAnnunPage("AnnunInst_Click: ", error);
  }
}

void AnnunciatorPageRules::OpenAnnunPage(int16_t index) {
  if (!edit_.LoadComplete() || page_) return;
  AnnunPage page;
  page.annunciator = static_cast<int16_t>(index + 1);
  page.panelNumber = "Panel" + basic::NumberText(page.annunciator);
  page.labelEditable = annunciators_[static_cast<size_t>(index)].installed;
  page.label = annunciators_[static_cast<size_t>(index)].label;
  try {
    LoadAnnunciatorPoints(page);
  } catch (const DaoError& error) {
    ShowDatabaseError(ui_, "Annun_Label_Click: ", error);
    return;
  }
  page_ = page;
  selectedPoint_ = 0;
}

void AnnunciatorPageRules::LoadAnnunciatorPoints(AnnunPage& page) {
  page.points = {};
  const Value keys[] = {nodeEdit_.Current.Network, nodeEdit_.Current.Node, page.annunciator};
  std::array<bool, 64> errors{};
  for (Recordset rs = databases_.MainDb.db->OpenRecordset(
           "SELECT [Annun Point ID] FROM AnnunciatorErrors WHERE [NetworkID] = ? AND [Node ID] = ? AND [Annun ID] = ?",
           RecordsetType::Snapshot, keys);
       !rs.Eof(); rs.MoveNext()) {
    const Value point = rs.Field(0);
    if (!point.IsNull() && point.AsInt64() >= 1 && point.AsInt64() <= 64) errors[point.AsInt64() - 1] = true;
  }
  for (Recordset rs = databases_.MainDb.db->OpenRecordset(
           "SELECT [Point ID], [Type ID], [Description] FROM Annunciator_Query WHERE [NetworkID] = ? AND "
           "[Node ID] = ? AND [Annunciator ID] = ? ORDER BY [Point ID]",
           RecordsetType::Snapshot, keys);
       !rs.Eof(); rs.MoveNext()) {
    const Value pointId = rs.Field(0);
    if (pointId.IsNull() || pointId.AsInt64() < 1 || pointId.AsInt64() > 64) {
      DEBUG_WINDOW::AddToWindow(("SysData: an annunciator point with Point ID " + pointId.AsTextOr("Null") +
                                 " has no place on the page and is not shown")
                                    .c_str());
      continue;
    }
    AnnunPoint& point = page.points[static_cast<size_t>(pointId.AsInt64() - 1)];
    const Value typeId = rs.Field(1);
    point.installed = true;
    point.listPosition = typeId.IsNull() ? 0 : ListPosition(typeId.AsInt64());
    point.typeText = rs.Field(2).AsTextOr("");
    point.hasErrors = errors[static_cast<size_t>(pointId.AsInt64() - 1)];
  }
  const bool reserved = nodeEdit_.DialcomAddress == page.annunciator;
  for (int16_t i = 0; i < kDialcomPoints; ++i) page.points[static_cast<size_t>(i)].enabled = !reserved;
}

void AnnunciatorPageRules::ReloadAnnunPage(const char* handler, const DaoError& error) {
  ShowDatabaseError(ui_, handler, error);
  // The page and the list show what the database holds, never what it refused.
  try {
    for (AnnunciatorState& annunciator : annunciators_) annunciator.installed = false;
    for (Recordset rs =
             OpenNodeRows(*databases_.MainDb.db, "QX7391 Annunciators", nodeEdit_.Current, "[Annunciator ID]");
         !rs.Eof(); rs.MoveNext()) {
      const int64_t id = rs.Field(0).AsInt64();
      if (id >= 1 && id <= 32) annunciators_[static_cast<size_t>(id - 1)].installed = true;
    }
    if (page_) LoadAnnunciatorPoints(*page_);
  } catch (const DaoError& again) {
    DEBUG_WINDOW::AddToWindow((std::string("SysData: the annunciator page could not be read again: ") +
                               again.Description())
                                  .c_str());
  }
}

PointSelection AnnunciatorPageRules::SelectPoint(int16_t index) {
  PointSelection selection;
  if (!page_) return selection;
  selectedPoint_ = index;
  const int16_t annunciator = page_->annunciator;
  selection.listPosition = page_->points[static_cast<size_t>(index)].listPosition;
  selection.topTwips = (index % 16) * 240 + 120;
  selection.leftTwips = 4400;
  selection.selectedAnnun = "A" + basic::NumberText(annunciator) + " - P" + basic::NumberText(index + 1);
  try {
    const Value keys[] = {nodeEdit_.Current.Network, nodeEdit_.Current.Node, annunciator, index + 1};
    for (Recordset rs = databases_.MainDb.db->OpenRecordset(
             "SELECT [Dev], [Device Label] FROM AnnunFindDevices WHERE [NetworkID] = ? AND [Node ID] = ? AND "
             "[Annunciator Panel Map] = ? AND [Annunciator Point Map] = ?",
             RecordsetType::Snapshot, keys);
         !rs.Eof(); rs.MoveNext())
      selection.programmedDevices.push_back(rs.Field(0).AsTextOr("") + " " + rs.Field(1).AsTextOr(""));
  } catch (const DaoError& error) {
    ReloadAnnunPage("Point_Installed_Click: ", error);
  }
  return selection;
}

void AnnunciatorPageRules::ChooseType(int16_t position) {
  if (!page_) return;
  const auto types = AnnunPointTypes();
  const AnnunPointType& type = types[static_cast<size_t>(position)];
  const Value keys[] = {nodeEdit_.Current.Network, nodeEdit_.Current.Node, page_->annunciator, selectedPoint_ + 1};
  try {
    if (position == 0) {
      databases_.MainDb.db->Execute(
          "DELETE FROM [QX7391 Annunciator Points] WHERE [NetworkID] = ? AND [Node ID] = ? AND [Annunciator ID] = ? "
          "AND [Point ID] = ?",
          keys);
    } else {
      const Value row[] = {nodeEdit_.Current.Network, nodeEdit_.Current.Node, page_->annunciator, selectedPoint_ + 1,
                           type.typeId};
      databases_.MainDb.db->Execute(
          "INSERT INTO [QX7391 Annunciator Points] ([NetworkID], [Node ID], [Annunciator ID], [Point ID], [Type ID]) "
          "VALUES (?, ?, ?, ?, ?) ON CONFLICT DO UPDATE SET [Type ID] = excluded.[Type ID]",
          row);
    }
    AnnunPoint& point = page_->points[static_cast<size_t>(selectedPoint_)];
    point.listPosition = position;
    point.typeText = type.text;
    point.installed = position != 0;
  } catch (const DaoError& error) {
    ReloadAnnunPage("Annun_Combo_Click: ", error);
  }
}

bool AnnunciatorPageRules::LabelMayBeTyped() const {
  if (!page_ || page_->labelEditable) return true;
  ui_.Message({.title = "Annunciator not installed",
                                   .text = "You must install the Annunciator Panel before adding a label"});
  return false;
}

void AnnunciatorPageRules::DonePanelPoints(const std::string& label) {
  if (!page_) return;
  const auto index = static_cast<size_t>(page_->annunciator - 1);
  if (annunciators_[index].installed) {
    const Value values[] = {label, nodeEdit_.Current.Network, nodeEdit_.Current.Node, page_->annunciator};
    try {
      if (databases_.MainDb.db->Execute("UPDATE [QX7391 Annunciators] SET [Label] = ? WHERE [NetworkID] = ? AND "
                                        "[Node ID] = ? AND [Annunciator ID] = ?",
                                        values) > 0)
        annunciators_[index].label = label;
    } catch (const DaoError& error) {
      ReloadAnnunPage("Done_Panel_Points_Click: ", error);
    }
  }
  page_.reset();
}

}  // namespace pgmedit::sysdata
