#pragma once
#include <cstdint>

// Results of the CCBE parser; the editor shows a text for each non-zero code.
enum CCBE_ERR : int32_t {
  CCBE_VALID = 0,
  CCBE_BAD_OPERAND = 1,           // no operator word where a group must start; a group code other than 4, 5, 6
  CCBE_NODE_WITHOUT_ZONE = 2,     // a node number not followed by Z
  CCBE_BAD_ZONE = 3,              // a zone number outside 1..240
  CCBE_BAD_NODE = 4,              // a node number outside 1..249 or missing
  CCBE_BAD_NOT = 5,               // a NOT group with more than one operand
  CCBE_NO_BLANK_AFTER_ZONE = 9,   // a zone number followed by other than a blank or ")"
  CCBE_TOO_LONG = 10,             // the binary (252 bytes) or the text (255 characters) does not fit
  CCBE_BAD_BINARY = 98,           // a binary that runs out inside a group, or a NOT not closed by 3
  CCBE_NO_START = 99              // a binary that does not start with 1
};
