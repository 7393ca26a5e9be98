#pragma once
#include <cstdint>

#include <prolarch/export.h>
#include <prolarch/kvn_message.h>

// A data reply as the link hands it over (the frame, its checksum byte last), in the terms every
// decoder of this library takes: the payload after the lead 0x40 and the function code, and
// the message's length with those two bytes counted and the checksum not (a reply class's
// kReplyLength).
struct PROLARCH_EXPORT QX7391_RECEIVED_REPLY {
  uint16_t code = 0;  // the lead and the function code, 0x40nn
  const unsigned char* payload = nullptr;
  uint32_t frameLength = 0;

  // Takes the frame: false for one too short for a lead, a code and a checksum, or not led by
  // 0x40. Valid while the frame is.
  bool Read(const KVN_MESSAGE* frame);
  // Whether the reply is as long as its function code's layout (at least its header, for the
  // CCBE text); true for a code this library decodes none of.
  bool LengthHolds() const;
};
