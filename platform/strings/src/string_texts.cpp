#include "string_texts.h"

namespace {
// Sorted by identifier; the lookup relies on it (a test checks the order).
constexpr StringText kTexts[] = {
    {4096, "Unknown"},
};
}  // namespace

std::span<const StringText> AllStringTexts() { return kTexts; }
