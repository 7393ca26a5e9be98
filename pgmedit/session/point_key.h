#pragma once
#include <string>
#include <string_view>
#include <vector>

#include <prolarch/dao/value.h>

#include "session/point_address.h"
#include "session/session.h"

// One point of a node as the point tables and queries key it: site, node, loop, address and type.
namespace pgmedit {

// The key columns of a point row, in the order of PointKey's values.
inline constexpr const char* kPointKeyColumns = "[NetworkID], [Node ID], [Loop ID], [Device ID], [Type]";

// The values that the key columns and the key condition take for `point` of `node`.
std::vector<prolarch::dao::Value> PointKey(const NodeRef& node, const PointAddress& point);

// The WHERE condition that picks one point by PointKey's values. The association and error rows
// hold the type as [Type ID].
std::string PointKeyCondition(std::string_view typeColumn = "[Type]");

}  // namespace pgmedit
