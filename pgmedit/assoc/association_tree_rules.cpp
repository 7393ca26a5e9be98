#include "assoc/association_tree_rules.h"

#include <utility>

namespace pgmedit::assoc {
namespace {

// How a device-type class draws, and whether its own rows give children: in the forward tree
// for the classes whose points activate by their own equation, in the reverse tree for the
// others.
struct ClassRule {
  TreeIcon icon;
  TreeIcon errorsIcon;
  bool activatesByOwnRows;
};

std::optional<ClassRule> RuleOf(const std::optional<int16_t>& daType) {
  if (!daType) return std::nullopt;
  const int16_t c = *daType;
  if (c <= 55) return ClassRule{TreeIcon::OtherModule, TreeIcon::OtherModuleErrors, false};
  if (c == 125) return ClassRule{TreeIcon::ForwardZone, TreeIcon::ForwardZoneErrors, true};
  if (c == 126) return ClassRule{TreeIcon::ReverseZone, TreeIcon::ReverseZoneErrors, false};
  if (c <= 69) return ClassRule{TreeIcon::Detector, TreeIcon::DetectorErrors, true};
  if (c <= 149) return ClassRule{TreeIcon::Module, TreeIcon::ModuleErrors, true};
  return std::nullopt;
}

TreeNode Leaf(std::string text, std::variant<PointAddress, AnnunNumbers> what, TreeIcon icon, bool shown) {
  TreeNode node;
  node.text = std::move(text);
  node.what = what;
  node.icon = icon;
  node.shown = shown;
  return node;
}

TreeNode PointNode(const PointAddress& point) {
  return Leaf(Convert_PointtoText(point), point, TreeIcon::None, true);
}

}  // namespace

RowIndex RowIndex::Of(const std::vector<AssociationRow>& rows, bool byOwnPoint) {
  RowIndex index{.rows = &rows, .byOwnPoint = byOwnPoint, .positions = {}};
  for (size_t at = 0; at < rows.size(); ++at)
    if (const auto& key = byOwnPoint ? rows[at].own : rows[at].referenced) index.positions[*key].push_back(at);
  return index;
}

void AssociationTreeRules::Start(Direction direction, const PointAddress& root) {
  walk_.reset();
  direction_ = direction;
  caption_ = direction == Direction::Forward ? kForwardCaption : kReverseCaption;
  nodes_.Clear();
  fullPlaces_.clear();
  visited_.clear();
  sources_ = ReadBuildSources(databases_, edit_, direction);
  // Forward: the own rows of relationships other than 2, and the rows of 2 naming the point;
  // reverse: the own rows of 2, and the rows of other relationships naming the point.
  const bool forward = direction == Direction::Forward;
  activatingIndex_ = RowIndex::Of(sources_.rows.activating, forward);
  activatedIndex_ = RowIndex::Of(sources_.rows.activated, !forward);
  nodes_.Add(std::nullopt, PointNode(root));
  walk_.emplace(nodes_, [this](NodeId id) { return Process(id); });
}

bool AssociationTreeRules::Step() {
  if (!walk_) return false;
  if (walk_->Step()) return true;
  Stop();
  return false;
}

void AssociationTreeRules::Stop() {
  walk_.reset();
  activatingIndex_ = {};
  activatedIndex_ = {};
  sources_ = {};
}

bool AssociationTreeRules::OpenRepeat(NodeId id) {
  if (!HasUnopenedChildren(id)) return false;
  const NodeId full = nodes_.FullPlace(id);
  for (const NodeId child : std::vector<NodeId>(nodes_[full].children)) {
    TreeNode copy = Leaf(nodes_[child].text, nodes_[child].what, nodes_[child].icon, false);
    if (std::holds_alternative<PointAddress>(copy.what) && copy.icon != TreeIcon::NotInNode) copy.repeatOf = child;
    nodes_.Add(id, std::move(copy));
  }
  return true;
}

bool AssociationTreeRules::HasUnopenedChildren(NodeId id) const {
  return nodes_[id].repeatOf && nodes_[id].children.empty() && !nodes_[nodes_.FullPlace(id)].children.empty();
}

bool AssociationTreeRules::Process(NodeId id) {
  visited_.push_back(id);
  const PointAddress point = std::get<PointAddress>(nodes_[id].what);
  const PointFacts* facts = sources_.Find(point);
  if (!facts) {
    nodes_[id].icon = TreeIcon::NotInNode;
    return false;
  }
  const std::optional<ClassRule> rule = RuleOf(facts->daType);
  const auto setIcon = [&] {
    if (rule) nodes_[id].icon = facts->errorCount > 0 ? rule->errorsIcon : rule->icon;
  };
  // Expanding a point at every place that reaches it grows with the product of the fan-ins along
  // the paths, and a chain of rows back to a point above would never end: a point already
  // expanded shows its icon and stands as a repeat of its first place.
  if (const auto [place, first] = fullPlaces_.try_emplace(point, id); !first) {
    nodes_[id].repeatOf = place->second;
    setIcon();
    return false;
  }
  if (facts->annunPanel != 0 && facts->annunPoint != 0) {
    const TreeIcon icon =
        sources_.AnnunHasError(facts->annunPanel, facts->annunPoint) ? TreeIcon::AnnunciatorError : TreeIcon::Annunciator;
    nodes_.Add(id, Leaf(Convert_AnnuntoText(facts->annunPanel, facts->annunPoint),
                        AnnunNumbers{facts->annunPanel, facts->annunPoint}, icon, false));
  }
  setIcon();
  bool added = false;
  if (direction_ == Direction::Forward) {
    if (rule && rule->activatesByOwnRows) added = ForwardSeekingForward(id, point);
    added = ForwardSeekingReverse(id, point) || added;
  } else {
    if (rule && !rule->activatesByOwnRows) added = ReverseSeekingReverse(id, point);
    added = ReverseSeekingForward(id, point) || added;
  }
  return added;
}

bool AssociationTreeRules::ForwardSeekingForward(NodeId parent, const PointAddress& point) {
  return Seek(parent, point, activatingIndex_, true);
}
bool AssociationTreeRules::ForwardSeekingReverse(NodeId parent, const PointAddress& point) {
  return Seek(parent, point, activatedIndex_, true);
}
bool AssociationTreeRules::ReverseSeekingReverse(NodeId parent, const PointAddress& point) {
  return Seek(parent, point, activatedIndex_, false);
}
bool AssociationTreeRules::ReverseSeekingForward(NodeId parent, const PointAddress& point) {
  return Seek(parent, point, activatingIndex_, false);
}

bool AssociationTreeRules::Seek(NodeId parent, const PointAddress& point, const RowIndex& index, bool firstRunOnly) {
  const auto found = index.positions.find(point);
  if (found == index.positions.end()) return false;
  const std::vector<size_t>& positions = found->second;
  bool added = false;
  for (size_t i = 0; i < positions.size(); ++i) {
    // The forward seekers stop at the first row of another point after the first match.
    if (firstRunOnly && positions[i] != positions.front() + i) break;
    const AssociationRow& row = (*index.rows)[positions[i]];
    const auto& child = index.byOwnPoint ? row.referenced : row.own;
    if (!child) continue;  // a point without all its numbers cannot be named
    nodes_.Add(parent, PointNode(*child));
    added = true;
  }
  return added;
}

std::optional<TreeLayout> AssociationTreeRules::Resize(int32_t width, int32_t height) {
  if (width <= 5000) return std::nullopt;
  return TreeLayout{width - 2400, height - 384, width - 2350};
}

}  // namespace pgmedit::assoc
