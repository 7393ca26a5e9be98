#pragma once
#include <prolarch/dao/date_time.h>

namespace pgmedit {

// The current local date and time, to the second, for the time and date stamps of a node.
prolarch::dao::DateTime LocalNow();

}  // namespace pgmedit
