#pragma once
#include <cstdint>

#include <prolarch/dao/database.h>

#include "versions/table_copy.h"

// The copiers that carry the five tables of an old-schema database (2.77, 2.82, 3.0) into the
// current schema, and the probe of the old level.
namespace pgmedit::versions {

// 2.77 without [Detector Verification Count] in [Nodes] (or without [Nodes]), 2.82 without
// [InternationalAlarm], else 3.0. Never fails.
double GetOldSchemaLevel(prolarch::dao::Database& old);

// The nodes' system data. A node with NFPA 72A is told that its fire-alarm points lose tracking;
// `nfpa72a` is then set, for ConvertDevices. Fails quietly when [Nodes] cannot be read.
CopyResult ConvertNodes(TableCopyFrame& frame, bool& nfpa72a);
// The points; with `nfpa72a` the fire-alarm points of the new file lose tracking once copied.
// A point not installed is left out.
CopyResult ConvertDevices(TableCopyFrame& frame, bool nfpa72a);
CopyResult ConvertLoops(TableCopyFrame& frame);
CopyResult ConvertAnnunciators(TableCopyFrame& frame);
CopyResult ConvertAnnunciatorPoints(TableCopyFrame& frame);

}  // namespace pgmedit::versions
