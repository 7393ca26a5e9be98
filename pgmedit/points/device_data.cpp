#include "points/device_data.h"

#include <prolarch/dao/database.h>
#include <prolarch/dao/error.h>
#include <prolarch/dao/recordset.h>
#include <prolarch/platform/debug_window.h>

#include "session/node_rows.h"

namespace pgmedit::points {

namespace dao = prolarch::dao;

namespace {

// Device_Query's columns in the grid's column order.
constexpr std::array<const char*, kDeviceColumns> kBoundColumns = {
    "Device ID", "Description", "Device Label", "Annunciator Panel Map", "Annunciator Point Map",
    "CBE",       "CCBE",        "Verification or Silence", "Day/Night Setting or Walktest", "Tracking",
    "Sensitivity", "Error Count"};

dao::Database& Open(OpenDatabases& databases) {
  if (!databases.MainDb.db) throw dao::DaoError(3420, "No database is open.");
  return *databases.MainDb.db;
}

std::optional<int32_t> ErrorCountOf(const dao::Value& value, int16_t deviceId) {
  try {
    return value.AsInt32();
  } catch (const dao::DaoError& error) {
    DEBUG_WINDOW::AddToWindow(
        ("The error count of point " + std::to_string(deviceId) + " cannot be read: " + error.what()).c_str());
    return std::nullopt;
  }
}

bool Set(const dao::Value& value) { return !value.IsNull() && value.AsBool(); }

}  // namespace

void DeviceData::Requery() {
  ++queries_;
  const std::array<dao::Value, 4> criteria = {edit_.Current.Network, edit_.Current.Node, identity_.loop,
                                              StoredType(identity_.type)};
  dao::Recordset rs =
      Open(databases_)
          .OpenRecordset(
              "select * from Device_Query where [NetworkID] = ? and [Node ID] = ? and [Loop ID] = ? and [Type] = ? "
              "order by [Device ID]",
              dao::RecordsetType::Snapshot, criteria);
  std::vector<DeviceRow> rows;
  for (; !rs.Eof(); rs.MoveNext()) {
    DeviceRow row;
    for (size_t column = 0; column < kBoundColumns.size(); ++column) row.cells[column] = rs.Field(kBoundColumns[column]);
    row.point = {rs.Field("Loop ID").AsInt16(), rs.Field("Device ID").AsInt16(),
                 TypeOfStored(rs.Field("Type").AsInt16())};
    if (const dao::Value daType = rs.Field("DaType"); !daType.IsNull()) row.daType = daType.AsInt16();
    row.errorCount = ErrorCountOf(row.cells[11], row.point.device);
    rows.push_back(std::move(row));
  }
  rows_ = std::move(rows);
}

std::vector<DeviceType> ReadTypeList(OpenDatabases& databases, const std::string& sql) {
  dao::Recordset rs = Open(databases).OpenRecordset(sql, dao::RecordsetType::Snapshot);
  std::vector<DeviceType> types;
  const auto number = [&rs](const char* name) {
    const dao::Value value = rs.Field(name);
    return value.IsNull() ? int16_t{0} : value.AsInt16();
  };
  for (; !rs.Eof(); rs.MoveNext())
    types.push_back({rs.Field("Type ID").AsInt16(), rs.Field("Description").AsTextOr(""),
                     rs.Field("Mnemonic").AsTextOr(""), number("DaType"), Set(rs.Field("Logic")), Set(rs.Field("CBE")),
                     Set(rs.Field("Verify")), Set(rs.Field("Silence")), Set(rs.Field("Tracking")),
                     Set(rs.Field("Sensitivity")), number("Group")});
  return types;
}

NfpaOptions ReadNfpaOptions(OpenDatabases& databases, const NodeEdit& edit) {
  dao::Recordset rs =
      OpenNodeRows(Open(databases), "QX7391 System Data", edit.Current, "[NFPA 72A], [NFPA 72B], [NFPA 72C]");
  if (rs.Eof()) return {};
  return {Set(rs.Field("NFPA 72A")), Set(rs.Field("NFPA 72B")), Set(rs.Field("NFPA 72C"))};
}

std::optional<std::string> ReservedModuleRefusal(OpenDatabases& databases, const NodeEdit& edit,
                                                 const PointWindowIdentity& identity, int16_t deviceId) {
  if (deviceId <= 95 || identity.type != PointType::Module || identity.loop != 1) return std::nullopt;
  const NfpaOptions options = ReadNfpaOptions(databases, edit);
  if (deviceId == 96) {
    if (options.nfpa72A) return "L1M96 is needed for NFPA 72A. Module cannot be edited.";
  } else if (deviceId == 97) {
    if (options.nfpa72B) return "L1M97 is needed for NFPA 72B. Module cannot be edited.";
  } else if (options.nfpa72C) {
    return "L1M98 and L1M99 are needed for NFPA 72C. Modules cannot be edited.";
  }
  return std::nullopt;
}

}  // namespace pgmedit::points
