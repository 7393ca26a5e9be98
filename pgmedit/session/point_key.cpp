#include "session/point_key.h"

namespace pgmedit {

std::vector<prolarch::dao::Value> PointKey(const NodeRef& node, const PointAddress& point) {
  return {node.Network, node.Node, point.loop, point.device, StoredType(point.type)};
}

std::string PointKeyCondition(std::string_view typeColumn) {
  return "[NetworkID] = ? AND [Node ID] = ? AND [Loop ID] = ? AND [Device ID] = ? AND " + std::string(typeColumn) +
         " = ?";
}

}  // namespace pgmedit
