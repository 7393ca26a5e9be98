#include "event_texts.h"

#include "local_time.h"

#include <atomic>
#include <cctype>
#include <cstdio>

#include <prolarch/qx7391/device_table.h>
#include <prolarch/utility/utility.h>

namespace qx7391::event_texts {

namespace {

constexpr uint32_t kAnnunciatorWord = 367;

std::atomic<LocalTimeSource> localTimeSource{LocalTimeNow};

}  // namespace

void SetLocalTimeSource(LocalTimeSource source) { localTimeSource = source != nullptr ? source : LocalTimeNow; }

void Stamp(SYSTEMTIME& time, char (&timeText)[20], char (&dateText)[20]) {
  const std::tm local = localTimeSource.load()();
  time = SystemTimeOf(local);
  if (std::strftime(timeText, sizeof timeText, "%X", &local) == 0) timeText[0] = '\0';
  if (std::strftime(dateText, sizeof dateText, "%x", &local) == 0) dateText[0] = '\0';
}

std::string AddressText(int32_t type, int32_t node, int32_t addr1, int32_t addr2, int32_t system, bool withSystem) {
  return UTILITY().ConvertAddressToString(type, node, addr1, addr2, system, withSystem);
}

AnnunciatorTrouble AnnunciatorTroubleOf(uint8_t indexByte, int32_t system, int32_t node, bool withSystem) {
  AnnunciatorTrouble trouble;
  trouble.annunciator = ((indexByte & 0xF8) >> 3) + 1;
  trouble.troubleIndex = indexByte & 7;
  char hex[4];
  std::snprintf(hex, sizeof hex, "%X", indexByte);
  trouble.address = AddressText(DEVICE_NODE, node, 0, 0, system, withSystem) + LVQ_RESOURCES::Text(kAnnunciatorWord) + hex;
  trouble.label = WithNumber(QX7391_DEVICE_TABLE::GetANXTroubleString(trouble.troubleIndex), trouble.annunciator);
  return trouble;
}

std::string WithNumber(const char* format, int32_t number) {
  std::string text;
  if (format == nullptr) return text;
  bool placed = false;
  for (const char* p = format; *p != '\0'; ++p) {
    if (*p != '%') {
      text += *p;
      continue;
    }
    if (p[1] == '%') {
      text += '%';
      ++p;
      continue;
    }
    const char* spec = p + 1;
    bool zeros = *spec == '0';
    int width = 0;
    for (; std::isdigit(static_cast<unsigned char>(*spec)); ++spec) {
      if (width < 100) width = width * 10 + (*spec - '0');
    }
    if (!placed && (*spec == 'd' || *spec == 'i' || *spec == 'u') && width < 20) {
      char digits[32];
      std::snprintf(digits, sizeof digits, zeros ? "%0*d" : "%*d", width, number);
      text += digits;
      placed = true;
      p = spec;
    } else {
      text += '%';
    }
  }
  return text;
}

}  // namespace qx7391::event_texts
