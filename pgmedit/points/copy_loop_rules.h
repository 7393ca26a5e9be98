#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <prolarch/platform/ui.h>

#include "host/window_host.h"
#include "session/session.h"

// The Copy Loop dialog's rules: the node's loops to choose from, and the copy of one loop's
// detectors, modules or both into another loop of the node.
namespace pgmedit::points {

// The items of cmboType, in their order.
inline const std::vector<std::string> kCopyLoopTypes = {"Detectors", "Modules", "All Devices"};

// The node's loops (qrySys2Loop), as the two loop lists show them; empty when they cannot be read.
std::vector<std::string> CopyLoopChoices(OpenDatabases& databases, const NodeEdit& edit);

// PerformCopy: false when a choice is blank or the loops are the same (the user was told and
// the dialog stays). Otherwise copies the points the target loop lacks, reports each failed run
// once, refreshes the target loop's point windows and gives true (the dialog closes).
bool PerformCopy(OpenDatabases& databases, const NodeEdit& edit, CheckStatus& check, WindowHost& host,
                 prolarch::ui::Services& ui, const std::string& type, const std::string& source,
                 const std::string& target);

}  // namespace pgmedit::points
