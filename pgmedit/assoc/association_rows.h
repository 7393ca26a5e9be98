#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "assoc/point_text_forms.h"
#include "session/session.h"

// What a tree build reads, taken once as snapshots at its start: the node's points, its
// annunciator points with errors, and the association rows of one direction.
namespace pgmedit::assoc {

enum class Direction { Forward, Reverse };

// The point's values that the tree decides by.
struct PointFacts {
  int16_t annunPanel = 0;
  int16_t annunPoint = 0;
  std::optional<int16_t> daType;
  int32_t errorCount = 0;
};

// An association row: the row's own point and the point it references. A triple with a column
// without a value is empty and never matches.
struct AssociationRow {
  std::optional<PointAddress> own;
  std::optional<PointAddress> referenced;
};

struct AssociationRows {
  // Forward: [Relationship] not 2 in stored order, and 2 by referenced point. Reverse: both by
  // referenced point, then own point.
  std::vector<AssociationRow> activating;  // [Relationship] not 2: own point activates the referenced
  std::vector<AssociationRow> activated;   // [Relationship] 2: the referenced point activates the own
};

struct BuildSources {
  std::map<PointAddress, PointFacts> points;
  std::set<std::pair<int16_t, int16_t>> annunErrors;                  // annunciator, point
  AssociationRows rows;

  const PointFacts* Find(const PointAddress& point) const;
  bool AnnunHasError(int16_t panel, int16_t point) const { return annunErrors.contains({panel, point}); }
};

// Reads the sources of one build on the open database for the node being edited. A source that
// cannot be read stays empty: the build shows what the others give.
BuildSources ReadBuildSources(OpenDatabases& databases, const NodeEdit& edit, Direction direction);

}  // namespace pgmedit::assoc
