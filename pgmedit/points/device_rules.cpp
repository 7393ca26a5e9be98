#include "points/device_rules.h"

#include <prolarch/dao/error.h>
#include <prolarch/platform/debug_window.h>

#include "points/annunciator_fields.h"
#include "session/basic_semantics.h"

namespace pgmedit::points {

namespace dao = prolarch::dao;

namespace {

std::string YesNo(const dao::Value& value) {
  if (value.IsNull()) return "";
  return value.AsDouble() != 0 ? "Yes" : "No";
}

std::string SensitivityText(const dao::Value& value) {
  if (value.IsNull()) return "";
  switch (value.AsInt64()) {
    case 0:
      return "M";
    case 1:
      return "H";
    case 2:
      return "L";
    default:
      return value.AsText();
  }
}

std::string Address(const GridLayout& layout, const dao::Value& value) {
  if (value.IsNull()) return "";
  std::string digits = std::to_string(value.AsInt64());
  if (digits.size() < static_cast<size_t>(layout.addressDigits))
    digits.insert(0, static_cast<size_t>(layout.addressDigits) - digits.size(), '0');
  return layout.addressPrefix + digits;
}

}  // namespace

DeviceRules::DeviceRules(OpenDatabases& databases, NodeEdit& edit, CheckStatus& check, MainWindow& main,
                         prolarch::ui::Services& ui, int16_t tag)
    : databases_(databases),
      edit_(edit),
      check_(check),
      main_(main),
      offers_(main.Offers()),
      ui_(ui),
      identity_(PointWindowIdentity::FromTag(tag)),
      layout_(LayoutFor(identity_)),
      deviceData_(databases, edit, identity_) {}

void DeviceRules::ShowReadFailure(const std::exception& error) {
  ui_.Message({.title = identity_.Caption(), .text = error.what()});
}

void DeviceRules::Load() {
  main_.SetNote("Loading Devices");
  try {
    deviceData_.Requery();
    ++typeQueries_;
    types_ = ReadTypeList(databases_, TypeListSql(identity_.type, databases_.OpenDbVersion));
  } catch (const dao::DaoError& error) {
    ShowReadFailure(error);
  }
}

void DeviceRules::Refresh() {
  try {
    deviceData_.Requery();
  } catch (const dao::DaoError& error) {
    ShowReadFailure(error);
  }
}

std::string DeviceRules::CellText(size_t row, int column) const {
  if (row >= Rows().size() || column < 0 || column >= kDeviceColumns) return "";
  const dao::Value& value = Rows()[row].cells[static_cast<size_t>(column)];
  switch (column) {
    case 0:
      return Address(layout_, value);
    case 7:
    case 8:
    case 9:
      return YesNo(value);
    case 10:
      return SensitivityText(value);
    default:
      return value.AsTextOr("");
  }
}

bool DeviceRules::Marked(size_t row) const {
  return row < Rows().size() && Rows()[row].errorCount.value_or(0) > 0;
}

PointCommandStates DeviceRules::CommandsFor(std::optional<size_t> row) const {
  const bool current = row && *row < Rows().size();
  const DeviceRow* point = current ? &Rows()[*row] : nullptr;
  const bool detectorClass = point && point->daType && *point->daType >= 56 && *point->daType <= 69;
  PointCommandStates commands{};
  const auto set = [&commands](PointCommand command, bool enabled) { commands[static_cast<size_t>(command)] = enabled; };
  set(PointCommand::Copy, current);
  set(PointCommand::Edit, current);
  set(PointCommand::FindForward, current);
  set(PointCommand::FindReverse, !detectorClass);
  set(PointCommand::Paste, edit_.PointClipboard.Kind == identity_.type);
  set(PointCommand::Errors, Marked(current ? *row : Rows().size()));
  return commands;
}

void DeviceRules::RowChanged(std::optional<size_t> row) {
  if (!row || *row >= Rows().size()) return;
  edit_.ActivePointTag = identity_.tag;
  offers_.SetPointCommands(editPanelOpen_ ? PointCommandStates{} : CommandsFor(row));
}

void DeviceRules::EditPanelOpened() {
  editPanelOpen_ = true;
  DisableEditMenus();
}

void DeviceRules::EditPanelClosed(std::optional<size_t> row) {
  editPanelOpen_ = false;
  RowChanged(row);
}

void DeviceRules::DisableEditMenus() {
  offers_.SetPointCommands({});
}

DoubleClickOutcome DeviceRules::DoubleClick(std::optional<size_t> row) {
  if (!row || *row >= Rows().size()) return DoubleClickOutcome::AddNew;
  std::optional<std::string> refusal;
  try {
    refusal = ReservedModuleRefusal(databases_, edit_, identity_, Rows()[*row].point.device);
  } catch (const dao::DaoError& error) {
    ShowReadFailure(error);
    return DoubleClickOutcome::Refused;
  }
  if (!refusal) return DoubleClickOutcome::Edit;
  ui_.Message({.title = "Device Edit", .text = *refusal});
  return DoubleClickOutcome::Refused;
}

std::optional<StoredPoint> DeviceRules::ReadPoint(int16_t deviceId) {
  try {
    return ReadStoredPoint(databases_, edit_, identity_, deviceId);
  } catch (const dao::DaoError& error) {
    ShowReadFailure(error);
    return std::nullopt;
  }
}

EditPanelOutcome DeviceRules::Done(EditPanelButton button, std::optional<int16_t> deviceId,
                                   const InstallValuesSource& values) {
  switch (button) {
    case EditPanelButton::Install: {
      const auto installed = values();
      if (!installed || !deviceId || !InstallPoint(databases_, edit_, check_, ui_, identity_, *deviceId, *installed))
        return EditPanelOutcome::StaysOpen;
      return EditPanelOutcome::Installed;
    }
    case EditPanelButton::Uninstall:
      if (deviceId) DeletePoint(databases_, edit_, check_, ui_, identity_, *deviceId, DeleteReason::Uninstall);
      return EditPanelOutcome::Uninstalled;
    case EditPanelButton::Cancel:
      break;
  }
  return EditPanelOutcome::Cancelled;
}

std::vector<int16_t> DeviceRules::FreeAnnunciatorPoints(int16_t panel, int16_t typeId) const {
  try {
    return points::FreeAnnunciatorPoints(databases_, edit_, panel, typeId);
  } catch (const dao::DaoError& error) {
    DEBUG_WINDOW::AddToWindow(("The free annunciator points cannot be read: " + std::string(error.what())).c_str());
    return {};
  }
}

void DeviceRules::StoreColumnWidths(const std::array<double, kDeviceColumns>& twips) {
  for (size_t column = 0; column < twips.size(); ++column)
    if (const auto width = basic::RoundToInt16(twips[column])) edit_.DeviceColumnWidths[column] = *width;
}

void DeviceRules::Unload() {
  edit_.PointWindows.Free(identity_.tag);
  DisableEditMenus();
}

DeviceLayout DeviceRules::Resize(int32_t innerWidth, int32_t innerHeight) {
  const int32_t h = innerHeight - 410 - 252;
  return {innerWidth - 70, h > 0 ? h : 1, h};
}

}  // namespace pgmedit::points
