#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "assoc/association_rows.h"
#include "assoc/tree_nodes.h"
#include "assoc/tree_walk.h"
#include "session/session.h"

// The rules of the association tree window: a build of the forward or reverse tree of one point
// from the rows of the last program check, one expansion per step, and the window's layout.
// Each point is expanded once, at its first place in the walk; where it stands again the node is
// a repeat, whose children are copied from that first place when the user opens it. The build
// thus ends after at most one step per node of the tree, however densely the points activate
// one another.
namespace pgmedit::assoc {

inline constexpr const char* kForwardCaption = "Associations Forward";
inline constexpr const char* kReverseCaption = "Associations Reverse";

// Twips of the tree and of the details panels' left edge for a window size; nothing moves at
// 5000 twips wide or narrower.
struct TreeLayout {
  int32_t treeWidth = 0;
  int32_t treeHeight = 0;
  int32_t boxLeft = 0;
};

// The positions in a row set of the rows whose own or referenced point is a given point, in the
// set's order.
struct RowIndex {
  const std::vector<AssociationRow>* rows = nullptr;
  bool byOwnPoint = true;
  std::map<PointAddress, std::vector<size_t>> positions;

  static RowIndex Of(const std::vector<AssociationRow>& rows, bool byOwnPoint);
};

class AssociationTreeRules {
public:
  AssociationTreeRules(OpenDatabases& databases, const NodeEdit& edit) : databases_(databases), edit_(edit) {}

  // Tree_Forward, Tree_Reverse: the caption, then a new tree holding the root alone; a build that
  // was running is dropped. The steps build the rest.
  void Start(Direction direction, const PointAddress& root);
  // Expands the next node; false once the tree is whole (the sources are then let go).
  bool Step();
  // The window closes during a build: it ends where it stands.
  void Stop();
  bool Building() const { return walk_.has_value(); }

  // The user opens a repeat: its children, copied from the point's full place, each a repeat
  // itself; nothing when it has them already. True when children were added.
  bool OpenRepeat(NodeId id);
  // A repeat that has children to show once opened.
  bool HasUnopenedChildren(NodeId id) const;
  // The nodes the walk has reached, in order: their icons and repeat marks are settled.
  const std::vector<NodeId>& Visited() const { return visited_; }

  const std::string& Caption() const { return caption_; }
  const TreeNodes& Nodes() const { return nodes_; }

  static std::optional<TreeLayout> Resize(int32_t width, int32_t height);

private:
  // Process_Forward, Process_Reverse.
  bool Process(NodeId id);
  // The four seekers add children to `parent` from one row set: rows whose own point (or, with
  // `byOwnPoint` false, referenced point) is the point give their other point as a child. The
  // forward seekers take the first run of matching rows, the reverse seekers every match.
  bool ForwardSeekingForward(NodeId parent, const PointAddress& point);
  bool ForwardSeekingReverse(NodeId parent, const PointAddress& point);
  bool ReverseSeekingReverse(NodeId parent, const PointAddress& point);
  bool ReverseSeekingForward(NodeId parent, const PointAddress& point);
  bool Seek(NodeId parent, const PointAddress& point, const RowIndex& index, bool firstRunOnly);

  OpenDatabases& databases_;
  const NodeEdit& edit_;
  Direction direction_ = Direction::Forward;
  std::string caption_;
  TreeNodes nodes_;
  BuildSources sources_;
  // The rows of each set by the point a seeker looks them up by.
  RowIndex activatingIndex_;
  RowIndex activatedIndex_;
  // Each expanded point's place.
  std::map<PointAddress, NodeId> fullPlaces_;
  std::vector<NodeId> visited_;
  std::optional<TreeWalk> walk_;
};

}  // namespace pgmedit::assoc
