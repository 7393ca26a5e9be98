#pragma once
#include <cstdint>

namespace eqlint {

// Results of the CCBE check.
enum CCBE_CHECK_ERR : int32_t {
  CCBE_CHECK_VALID = 0,
  CCBE_CHECK_BAD_OPERAND = 1,          // no operator where an item must stand; also a text too long to parse
  CCBE_CHECK_NODE_WITHOUT_ZONE = 2,    // a node number not followed by "Z"
  CCBE_CHECK_BAD_ZONE = 3,             // a zone outside 1..240
  CCBE_CHECK_BAD_NODE = 4,             // a node outside 1..249
  CCBE_CHECK_BAD_NOT = 5,              // "NOT(" whose one item is not followed by ")"
  CCBE_CHECK_NO_BLANK_AFTER_ZONE = 9   // zone digits followed by other than a blank or ")"
};

// Parses a CCBE text with the panel model library's CCBE parser, which is built into this
// library from its source, and gives this library's code for the result.
CCBE_CHECK_ERR CheckCcbeText(const char* text) noexcept;

}  // namespace eqlint
