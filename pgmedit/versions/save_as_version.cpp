#include "versions/save_as_version.h"

namespace pgmedit::versions {

bool SaveAsVersion(std::optional<prolarch::dao::Database>& /*db*/, double /*version*/) { return false; }

}  // namespace pgmedit::versions
