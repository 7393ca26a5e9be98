#pragma once
#include <prolarch/dao/recordset.h>
#include <prolarch/network_event.h>
#include <prolarch/read_status_data.h>

#include <array>
#include <string>

#include "field_values.h"
#include "keyed_upsert.h"

// The table of points and the key of its rows, shared by devices and zones.
namespace ledgerio {

inline constexpr const char* kPointTable = "QX7391 Device Data";

inline const std::string kPointKeyCriteria = KeyCriteria({"NetworkID", "Node ID", "Loop ID", "Device ID", "Type"});

// Where a point is, from a point record or from an event the panel reported about it.
struct PointAddress {
  int32_t site;
  int32_t node;
  int32_t loop;
  int32_t device;
  int32_t type;
};
inline PointAddress AddressOf(const READ_STATUS_DATA& point) {
  return {point.networkId, point.node, point.addr1, point.addr2, static_cast<int32_t>(point.pointType)};
}
inline PointAddress AddressOf(const NETWORK_EVENT& event) {
  return {event.systemNumber, event.node, event.addr1, event.addr2, static_cast<int32_t>(event.pointType)};
}

// The key values, whole 32-bit fields, in the order of the criteria.
inline std::array<Value, 5> PointKey(const PointAddress& at) {
  return {Value(at.site), Value(at.node), Value(at.loop), Value(at.device), Value(at.type)};
}

inline void SetPointKey(Recordset& rs, const PointAddress& at) {
  rs.SetField("NetworkID", Value(at.site));
  rs.SetField("Node ID", Integer16(at.node));
  rs.SetField("Loop ID", Integer16(at.loop));
  rs.SetField("Device ID", Integer16(at.device));
  rs.SetField("Type", Integer16(at.type));
}

// Puts the recordset in the edit of the point's row, or in the adding of a new one, with its key set.
inline void EditOrAddPoint(Recordset& rs, const PointAddress& at) {
  EditOrAdd(rs, kPointKeyCriteria, PointKey(at));
  SetPointKey(rs, at);
}

// The site is not read: an uploaded node is read back whatever site it was stored under.
inline void ReadPointKey(const Recordset& row, READ_STATUS_DATA& point) {
  point.node = ReadInteger(row.Field("Node ID"));
  point.addr1 = ReadInteger(row.Field("Loop ID"));
  point.addr2 = ReadInteger(row.Field("Device ID"));
  point.pointType = static_cast<deviceType>(ReadInteger(row.Field("Type")));
}

}  // namespace ledgerio
