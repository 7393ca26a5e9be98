#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <prolarch/dao/value.h>

#include "points/point_window_identity.h"
#include "session/session.h"

// The data sources of a point window, on the editor's one connection to the open database so
// that one window's writes and another's reads never lock each other out. Each read runs one
// query and keeps its rows; drawing and scrolling read the rows kept.
namespace pgmedit::points {

// One row of Device_Query: the grid's twelve bound values, and what the window decides by.
struct DeviceRow {
  std::array<prolarch::dao::Value, kDeviceColumns> cells;
  PointAddress point;
  std::optional<int16_t> daType;
  // Empty when the row's count could not be read: the row is then drawn as one without errors.
  std::optional<int32_t> errorCount;
};

// A row of the window's type list with the switches that steer the edit panel; an empty switch
// counts as false.
struct DeviceType {
  int16_t typeId = 0;
  std::string description;
  std::string mnemonic;
  int16_t daType = 0;
  bool logic = false;  // a forward CBE equation (else a reverse one)
  bool cbe = false;    // the type takes a CBE equation at all
  bool verify = false;
  bool silence = false;
  bool tracking = false;
  bool sensitivity = false;
  int16_t group = 0;  // 1 day/night, 5 and 6 walk test
};

// The rows of one query over the window's points, and how many queries it ran.
class DeviceData {
public:
  DeviceData(OpenDatabases& databases, const NodeEdit& edit, const PointWindowIdentity& identity)
      : databases_(databases), edit_(edit), identity_(identity) {}
  // Reads the window's rows of Device_Query again, error counts included. Throws DaoError.
  void Requery();
  const std::vector<DeviceRow>& Rows() const { return rows_; }
  int32_t Queries() const { return queries_; }

private:
  OpenDatabases& databases_;
  const NodeEdit& edit_;
  PointWindowIdentity identity_;
  std::vector<DeviceRow> rows_;
  int32_t queries_ = 0;
};

// The device types of a type-list text (TypeListSql). Throws DaoError.
std::vector<DeviceType> ReadTypeList(OpenDatabases& databases, const std::string& sql);

// The node's NFPA options that reserve the loop-1 modules 96 to 99; a node without a
// system-data row has none of them set.
struct NfpaOptions {
  bool nfpa72A = false;
  bool nfpa72B = false;
  bool nfpa72C = false;
};
NfpaOptions ReadNfpaOptions(OpenDatabases& databases, const NodeEdit& edit);

// The message that keeps the loop-1 module `deviceId` (96 to 99) from being edited or deleted
// while the NFPA option that needs it is set; nothing for any other point. Throws DaoError.
std::optional<std::string> ReservedModuleRefusal(OpenDatabases& databases, const NodeEdit& edit,
                                                 const PointWindowIdentity& identity, int16_t deviceId);

}  // namespace pgmedit::points
