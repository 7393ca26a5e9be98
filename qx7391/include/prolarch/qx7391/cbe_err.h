#pragma once
#include <cstdint>

#include <prolarch/cbe_record.h>

// Results of the CBE encoders and checks; the editor shows a text for each non-zero code.
enum CBE_ERR : int32_t {
  CBE_VALID = 0,
  CBE_INVALID = 1,               // unexpected character, misspelt word, bad time form, NOT with two operands
  CBE_NO_LEFT_PARENTHESIS = 2,   // forward text without "("
  CBE_NO_RIGHT_PARENTHESIS = 3,  // forward text without ")"
  CBE_BAD_ZONE = 4,              // zone number missing or not 1..240
  CBE_BAD_LOOP_FOUR = 5,         // loop number not 1..4 (four-loop layout)
  CBE_BAD_LOOP_TEN = 6,          // loop number not 1..10 (ten-loop layout)
  CBE_BAD_DEVICE = 7,            // device number missing or not 1..99
  CBE_TOO_LONG = 8,              // does not fit the record, or the text is longer than the encoder reads
  CBE_BAD_DELAY_WORD = 9,        // D or S that does not begin "DEL(" or "SDEL("
  CBE_DELAY_TOO_LARGE = 10,      // delay start plus duration above 255.59.59
  CBE_BAD_TIME = 11,             // delay minute or second above 59; bad "TIM(" word or date
  CBE_STOP_NOT_AFTER_START = 12, // time window whose stop is not later than its start
  CBE_TIME_OUT_OF_RANGE = 13     // time window hour above 24, 24 with minutes, minutes above 59
};
