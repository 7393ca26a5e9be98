#pragma once
#include <prolarch/dao/recordset.h>
#include <prolarch/read_status_data.h>

#include <array>
#include <string>

#include "field_values.h"

// The table of points and the key of its rows, shared by devices and zones.
namespace ledgerio {

inline constexpr const char* kPointTable = "QX7391 Device Data";

inline const std::string kPointKeyCriteria = KeyCriteria({"NetworkID", "Node ID", "Loop ID", "Device ID", "Type"});

// The record's key values, whole 32-bit fields, in the order of the criteria.
inline std::array<Value, 5> PointKey(const READ_STATUS_DATA& point) {
  return {Value(point.networkId), Value(point.node), Value(point.addr1), Value(point.addr2),
          Value(static_cast<int32_t>(point.pointType))};
}

inline void SetPointKey(Recordset& rs, const READ_STATUS_DATA& point) {
  rs.SetField("NetworkID", Value(point.networkId));
  rs.SetField("Node ID", Integer16(point.node));
  rs.SetField("Loop ID", Integer16(point.addr1));
  rs.SetField("Device ID", Integer16(point.addr2));
  rs.SetField("Type", Integer16(static_cast<int32_t>(point.pointType)));
}

// The site is not read: an uploaded node is read back whatever site it was stored under.
inline void ReadPointKey(const Recordset& row, READ_STATUS_DATA& point) {
  point.node = ReadInteger(row.Field("Node ID"));
  point.addr1 = ReadInteger(row.Field("Loop ID"));
  point.addr2 = ReadInteger(row.Field("Device ID"));
  point.pointType = static_cast<deviceType>(ReadInteger(row.Field("Type")));
}

}  // namespace ledgerio
