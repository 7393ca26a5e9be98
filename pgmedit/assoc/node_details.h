#pragma once
#include <string>
#include <variant>
#include <vector>

#include <prolarch/platform/ui.h>

#include "assoc/tree_nodes.h"
#include "session/session.h"

// What the details panel beside the association tree shows for a clicked node.
namespace pgmedit::assoc {

struct PointDetails {
  std::string caption;  // the node's text, with " ***" when the node has no such point
  std::string description;
  std::string label;
  std::string cbe;
  std::vector<std::string> errors;  // the point's error messages from the last check
};

struct AnnunDetails {
  std::string caption;  // the node's text, with " ***" when the node has no such annunciator point
  std::string description;
  std::vector<std::string> devices;  // the points shown on it, in the tree's text form
};

using NodeDetails = std::variant<PointDetails, AnnunDetails>;

// TreeView1_NodeClick: the details of `node` for the node being edited. A query that fails is
// shown to the user; the panel shows what the others gave.
NodeDetails ReadNodeDetails(OpenDatabases& databases, const NodeEdit& edit, prolarch::ui::Services& ui,
                            const TreeNode& node);

// The [Error Message] of every DaErrors row of the point in the node being edited, in the order
// the check wrote them. Throws DaoError.
std::vector<std::string> PointErrorMessages(OpenDatabases& databases, const NodeEdit& edit, const PointAddress& point);

}  // namespace pgmedit::assoc
