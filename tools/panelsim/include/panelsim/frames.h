#pragma once
// The link's frames as the panel sees them: the master's poll and messages, the panel's
// control replies, and the additive checksum that ends every message and data reply.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace panelsim {

using Bytes = std::vector<uint8_t>;

inline constexpr std::array<uint8_t, 3> kPoll{0xFE, 0xFE, 0xFC};
inline constexpr std::array<uint8_t, 3> kAcknowledge{0xFF, 0xFF, 0xFE};
inline constexpr std::array<uint8_t, 3> kControlReply{0xAB, 0xCD, 0x76};

// Every panel message begins with this byte, then its function code.
inline constexpr uint8_t kMessageLead = 0x40;

// Function codes the panel acts on.
inline constexpr uint8_t kSystemRequest = 0x42;
inline constexpr uint8_t kSystemReply = 0x52;
inline constexpr uint8_t kMemoryBlockRequest = 0x33;
inline constexpr uint8_t kMemoryBlock = 0x34;
inline constexpr uint8_t kDownloadStatus = 0x35;
inline constexpr uint8_t kSystemCommand = 0x61;

// Sum of the bytes modulo 256.
uint8_t additiveChecksum(std::span<const uint8_t> bytes);

// The message followed by its checksum byte.
Bytes appendChecksum(Bytes message);

// True when the last byte is the sum of the bytes before it (an empty frame never holds).
bool checksumHolds(std::span<const uint8_t> frame);

bool isPoll(std::span<const uint8_t> frame);

// Length of a master frame, checksum included, judged from its first bytes: the length once
// the bytes tell it, 0 while more bytes are needed to tell, nullopt when only the idle gap
// can end the frame (an unknown function code, or bytes that begin no master frame).
std::optional<size_t> masterFrameLength(std::span<const uint8_t> head);

}  // namespace panelsim
