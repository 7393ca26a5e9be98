#pragma once
// The node's non-volatile memory: five 64 KB spaces in one 0x50000-byte image, laid out as the
// debug archive file holds it, so that a test can seed the panel from a file and read back
// what a download wrote.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace panelsim {

inline constexpr size_t kImageSize = 0x50000;
inline constexpr size_t kSpaceSize = 0x10000;
inline constexpr size_t kBlockSize = 128;

// One 128-byte block: page x 256, plus 128 when half is 1.
struct BlockAddress {
  uint8_t memoryType = 0;
  uint8_t bank = 0;
  uint8_t page = 0;
  uint8_t half = 0;

  uint16_t panelAddress() const;
  bool operator==(const BlockAddress&) const = default;
};

// Image offset of a memory space: type 2 (any bank) 0, 3/0 0x10000, 3/other 0x20000,
// 4/0 0x30000, 4/other 0x40000; nullopt for any other memory type.
std::optional<size_t> spaceOffset(uint8_t memoryType, uint8_t bank);

class MemoryImage {
 public:
  MemoryImage();

  std::span<const uint8_t> bytes() const { return bytes_; }

  // Copies between the image and `data`, within one memory space; false (and nothing
  // copied) when the space does not exist or the run would leave it.
  bool read(uint8_t memoryType, uint8_t bank, uint16_t address, std::span<uint8_t> data) const;
  bool write(uint8_t memoryType, uint8_t bank, uint16_t address, std::span<const uint8_t> data);

  bool readBlock(const BlockAddress& block, std::span<uint8_t, kBlockSize> data) const;
  bool writeBlock(const BlockAddress& block, std::span<const uint8_t, kBlockSize> data);

  // The final system command: the incomplete-download markers read "complete" (0xEF).
  void markDownloadComplete();

  // The diagnostics reset command: the three diagnostic areas become zero.
  void clearDiagnosticAreas();

  // A file of exactly kImageSize bytes. Each returns an error text, or nullopt on success;
  // a failed load leaves the image as it was, a failed save leaves an existing file alone.
  std::optional<std::string> load(const std::string& path);
  std::optional<std::string> save(const std::string& path) const;

 private:
  std::optional<size_t> offsetOf(uint8_t memoryType, uint8_t bank, uint16_t address,
                                 size_t length) const;

  std::vector<uint8_t> bytes_;
};

}  // namespace panelsim
