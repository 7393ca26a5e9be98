#include <prolarch/qx7391/equation_entries.h>

#include <algorithm>
#include <array>

#include <prolarch/qx7391/ccbe_err.h>
#include <prolarch/qx7391/programming_support.h>

#include "cbe_references.h"
#include "ccbe_equation.h"

namespace {

// Out of memory is the only failure left once the parsers have given their codes.
template <typename Result, typename Work>
Result Guarded(Result onFailure, Work work) noexcept {
  try {
    return work();
  } catch (...) {
    return onFailure;
  }
}

int32_t CheckCbe(const char* text, int16_t nodeType, bool reverse) {
  return Guarded<int32_t>(CBE_TOO_LONG, [&] {
    QX7391_PROGRAMMING_SUPPORT support(static_cast<KELVA_NODE>(nodeType));
    std::array<uint8_t, CBE_RECORD_SIZE> binary{};
    return reverse ? support.AsciiToReverseCBE(text, binary) : support.AsciiToForwardCBE(text, binary);
  });
}

}  // namespace

void ParseAsciiCBE(const char* text, int16_t* values) {
  if (values == nullptr) return;
  Guarded<int32_t>(0, [&] {
    std::vector<int16_t> references = qx7391::CbeReferences(text);
    std::copy(references.begin(), references.end(), values);
    return 0;
  });
}

int32_t ParseAsciiCBEBounded(const char* text, int16_t* values, int32_t capacity) {
  return Guarded<int32_t>(0, [&] {
    std::vector<int16_t> references = qx7391::CbeReferences(text);
    int32_t triples = static_cast<int32_t>(references.size() / 3);
    if (values != nullptr && capacity >= 1) {
      int32_t fitting = std::min(triples, (capacity - 1) / 3);
      std::copy(references.begin(), references.begin() + 3 * fitting, values);
      values[3 * fitting] = -1;
    }
    return triples;
  });
}

int32_t GetFirstZone(const char* text) {
  return qx7391::FirstZone(text);
}

int32_t CheckForwardCBE(const char* text, int16_t nodeType) {
  return CheckCbe(text, nodeType, false);
}

int32_t CheckReverseCBE(const char* text, int16_t nodeType) {
  return CheckCbe(text, nodeType, true);
}

int32_t CheckCCBEEquation(char* text) {
  int32_t code = Guarded<int32_t>(CCBE_TOO_LONG, [&] {
    try {
      CCBE_EQUATION equation;
      equation.ParseASCIIEquation(text);
      return static_cast<int32_t>(CCBE_VALID);
    } catch (const ERR_OBJ& error) {
      return static_cast<int32_t>(error.code);
    }
  });
  if (text != nullptr) text[0] = '\0';
  return code;
}

int32_t CompareCBEEquation(const char* a, const char* b, int32_t mode) {
  return Guarded<int32_t>(0, [&] {
    QX7391_PROGRAMMING_SUPPORT support(KELVA_NODE_QX7391);
    return support.CompareCBE(a, b, static_cast<int16_t>(mode)) ? 1 : 0;
  });
}
