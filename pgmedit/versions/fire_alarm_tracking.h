#pragma once
#include <cstdint>
#include <string_view>

#include "versions/table_copy.h"

// A node with NFPA 72A may keep no tracking on its fire-alarm points (the device types of groups
// 1 and 4 but types 41 and 56). A copy of the user's nodes tells the user of each such node; the
// tracking is cleared in the work file once its points are copied, never in the user's file.
namespace pgmedit::versions {

// Where the source keeps its nodes and its device-type catalogue.
struct TrackingRule {
  std::string_view nodes;
  std::string_view catalogue;
  std::string_view typeColumn;  // the catalogue's device type number
};

// One box per node of the source with NFPA 72A, in the order of its rows, each followed by a check
// that the catalogue is there; `any` tells whether there was one. A failure is told as `copier`'s.
CopyResult TellNfpa72aNodes(TableCopyFrame& frame, const TableCopier& copier, const TrackingRule& rule, bool& any);

// Clears the tracking of the fire-alarm points of the work file; a failure is told as `copier`'s.
CopyResult ClearFireAlarmTracking(TableCopyFrame& frame, const TableCopier& copier, const TrackingRule& rule);

}  // namespace pgmedit::versions
