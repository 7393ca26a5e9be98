#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "assoc/point_text_forms.h"

// The nodes of an association tree, kept apart from any widget: each node's text, its point's
// numbers (never read back from the text), its icon, and its place in the tree.
namespace pgmedit::assoc {

// The tree's icons by number; "Errors" marks a point of which the check found errors.
enum class TreeIcon : uint8_t {
  None = 0,
  Detector = 1,         // device-type class 56 to 69
  Module = 2,           // class 70 to 149 but 125 and 126
  OtherModule = 3,      // class 55 or less
  ForwardZone = 4,      // class 125
  ReverseZone = 5,      // class 126
  Annunciator = 6,
  DetectorErrors = 7,
  ModuleErrors = 8,
  OtherModuleErrors = 9,
  ForwardZoneErrors = 10,
  ReverseZoneErrors = 11,
  AnnunciatorError = 12,
  NotInNode = 13,       // the point is not among the points of the node being edited
};
inline constexpr int kTreeIcons = 13;

using NodeId = size_t;

struct TreeNode {
  std::string text;
  std::variant<PointAddress, AnnunNumbers> what;
  TreeIcon icon = TreeIcon::None;
  std::optional<NodeId> parent;
  std::vector<NodeId> children;
  // Scrolled into view when added, which expands every node above it.
  bool shown = false;
  // The point stands in full at an earlier place of the tree, which this node mirrors: it is
  // marked as a repeat, and its children are built only when the user opens it.
  std::optional<NodeId> repeatOf;
};

class TreeNodes {
public:
  // The root is node 0.
  NodeId Add(std::optional<NodeId> parent, TreeNode node);
  void Clear() { nodes_.clear(); }
  const std::vector<TreeNode>& All() const { return nodes_; }
  const TreeNode& operator[](NodeId id) const { return nodes_[id]; }
  TreeNode& operator[](NodeId id) { return nodes_[id]; }
  bool Empty() const { return nodes_.empty(); }
  // The node's next sibling, if it is not the last one.
  std::optional<NodeId> NextSibling(NodeId id) const;
  // The node whose children a repeat mirrors: `id` itself when it is no repeat.
  NodeId FullPlace(NodeId id) const;

private:
  std::vector<TreeNode> nodes_;
};

}  // namespace pgmedit::assoc
