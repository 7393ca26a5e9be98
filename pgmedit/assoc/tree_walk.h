#pragma once
#include <functional>
#include <optional>

#include "assoc/tree_nodes.h"

// The walk that builds an association tree: depth first, in pre-order, each node expanded when
// the walk first reaches it, one expansion per step so that the window stays responsive between
// steps. A node that carries an icon when the walk reaches it is not expanded.
namespace pgmedit::assoc {

class TreeWalk {
public:
  // Expands a node (adds its children, sets its icon); true when it added children to walk into.
  using Expand = std::function<bool(NodeId)>;

  // Starts at the root (node 0) of `nodes`, which must hold it.
  TreeWalk(TreeNodes& nodes, Expand expand) : nodes_(nodes), expand_(std::move(expand)) {}

  // Moves on until one node has been expanded or the walk is over; false once it is over.
  bool Step();
  bool Finished() const { return finished_; }

private:
  // One move of the walk; true when it expanded a node.
  bool Move();
  // Makes `id` the current node and expands it when it carries no icon yet; true when it did.
  bool Visit(NodeId id);

  TreeNodes& nodes_;
  Expand expand_;
  bool started_ = false;
  bool finished_ = false;
  NodeId current_ = 0;
  bool descend_ = false;  // the current node gained children to walk into
};

}  // namespace pgmedit::assoc
