#include "assoc/association_tree_rules.h"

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

TreeNode PointNode(const PointNumbers& point) {
  return {Convert_PointtoText(point.loop, point.device, point.type), point, TreeIcon::None, {}, {}, true};
}

}  // namespace

void AssociationTreeRules::Start(Direction direction, const PointNumbers& root) {
  walk_.reset();
  direction_ = direction;
  caption_ = direction == Direction::Forward ? kForwardCaption : kReverseCaption;
  nodes_.Clear();
  sources_ = ReadBuildSources(session_, direction);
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
  sources_ = {};
}

bool AssociationTreeRules::Process(NodeId id) {
  const PointNumbers point = std::get<PointNumbers>(nodes_[id].what);
  const PointFacts* facts = sources_.Find(point);
  if (!facts) {
    nodes_[id].icon = TreeIcon::NotInNode;
    return false;
  }
  const std::optional<ClassRule> rule = RuleOf(facts->daType);
  const auto setIcon = [&] {
    if (rule) nodes_[id].icon = facts->errorCount > 0 ? rule->errorsIcon : rule->icon;
  };
  // A chain of rows leading back to a point already above would repeat without end: the point
  // shows its icon and is not expanded again.
  if (nodes_.AncestorIs(id, point)) {
    setIcon();
    return false;
  }
  if (facts->annunPanel != 0 && facts->annunPoint != 0) {
    const TreeIcon icon =
        sources_.AnnunHasError(facts->annunPanel, facts->annunPoint) ? TreeIcon::AnnunciatorError : TreeIcon::Annunciator;
    nodes_.Add(id, {Convert_AnnuntoText(facts->annunPanel, facts->annunPoint),
                    AnnunNumbers{facts->annunPanel, facts->annunPoint}, icon, {}, {}, false});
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

bool AssociationTreeRules::ForwardSeekingForward(NodeId parent, const PointNumbers& point) {
  return Seek(parent, point, sources_.rows.activating, true, true);
}
bool AssociationTreeRules::ForwardSeekingReverse(NodeId parent, const PointNumbers& point) {
  return Seek(parent, point, sources_.rows.activated, false, true);
}
bool AssociationTreeRules::ReverseSeekingReverse(NodeId parent, const PointNumbers& point) {
  return Seek(parent, point, sources_.rows.activated, true, false);
}
bool AssociationTreeRules::ReverseSeekingForward(NodeId parent, const PointNumbers& point) {
  return Seek(parent, point, sources_.rows.activating, false, false);
}

bool AssociationTreeRules::Seek(NodeId parent, const PointNumbers& point, const std::vector<AssociationRow>& rows,
                                bool byOwnPoint, bool firstRunOnly) {
  bool added = false;
  bool inRun = false;
  for (const AssociationRow& row : rows) {
    const auto& key = byOwnPoint ? row.own : row.referenced;
    const auto& child = byOwnPoint ? row.referenced : row.own;
    if (!key || *key != point) {
      if (inRun && firstRunOnly) break;
      continue;
    }
    inRun = true;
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
