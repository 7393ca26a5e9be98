#pragma once
#include <cstdint>

#include "versions/table_copy.h"

// The copiers of Save As: the five programming tables of the open database into the tables of
// an old-schema template, without sites and without the scratch node.
namespace pgmedit::versions {

// The node settings; those that the template's release lacks are left out.
int16_t ExportNodes(TableCopyFrame& frame);
int16_t ExportLoops(TableCopyFrame& frame);
int16_t ExportDevices(TableCopyFrame& frame);
int16_t ExportAnnunciators(TableCopyFrame& frame);
int16_t ExportAnnunciatorPoints(TableCopyFrame& frame);

}  // namespace pgmedit::versions
