#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "versions/table_copy.h"

// The copiers that carry the tables of a database of an earlier template revision into a fresh
// copy of the template: the five programming tables and the ten diagnostics tables.
namespace pgmedit::versions {

// The nodes' system data; a source of an older revision may lack the optional settings, which
// then get their values for a new node. A node with NFPA 72A is told that its fire-alarm points
// lose tracking; `nfpa72a` is then set, for UpdateDevices.
CopyResult UpdateNodes(TableCopyFrame& frame, bool& nfpa72a);
CopyResult UpdateLoops(TableCopyFrame& frame);
// The points; with `nfpa72a` the fire-alarm points of the new file lose tracking once copied.
CopyResult UpdateDevices(TableCopyFrame& frame, bool nfpa72a);
CopyResult UpdateAnnunciators(TableCopyFrame& frame);
CopyResult UpdateAnnunciatorPoints(TableCopyFrame& frame);

// A diagnostics table with the update's message when its copy stops. A table that the user's
// database lacks is passed over; one the template lacks stops the update; a listed column that
// either table lacks is left out.
struct DiagnosticsTable {
  TableCopier copier;
  std::string_view cancelled;
};
const std::vector<DiagnosticsTable>& DiagnosticsTables();

}  // namespace pgmedit::versions
