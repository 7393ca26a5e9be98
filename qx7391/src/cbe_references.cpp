#include "cbe_references.h"

#include <prolarch/qx7391/equation_entries.h>

#include <cstring>
#include <new>

#include <prolarch/platform/resources.h>

#include "digit_run.h"

namespace qx7391 {
namespace {

constexpr uint32_t kZoneLetterText = 363;
constexpr uint32_t kLoopLetterText = 360;
// The reference list holds 16-bit entries; the first zone alone is a whole int.
constexpr int32_t kLargestEntry = 32767;

// The one-character letter of a text of the string table.
char Letter(uint32_t id) {
  char letter[2] = {};
  LVQ_RESOURCES::LoadLVQString(id, letter, sizeof letter);
  return letter[0];
}

struct Number {
  int16_t value = 0;
  bool found = false;
};

// The digits at `cursor`, which moves past them, as a 16-bit entry of the reference list.
Number ReadNumber(const char*& cursor) {
  DigitRun run = ReadDigitRun(cursor, kLargestEntry);
  return {static_cast<int16_t>(run.value), run.digits > 0};
}

// Moves `count` characters on, never past the end of the text.
const char* Skip(const char* cursor, int count) {
  for (int i = 0; i < count && *cursor != '\0'; ++i) ++cursor;
  return cursor;
}

void AddZones(const char* text, char zoneLetter, std::vector<int16_t>& values) {
  for (const char* at = std::strchr(text, zoneLetter); at != nullptr; at = std::strchr(at, zoneLetter)) {
    ++at;
    Number zone = ReadNumber(at);
    if (zone.found) values.insert(values.end(), {3, 0, zone.value});
  }
}

void AddLoopTerms(const char* text, char loopLetter, std::vector<int16_t>& values) {
  const char* at = std::strchr(text, loopLetter);
  while (at != nullptr) {
    const char* cursor = at + 1;
    Number loop = ReadNumber(cursor);
    if (!loop.found) {
      at = std::strchr(Skip(at, 2), loopLetter);
      continue;
    }
    char kind = *cursor;
    cursor = Skip(cursor, 1);
    if (kind == 'D' || kind == 'M') {
      Number device = ReadNumber(cursor);
      values.insert(values.end(), {static_cast<int16_t>(kind == 'D' ? 1 : 2), loop.value,
                                   device.found ? device.value : static_cast<int16_t>(-1)});
    } else {
      values.insert(values.end(), {0, 0, 0});
    }
    at = std::strchr(cursor, loopLetter);
  }
}

}  // namespace

std::vector<int16_t> CbeReferences(const char* text) {
  std::vector<int16_t> values;
  char zoneLetter = Letter(kZoneLetterText);
  char loopLetter = Letter(kLoopLetterText);
  // A missing letter would match the text's own end.
  if (text != nullptr && zoneLetter != '\0' && loopLetter != '\0') {
    AddZones(text, zoneLetter, values);
    AddLoopTerms(text, loopLetter, values);
  }
  values.push_back(-1);
  return values;
}

int32_t FirstZone(const char* text) {
  char zoneLetter = Letter(kZoneLetterText);
  if (text == nullptr || zoneLetter == '\0') return 0;
  const char* at = std::strchr(text, zoneLetter);
  if (at == nullptr) return 0;
  for (; at != nullptr; at = std::strchr(at, zoneLetter)) {
    ++at;
    DigitRun zone = ReadDigitRun(at, INT32_MAX);
    if (zone.digits > 0) return zone.value;
  }
  return -1;
}

}  // namespace qx7391

std::vector<int16_t> ParseAsciiCBEReferences(const char* text) {
  try {
    return qx7391::CbeReferences(text);
  } catch (const std::bad_alloc&) {
    return {-1};
  }
}
