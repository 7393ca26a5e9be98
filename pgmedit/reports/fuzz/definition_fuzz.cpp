// Arbitrary texts to the report definition reader. A definition is read or refused with a line
// and a reason; a reason never carries a NUL from the text; a definition read has columns or
// settings, and every column is 5 to 400 mm wide, a finite width.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "reports/definition.h"

namespace reports = pgmedit::reports;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const reports::LoadedDefinition loaded = reports::ParseDefinition(text);
  if (!loaded.definition) {
    if (loaded.error.reason.empty() || loaded.error.reason.find('\0') != std::string::npos) std::abort();
    return 0;
  }
  if (loaded.definition->columns.empty() == loaded.definition->sections.empty()) std::abort();
  for (const reports::Column& column : loaded.definition->columns) {
    if (!std::isfinite(column.widthMm) || column.widthMm < 5 || column.widthMm > 400) std::abort();
  }
  return 0;
}
