#include "sysdata/system_data_row.h"

#include <prolarch/dao/recordset.h>

namespace pgmedit::sysdata {

using prolarch::dao::DaoError;
using prolarch::dao::Recordset;
using prolarch::dao::RecordsetType;
using prolarch::dao::Value;

namespace {

constexpr const char* kRowQuery = "SELECT * FROM [QX7391 System Data] WHERE [NetworkID] = ? AND [Node ID] = ?";

}  // namespace

SystemDataRow::SystemDataRow(prolarch::dao::Database& db, int32_t network, int16_t node,
                             std::map<std::string, std::string> bindings)
    : db_(db), network_(network), node_(node), bindings_(std::move(bindings)) {}

bool SystemDataRow::Load() {
  const Value keys[] = {network_, node_};
  Recordset rs = db_.OpenRecordset(kRowQuery, RecordsetType::Snapshot, keys);
  edits_.clear();
  row_.clear();
  if (rs.Eof()) return false;
  for (const auto& field : rs.Fields()) row_[field.name] = rs.Field(field.name);
  return true;
}

void SystemDataRow::Reread() {
  auto edits = std::move(edits_);
  Load();
  edits_ = std::move(edits);
}

const Value& SystemDataRow::Shown(const std::string& control) const {
  static const Value kNull;
  if (auto edit = edits_.find(control); edit != edits_.end()) return edit->second;
  const auto binding = bindings_.find(control);
  if (binding == bindings_.end()) return kNull;
  const auto column = row_.find(binding->second);
  return column == row_.end() ? kNull : column->second;
}

Value SystemDataRow::Stored(const std::string& column) const {
  const auto found = row_.find(column);
  return found == row_.end() ? Value() : found->second;
}

void SystemDataRow::Edit(const std::string& control, const Value& value) {
  if (!bindings_.contains(control)) return;
  edits_[control] = value.TextView().empty() && value.GetKind() == Value::Kind::Text ? Value() : value;
}

std::vector<std::string> SystemDataRow::ChangedControls() const {
  std::vector<std::string> controls;
  for (const auto& [control, value] : edits_) controls.push_back(control);
  return controls;
}

std::optional<DaoError> SystemDataRow::Update() { return WriteEdits(ChangedControls()); }

std::optional<DaoError> SystemDataRow::UpdateControl(const std::string& control) {
  if (!Changed(control)) return std::nullopt;
  return WriteEdits({control});
}

std::optional<DaoError> SystemDataRow::WriteEdits(const std::vector<std::string>& controls) {
  std::map<std::string, Value> columns;
  for (const std::string& control : controls) columns[bindings_.at(control)] = edits_.at(control);
  if (columns.empty()) return std::nullopt;
  if (auto refused = Write(columns)) return refused;
  for (const std::string& control : controls) edits_.erase(control);
  return std::nullopt;
}

std::optional<DaoError> SystemDataRow::WriteColumns(const std::map<std::string, Value>& columns) {
  return Write(columns);
}

std::optional<DaoError> SystemDataRow::Write(const std::map<std::string, Value>& columns) {
  try {
    const Value keys[] = {network_, node_};
    Recordset rs = db_.OpenRecordset(kRowQuery, RecordsetType::Dynaset, keys);
    if (rs.Eof()) throw DaoError(prolarch::dao::jet::kNoCurrentRecord, "No current record.");
    rs.Edit();
    try {
      for (const auto& [column, value] : columns) rs.SetField(column, value);
      rs.Update();
    } catch (const DaoError&) {
      rs.CancelUpdate();
      throw;
    }
    for (const auto& field : rs.Fields()) row_[field.name] = rs.Field(field.name);
  } catch (const DaoError& error) {
    return error;
  }
  return std::nullopt;
}

}  // namespace pgmedit::sysdata
