#include "assoc/tree_walk.h"

namespace pgmedit::assoc {

bool TreeWalk::Step() {
  if (finished_) return false;
  if (!started_) {
    started_ = true;
    descend_ = expand_(0);
    finished_ = !descend_;
    return !finished_;
  }
  while (!finished_)
    if (Move()) break;
  return !finished_;
}

bool TreeWalk::Visit(NodeId id) {
  current_ = id;
  descend_ = false;
  if (nodes_[id].icon != TreeIcon::None) return false;
  descend_ = expand_(id);
  return true;
}

bool TreeWalk::Move() {
  bool expanded = false;
  if (descend_) {
    const std::vector<NodeId>& children = nodes_[current_].children;
    // A node said to have gained children that has none gives the walk nowhere to go: the build
    // ends here rather than standing still.
    if (children.empty()) {
      finished_ = true;
      return false;
    }
    expanded = Visit(children.front());
  } else if (const auto next = nodes_.NextSibling(current_)) {
    expanded = Visit(*next);
  } else if (nodes_[current_].parent) {
    current_ = *nodes_[current_].parent;
  }
  if (!descend_ && current_ == 0) finished_ = true;
  return expanded;
}

}  // namespace pgmedit::assoc
