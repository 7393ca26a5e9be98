#include "assoc/tree_nodes.h"

#include <algorithm>

namespace pgmedit::assoc {

NodeId TreeNodes::Add(std::optional<NodeId> parent, TreeNode node) {
  const NodeId id = nodes_.size();
  node.parent = parent;
  nodes_.push_back(std::move(node));
  if (parent) nodes_[*parent].children.push_back(id);
  return id;
}

std::optional<NodeId> TreeNodes::NextSibling(NodeId id) const {
  const auto& parent = nodes_[id].parent;
  if (!parent) return std::nullopt;
  const std::vector<NodeId>& siblings = nodes_[*parent].children;
  const auto at = std::find(siblings.begin(), siblings.end(), id);
  if (at == siblings.end() || std::next(at) == siblings.end()) return std::nullopt;
  return *std::next(at);
}

bool TreeNodes::AncestorIs(NodeId id, const PointNumbers& point) const {
  for (auto above = nodes_[id].parent; above; above = nodes_[*above].parent) {
    const auto* numbers = std::get_if<PointNumbers>(&nodes_[*above].what);
    if (numbers && *numbers == point) return true;
  }
  return false;
}

}  // namespace pgmedit::assoc
