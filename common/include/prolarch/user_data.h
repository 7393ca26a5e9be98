#pragma once
#include <cstdint>

#include <prolarch/export.h>

// Base of every message sent to a panel. The link library calls Encode to build the frame
// (it appends the checksum itself); the frame starts with 0x40 and the function code.
class PROLARCH_EXPORT USER_DATA {
public:
  virtual ~USER_DATA() = default;

  // Writes the message's frame into `buffer`, which has room for `size` bytes, and stores the
  // frame's length in `*length`. A frame that does not fit in `size` bytes is not written:
  // the result is false and `*length` is 0. Callers pass the real room of their buffer.
  virtual bool Encode(unsigned char* buffer, unsigned int size, unsigned int* length) const = 0;

protected:
  USER_DATA() = default;
  USER_DATA(const USER_DATA&) = default;
  USER_DATA& operator=(const USER_DATA&) = default;

  // Two words every message carries from construction; nothing reads them.
  uint16_t wordA_ = 4;
  uint16_t wordB_ = 0;
};
