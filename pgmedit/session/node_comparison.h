#pragma once
#include <cstdint>

#include <prolarch/dao/database.h>

// The comparison of two nodes that the node and database dialog's Compare runs over its work file,
// which holds node A as node 1 and node B as node 2. The comparison subsystem fills these in; until
// then they leave the databases as they are, and the comparison window shows the two nodes side by
// side without marks.
namespace pgmedit {

// The node's texts (CBE, CCBE, device labels, job name, annunciator labels) without their trailing
// blanks; a failure is reported here and the comparison goes on.
void StripTrailSpaces(prolarch::dao::Database& db, int16_t site, int16_t node);
// CompareDiff set on the point rows of nodes 1 and 2 that differ or have no partner.
void CompareDeviceForReports(prolarch::dao::Database& workFile);

}  // namespace pgmedit
