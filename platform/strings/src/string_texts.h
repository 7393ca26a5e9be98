#pragma once
#include <cstdint>
#include <span>

// One entry of the string table.
struct StringText {
  uint32_t id;
  const char* text;
};

// Every text of the table, sorted by identifier.
std::span<const StringText> AllStringTexts();
