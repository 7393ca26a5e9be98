#pragma once
#include <cstdint>

#include "versions/table_copy.h"

// The copiers of Save As: the five programming tables of the open database into the tables of
// an old-schema template, without sites and without the scratch node.
namespace pgmedit::versions {

// The node settings; those that the template's release lacks are left out.
CopyResult ExportNodes(TableCopyFrame& frame);
CopyResult ExportLoops(TableCopyFrame& frame);
CopyResult ExportDevices(TableCopyFrame& frame);
CopyResult ExportAnnunciators(TableCopyFrame& frame);
CopyResult ExportAnnunciatorPoints(TableCopyFrame& frame);

}  // namespace pgmedit::versions
