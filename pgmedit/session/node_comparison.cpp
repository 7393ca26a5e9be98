#include "session/node_comparison.h"

namespace pgmedit {

void StripTrailSpaces(prolarch::dao::Database& /*db*/, int16_t /*site*/, int16_t /*node*/) {}

void CompareDeviceForReports(prolarch::dao::Database& /*workFile*/) {}

}  // namespace pgmedit
