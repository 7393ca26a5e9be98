// Feeds arbitrary text to the settings store's parser. What it accepts must come back from the
// formatter as a file that parses to the same text again.
#include <cstdlib>
#include <string>
#include <string_view>

#include "settings_document.h"

using namespace prolarch::registry;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  SettingsDocument document;
  std::string error;
  if (!ParseSettings(std::string_view(reinterpret_cast<const char*>(data), size), document, error)) {
    if (error.empty()) std::abort();
    return 0;
  }
  const std::string formatted = FormatSettings(document);
  SettingsDocument again;
  if (!ParseSettings(formatted, again, error) || FormatSettings(again) != formatted) std::abort();
  return 0;
}
