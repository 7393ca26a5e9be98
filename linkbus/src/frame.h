#pragma once
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>

#include <prolarch/kvn_message.h>
#include <prolarch/user_data.h>

// The frames of the panel link and the rules that check them.
namespace linkbus {

// An encoded message leaves one byte of the frame for its checksum.
constexpr uint32_t kMaxEncodedLength = KVN_MESSAGE::kDataSize - 1;
// One read takes the longest reply, a memory-block reply, whole.
constexpr size_t kReadSize = 135;
// The shortest answer the panel gives: an acknowledge, a control reply, or 40, a function code
// and the checksum. Fewer bytes are noise.
constexpr size_t kShortestAnswer = 3;

// The head of every message and data reply.
constexpr uint8_t kMessageStart = 0x40;
constexpr std::array<uint8_t, 3> kPollFrame{0xFE, 0xFE, 0xFC};
constexpr std::array<uint8_t, 3> kAcknowledge{0xFF, 0xFF, 0xFE};
constexpr std::array<uint8_t, 3> kControlReply{0xAB, 0xCD, 0x76};

// The sum of the bytes, modulo 256.
uint8_t AdditiveChecksum(const uint8_t* bytes, size_t count);

// The next sequence number after the one `counter` holds; never 0.
uint16_t NextSequence(std::atomic<uint16_t>& counter);

// Encodes `message` into `record` and appends its checksum; the checksum and the low byte of
// `expectReply` go into the record's flag field. False, with `record` unusable, when the
// message does not encode or does not fit.
bool EncodeRequest(const USER_DATA& message, int32_t expectReply, KVN_MESSAGE& record);

enum class ReplyKind {
  Noise,         // fewer bytes than any answer has, none included: no answer at all
  Acknowledge,   // FF FF FE and nothing more
  ControlReply,  // AB CD 76 and nothing more
  Data,          // 40, then bytes whose sum is the last one, no longer than a frame
  Damaged,       // anything else: a bad checksum, a control reply with bytes behind it,
                 // another head, more than a frame holds
};
// Judges a whole answer, read until the line fell quiet: bytes past the length its kind must
// have make it damaged, never a shorter answer with noise behind it.
ReplyKind ClassifyReply(const uint8_t* frame, size_t length);

// A line without echo suppression gives every frame we send back to us, whole or in part: a
// byte or two lost at its head or anywhere, its tail coming late. The echo always comes ahead
// of anything else the line carries.
constexpr size_t kEchoLostBytes = 2;
struct EchoMatch {
  size_t bytes = 0;     // how many bytes at the head of the read are echo
  size_t frameEnd = 0;  // where the echo read so far ends in the frame
};
// The echo at the head of `read`, of the frame's bytes from `from` on: those bytes in order,
// at most two of them missing, its last ones included. It is echo when it is all that was read,
// or when no more than the bytes it may still lose are missing of the frame's end, which it then
// reaches; a head that matches and is followed by other bytes further from the frame's end, or
// that accounts for fewer of the frame's bytes than the echo may lose, is the beginning of
// something else (an answer may begin like the frame).
EchoMatch MatchEcho(const uint8_t* sent, size_t sentLength, size_t from, const uint8_t* read, size_t readLength);

// With manual RTS the first bytes of a long reply can be lost while the line turns round.
// A read of 134 or 133 bytes becomes a memory-block reply (40 34, the memory type and bank
// of the last block request, the rest of the read), one of 7 or 6 bytes a download-status
// reply (40 35 and the rest). A read that begins with the reply's own two bytes lost none of
// its head (a byte went missing further on) and is left as it is. Writes the rebuilt frame to
// `out` (kReadSize bytes of room) and returns its length; 0 when nothing was rebuilt.
size_t RebuildShortRead(const uint8_t* read, size_t length, uint8_t memoryType, uint8_t bank, uint8_t* out);

// "%02X " for each byte.
std::string HexBytes(const uint8_t* bytes, size_t count);

}  // namespace linkbus
