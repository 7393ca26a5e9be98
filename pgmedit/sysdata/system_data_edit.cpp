#include "sysdata/system_data_edit.h"

#include <prolarch/platform/debug_window.h>

#include "session/node_rows.h"
#include "session/database_error.h"
#include "sysdata/sys_data_controls.h"

namespace pgmedit::sysdata {

using prolarch::dao::DaoError;
using prolarch::dao::Recordset;
using prolarch::dao::RecordsetType;
using prolarch::dao::Value;

namespace {

constexpr const char* kRefusedTitle = "Invalid Entry";

}  // namespace

Recordset NodeRows(OpenDatabases& databases, const NodeEdit& nodeEdit, const char* table) {
  return OpenNodeRows(*databases.MainDb.db, table, nodeEdit.Current);
}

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

bool SystemDataEdit::LoadRow() {
  loadComplete_ = false;
  row_.emplace(*databases_.MainDb.db, nodeEdit_.Current.Network, nodeEdit_.Current.Node, Bindings());
  return row_->Load();
}

std::string SystemDataEdit::Text(const std::string& control) const {
  const Value& value = row_->Shown(control);
  return value.IsNull() ? std::string() : value.AsText();
}

bool SystemDataEdit::Checked(const std::string& control) const { return IntOr(row_->Shown(control), 0) != 0; }

void SystemDataEdit::ReportRefusedUpdate(const DaoError& error) const {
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
  ui_.Message({.title = kRefusedTitle, .text = text});
}

bool SystemDataEdit::SaveNodeData() {
  if (const auto refused = row_->Update()) {
    ReportRefusedUpdate(*refused);
    return false;
  }
  return true;
}

bool SystemDataEdit::InOneTransaction(const char* handler, const std::function<bool()>& change) {
  prolarch::dao::Database& db = *databases_.MainDb.db;
  try {
    prolarch::dao::Transaction transaction(db);
    if (change()) {
      transaction.Commit();
      return true;
    }
  } catch (const DaoError& error) {
    row_->Reread();
    ShowDatabaseError(ui_, std::string(handler) + ": ", error);
    return false;
  }
  row_->Reread();
  return false;
}

void SystemDataEdit::DisplayOutOfRangeMessage() const {
  ui_.Message(
      {.title = "System Edit", .text = "Entered value is not within range.  Please try again."});
}

}  // namespace pgmedit::sysdata
