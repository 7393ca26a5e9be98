// A node's counters and status flags.
#include <prolarch/qx7391/network_messages.h>

#include "message_frame.h"

namespace {

uint16_t Word(const unsigned char* data, size_t at) { return static_cast<uint16_t>(data[at] << 8 | data[at + 1]); }

// Three big-endian counters added byte by byte, high bytes and low bytes apart.
uint16_t SumOfThree(const unsigned char* data, size_t first) {
  const int high = data[first] + data[first + 4] + data[first + 8];
  const int low = data[first + 1] + data[first + 5] + data[first + 9];
  return static_cast<uint16_t>(high * 256 + low);
}

}  // namespace

bool PRIORITY_SIGNAL_MESS::Decode(const unsigned char* data, uint32_t length, int32_t& value,
                                  NODE_COUNTERS*& counters, GENERAL_SYSTEM_STATUS*& status) {
  if (data == nullptr || counters == nullptr || status == nullptr || length < kLength) return false;
  value = data[6];
  uint16_t* counter = counters->counter;
  counter[0] = Word(data, 7);
  counter[1] = Word(data, 9);
  counter[4] = Word(data, 31);
  counter[5] = Word(data, 33);
  counter[6] = Word(data, 23);
  counter[7] = Word(data, 25);
  counter[8] = SumOfThree(data, 11);
  counter[9] = SumOfThree(data, 13);
  counter[10] = Word(data, 27);
  counter[11] = Word(data, 29);
  for (int bit = 0; bit < 6; ++bit) status->statusBits[bit] = qx7391::FlagOf(data[35], bit);
  return true;
}
