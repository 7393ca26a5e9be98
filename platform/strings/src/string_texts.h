#pragma once
#include <cstdint>
#include <span>

// One entry of the string table.
struct StringText {
  uint32_t id;
  const char* text;
};

// Every text of the table, in increasing identifier order.
std::span<const StringText> AllStringTexts();
