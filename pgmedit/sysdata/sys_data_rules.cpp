#include "sysdata/sys_data_rules.h"

#include <prolarch/dao/recordset.h>
#include <prolarch/platform/debug_window.h>
#include <prolarch/platform/ui.h>

#include "session/basic_semantics.h"
#include "session/database_error.h"
#include "identity/program_identity.h"
#include "sysdata/numeric_fields.h"
#include "sysdata/sys_data_controls.h"

namespace pgmedit::sysdata {

using prolarch::dao::DaoError;
using prolarch::dao::Recordset;
using prolarch::dao::RecordsetType;
using prolarch::dao::Value;

namespace {

constexpr const char* kRefusedTitle = "Invalid Entry";

Recordset NodeRows(Session& session, const char* table) {
  const Value keys[] = {session.Current.Network, session.Current.Node};
  return session.MainDb.db->OpenRecordset(
      std::string("SELECT * FROM [") + table + "] WHERE [NetworkID] = ? AND [Node ID] = ?", RecordsetType::Snapshot,
      keys);
}

// An id read from a row, when it lies in 1 to `last`; a row outside is left alone and logged.
std::optional<int16_t> IdInRange(const Value& id, int16_t last, const char* what) {
  if (!id.IsNull()) {
    const int64_t value = id.AsInt64();
    if (value >= 1 && value <= last) return static_cast<int16_t>(value);
  }
  DEBUG_WINDOW::AddToWindow((std::string("SysData: a row with ") + what + " " + id.AsTextOr("Null") +
                             " is outside the window's range and is not shown").c_str());
  return std::nullopt;
}

int64_t IntOr(const Value& value, int64_t ifNull) {
  if (value.IsNull()) return ifNull;
  try {
    return value.AsInt64();
  } catch (const DaoError&) {
    return ifNull;
  }
}

}  // namespace

SysDataRules::SysDataRules(Session& session, WindowHost& host, std::function<void()> refreshDeviceWindows)
    : session_(session), host_(host), refreshDeviceWindows_(std::move(refreshDeviceWindows)) {}

std::optional<SysDataForm> SysDataRules::Load() {
  loadComplete_ = false;
  row_.emplace(*session_.MainDb.db, session_.Current.Network, session_.Current.Node, Bindings());
  if (!row_->Load()) {
    prolarch::ui::Current().Message(
        {.title = kProgramTitle,
         .text = "The system data of node" + basic::NumberText(session_.Current.Node) + " of site" +
                 basic::NumberText(session_.Current.Network) + " is missing; the node cannot be edited."});
    return std::nullopt;
  }
  SysDataForm form;
  form.options.battery = IntOr(row_->Stored("Battery Type"), 0) == 2 ? BatteryType::Nicad : BatteryType::LeadAcid;
  if (const int64_t standby = IntOr(row_->Stored("Battery Standby"), -1); standby >= 0 && standby <= 3)
    form.options.standby = static_cast<int16_t>(standby);
  form.options.inhibit =
      IntOr(row_->Stored("SignalSilenceInhibitMode"), -1) == 0 ? InhibitMode::USA : InhibitMode::Canada;
  form.panel = IntOr(row_->Stored("QX7391 Database"), 0) != 0 ? PanelKind::QX7391 : PanelKind::QZ1190;
  const std::array<bool, 32> errors = AnnunciatorErrors();
  for (size_t i = 0; i < errors.size(); ++i) form.annunciators[i].hasErrors = errors[i];
  if (const auto mode = DisplayMode(session_.OpenDbVersion)) form.hidden = HiddenControls(*mode);
  LoadLoops(form);
  LoadAnnunciators(form);
  session_.ZoneBoundary = basic::RoundToInt16(basic::Val(Text("Boundary"))).value_or(0);
  session_.DialcomAddress = static_cast<uint8_t>(basic::RoundToInt16(basic::Val(Text("DIALCOM_Address"))).value_or(0));
  form.deviceNoBlink = !Checked("Local_Param_7");
  options_ = form.options;
  loops_ = form.loops;
  annunciators_ = form.annunciators;
  page_.reset();
  // Each edit offers the installed loops' windows afresh: the end of the last one disabled them.
  for (size_t loop = 1; loop <= loops_.size(); ++loop)
    if (loops_[loop - 1].installed)
      for (const size_t tag : {loop, loop + 10}) session_.Menus[LoopItem(static_cast<int16_t>(tag))] = ItemState{};
  panel_ = form.panel;
  cutOutTyped_.reset();
  loadComplete_ = true;
  return form;
}

void SysDataRules::LoadLoops(SysDataForm& form) const {
  for (Recordset rs = NodeRows(session_, "QX7391 Loop Data"); !rs.Eof(); rs.MoveNext()) {
    const auto loop = IdInRange(rs.Field("Loop ID"), 10, "Loop ID");
    if (!loop) continue;
    form.loops[*loop - 1] = {.installed = true, .style6 = IntOr(rs.Field("Style4/6"), 0) == 0};
  }
}

void SysDataRules::LoadAnnunciators(SysDataForm& form) const {
  for (Recordset rs = NodeRows(session_, "QX7391 Annunciators"); !rs.Eof(); rs.MoveNext()) {
    const auto id = IdInRange(rs.Field("Annunciator ID"), 32, "Annunciator ID");
    if (!id) continue;
    AnnunciatorState& annunciator = form.annunciators[*id - 1];
    annunciator.installed = true;
    if (annunciator.label.empty()) annunciator.label = rs.Field("Label").AsTextOr("");
  }
}

std::array<bool, 32> SysDataRules::AnnunciatorErrors() const {
  std::array<bool, 32> errors{};
  for (Recordset rs = NodeRows(session_, "AnnunciatorErrors"); !rs.Eof(); rs.MoveNext()) {
    const int64_t id = IntOr(rs.Field("Annun ID"), 0);
    if (id >= 1 && id <= 32) errors[id - 1] = true;
  }
  return errors;
}

void SysDataRules::ShowAnnunciatorErrors() {
  const std::array<bool, 32> errors = AnnunciatorErrors();
  for (size_t i = 0; i < errors.size(); ++i) annunciators_[i].hasErrors = errors[i];
}

std::string SysDataRules::Text(const std::string& control) const {
  const Value& value = row_->Shown(control);
  return value.IsNull() ? std::string() : value.AsText();
}

bool SysDataRules::Checked(const std::string& control) const { return IntOr(row_->Shown(control), 0) != 0; }

void SysDataRules::ReportRefusedUpdate(const DaoError& error) const {
  std::string text;
  switch (error.Number()) {
    case prolarch::dao::jet::kValidationRule:
      text = error.Description();
      break;
    case prolarch::dao::jet::kTypeConversion:
      text = "Field update not accepted by database.\rData was not a number or was too large.\rReseting Field!";
      break;
    default:
      text = "Illegal Entry Reseting Field!";
  }
  prolarch::ui::Current().Message({.title = kRefusedTitle, .text = text});
}

bool SysDataRules::SaveNodeData() {
  if (const auto refused = row_->Update()) {
    ReportRefusedUpdate(*refused);
    return false;
  }
  return true;
}

bool SysDataRules::OptionClicked(const OptionGroups& options) {
  if (!loadComplete_) {
    options_ = options;
    return true;
  }
  std::map<std::string, Value> columns = {
      {"Battery Type", options.battery == BatteryType::Nicad ? 2 : 1},
      {"SignalSilenceInhibitMode", options.inhibit == InhibitMode::USA ? 0 : 1}};
  if (options.standby) columns["Battery Standby"] = *options.standby;
  if (const auto refused = row_->WriteColumns(columns)) {
    ReportRefusedUpdate(*refused);
    return false;
  }
  options_ = options;
  return true;
}

bool SysDataRules::InOneTransaction(const char* handler, const std::function<bool()>& change) {
  prolarch::dao::Database& db = *session_.MainDb.db;
  try {
    prolarch::dao::Transaction transaction(db);
    if (change()) {
      transaction.Commit();
      return true;
    }
  } catch (const DaoError& error) {
    row_->Reread();
    ShowDatabaseError(std::string(handler) + ": ", error);
    return false;
  }
  row_->Reread();
  return false;
}

void SysDataRules::DisplayOutOfRangeMessage() {
  prolarch::ui::Current().Message(
      {.title = "System Edit", .text = "Entered value is not within range.  Please try again."});
}

}  // namespace pgmedit::sysdata
