#pragma once
#include <array>

// The help contexts that the editor's windows declare (HostedWindow::HelpContext). F1 opens the help
// page at the anchor "context-<number>", so the page holds a topic for each of them.
namespace pgmedit::help {

inline constexpr int kMainWindow = 4;
inline constexpr int kNewDatabase = 5;
// The node and database dialog: Delete Node, Copy Node and Compare Nodes.
inline constexpr int kNodeDeleteCopyCompare = 7;
// The node and database dialog: Edit Node and New Node.
inline constexpr int kNodeEditNew = 8;
// The system-data window by its tab: LIB, Annunciator, Parameters, Misc.
inline constexpr std::array<int, 4> kSystemDataTabs = {10, 13, 14, 19};
inline constexpr int kPointWindows = 28;
inline constexpr int kReports = 34;
inline constexpr int kProgramCheck = 35;
inline constexpr int kAssociationTree = 36;
inline constexpr int kComparisonReports = 55;

inline constexpr std::array<int, 13> kAll = {kMainWindow,          kNewDatabase,         kNodeDeleteCopyCompare,
                                             kNodeEditNew,         kSystemDataTabs[0],   kSystemDataTabs[1],
                                             kSystemDataTabs[2],   kSystemDataTabs[3],   kPointWindows,
                                             kReports,             kProgramCheck,        kAssociationTree,
                                             kComparisonReports};

}  // namespace pgmedit::help
