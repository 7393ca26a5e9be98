#pragma once
#include <cstring>

#include <prolarch/qx7391/programming_support.h>

namespace qx7391 {

// A point's binary CBE as text in its record's CBE field, in the node's layout: the forward
// form for a forward equation, else the reverse form. A text longer than the field is cut.
inline void StoreCbeText(KELVA_NODE nodeType, const uint8_t (&binary)[CBE_RECORD_SIZE], bool forward,
                         char (&field)[81]) {
  QX7391_PROGRAMMING_SUPPORT support(nodeType);
  const ConstCbeRecord record(binary);
  const char* text = forward ? support.ForwardCBEToAscii(record, nullptr) : support.ReverseCBEToAscii(record, nullptr);
  std::strncpy(field, text, sizeof field - 1);
  field[sizeof field - 1] = '\0';
}

}  // namespace qx7391
