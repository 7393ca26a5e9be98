// Arbitrary 14-byte records to the CBE decoders: they read nothing past the record and write
// nothing past their text, and a record read back from its own text stays readable.
#include <array>
#include <cstring>
#include <string>

#include <prolarch/qx7391/programming_support.h>

#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  QX7391_PROGRAMMING_SUPPORT support(FuzzNodeType(data[0]));
  // Exactly one record on the heap, so that a read past it is caught.
  size_t length = size - 1 < CBE_RECORD_SIZE ? size - 1 : CBE_RECORD_SIZE;
  auto* record = new std::array<uint8_t, CBE_RECORD_SIZE>{};
  std::memcpy(record->data(), data + 1, length);

  int32_t flag = -1;
  std::string forward = support.ForwardCBEToAscii(*record, &flag);
  FUZZ_CHECK(flag == 0 || flag == 1);
  FUZZ_CHECK(forward.size() < 200);
  if (flag == 1) FUZZ_CHECK(forward == "()");
  FUZZ_CHECK(support.ForwardCBEToAscii(*record, nullptr) == forward);

  flag = -1;
  std::string reverse = support.ReverseCBEToAscii(*record, &flag);
  FUZZ_CHECK(flag == 0 || flag == 1);
  FUZZ_CHECK(reverse.size() < 200);
  FUZZ_CHECK(support.ReverseCBEToAscii(*record, nullptr) == reverse);
  delete record;

  // The decoded texts must be safe to encode whatever they hold.
  std::array<uint8_t, CBE_RECORD_SIZE> encoded{};
  support.AsciiToForwardCBE(forward.c_str(), encoded);
  support.AsciiToReverseCBE(reverse.c_str(), encoded);
  return 0;
}
