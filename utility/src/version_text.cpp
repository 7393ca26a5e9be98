#include <prolarch/platform/resources.h>
#include <prolarch/utility/utility.h>

#include <cstring>

namespace {
constexpr uint32_t kUnknownVersionText = 4096;
constexpr int32_t kUnknownVersionSize = 19;
}  // namespace

std::string UTILITY::ConvertVersionNumbertoString(int32_t major, int32_t minor, int32_t build, bool zeroPad,
                                                  bool unknownWhen255) {
  if (unknownWhen255 && major == 255 && minor == 255) {
    char unknown[kUnknownVersionSize] = {};
    LVQ_RESOURCES::LoadLVQString(kUnknownVersionText, unknown, kUnknownVersionSize);
    return unknown;
  }
  std::string text = std::to_string(major) + "." + (zeroPad ? "0" : "") + std::to_string(minor);
  if (build > 0) text += " B" + std::to_string(build);
  return text;
}

void UTILITY::ConvertStringtoVersionNumber(const char* text, int32_t& major, int32_t& minor, int32_t& build) {
  // The number right after `from`, 0 when there is none.
  const auto numberAt = [this](const char* from) {
    if (from == nullptr) return 0;
    const int32_t value = NumberParse(from);
    return value < 0 ? 0 : value;
  };
  major = minor = build = 0;
  if (text == nullptr) return;
  major = numberAt(text);
  const char* dot = std::strchr(text, '.');
  minor = numberAt(dot ? dot + 1 : nullptr);
  const char* b = std::strchr(text, 'B');
  build = numberAt(b ? b + 1 : nullptr);
}
