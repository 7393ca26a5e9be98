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

NodeId TreeNodes::FullPlace(NodeId id) const {
  while (nodes_[id].repeatOf) id = *nodes_[id].repeatOf;
  return id;
}

}  // namespace pgmedit::assoc
