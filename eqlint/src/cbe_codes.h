#pragma once
#include <cstdint>

namespace eqlint {

// Results of the two CBE checks. The caller owns the texts shown for them.
enum CBE_CHECK_ERR : int32_t {
  CBE_CHECK_VALID = 0,
  CBE_CHECK_BAD_LOOP = 60,           // loop outside 1..10, or "L" without loop digits
  CBE_CHECK_BAD_DEVICE = 62,         // device outside 1..99, or "D"/"M" without digits
  CBE_CHECK_BAD_ZONE = 63,           // zone outside 1..240
  CBE_CHECK_SYNTAX = 68,             // no item starts here, unbalanced, malformed time...
  CBE_CHECK_TOO_LONG = 70,           // the binary would not fit, or the text is longer than read
  CBE_CHECK_BAD_DEVICE_LETTER = 71,  // loop number followed by a letter other than D or M
  CBE_CHECK_BAD_DELAY_WORD = 125,    // "D" or "S" that is not "DEL(" or "SDEL("
  CBE_CHECK_BAD_DELAY_TIME = 127,    // delay minutes or seconds above 59
  CBE_CHECK_BAD_TIM = 236,           // not "TIM(", or a malformed or out-of-range day or date
  CBE_CHECK_STOP_NOT_AFTER_START = 257,
  CBE_CHECK_WINDOW_OUT_OF_RANGE = 258  // window hour above 24, 24 with minutes, minutes above 59
};

}  // namespace eqlint
