#include <prolarch/xldr/transfer_log.h>

#include <prolarch/platform/resources.h>
#include <prolarch/xldr/own_strings.h>

namespace {
// The log loads at most this many characters of a text.
constexpr int32_t kTextRoom = 400;
}  // namespace

std::string LoadXldrText(uint32_t id, TextSource source) {
  if (source == TextSource::Own) {
    const char* text = XldrOwnString(id);
    return text != nullptr ? std::string(text).substr(0, kTextRoom - 1) : std::string();
  }
  char buffer[kTextRoom];
  LVQ_RESOURCES::LoadLVQString(id, buffer, kTextRoom);
  return buffer;
}

std::string FormatWithText(const std::string& format, const std::string& argument) {
  std::string text = format;
  if (const size_t at = text.find("%s"); at != std::string::npos) text.replace(at, 2, argument);
  return text;
}
