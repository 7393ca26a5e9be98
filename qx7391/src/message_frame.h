#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <span>

// Building and reading the bytes of panel message frames.
namespace qx7391 {

inline constexpr uint8_t kFrameLead = 0x40;
// Bytes before the payload: the lead and the function code.
inline constexpr uint32_t kFrameHeader = 2;

// Copies a finished frame into the caller's buffer of `size` bytes. A frame that does not fit
// is not written at all: false, and a length of 0.
inline bool EmitFrame(std::span<const uint8_t> frame, unsigned char* buffer, unsigned int size,
                      unsigned int* length) {
  if (length == nullptr) return false;
  *length = 0;
  if (buffer == nullptr || frame.size() > size) return false;
  std::memcpy(buffer, frame.data(), frame.size());
  *length = static_cast<unsigned int>(frame.size());
  return true;
}

// Nothing written: false, and a length of 0.
inline bool RefuseFrame(unsigned int* length) {
  if (length != nullptr) *length = 0;
  return false;
}

// What a decode-only message encodes: nothing, with a length of 0.
inline bool EmitNothing(unsigned int* length) {
  if (length == nullptr) return false;
  *length = 0;
  return true;
}

// True when there is a payload and the frame (its code bytes counted, its checksum not) is
// exactly as long as the reply's layout: a byte lost or added on the line would shift every
// field after it.
inline bool FrameIsExactly(const unsigned char* payload, uint32_t frameLength, uint32_t replyLength) {
  return payload != nullptr && frameLength == replyLength;
}

// True when there is a payload and the frame holds at least `header` bytes: for a reply whose
// text runs to the frame's end.
inline bool FrameHolds(const unsigned char* payload, uint32_t frameLength, uint32_t header) {
  return payload != nullptr && frameLength >= header;
}

inline uint8_t BitIf(bool set, int bit) { return set ? static_cast<uint8_t>(1u << bit) : 0; }

inline uint8_t FlagOf(uint8_t byte, int bit) { return (byte >> bit) & 1u; }

// One bit per flag from `firstBit` on, set where the flag is exactly 1: the panel's fields
// are 0/1 and a stray value must not switch an option on.
inline uint8_t PackFlags(std::initializer_list<uint8_t> flags, int firstBit = 0) {
  uint8_t byte = 0;
  int bit = firstBit;
  for (uint8_t flag : flags) byte |= BitIf(flag == 1, bit++);
  return byte;
}

// A panel text of at most `count` characters into a record's text field: it stops at a zero
// byte, is cut to the field, and the rest of the field is zero.
template <size_t N>
void PanelTextToField(char (&field)[N], const unsigned char* text, size_t count) {
  static_assert(N > 0);
  std::memset(field, 0, N);
  for (size_t i = 0; i < count && i + 1 < N && text[i] != 0; ++i) field[i] = static_cast<char>(text[i]);
}

// A record's text field into `count` frame bytes: its first characters up to its terminator
// (or the field's end), zeros after them.
template <size_t N>
void FieldToPanelText(const char (&field)[N], uint8_t* out, size_t count) {
  size_t i = 0;
  for (; i < count && i < N && field[i] != '\0'; ++i) out[i] = static_cast<uint8_t>(field[i]);
  for (; i < count; ++i) out[i] = 0;
}

}  // namespace qx7391
