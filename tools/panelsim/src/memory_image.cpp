#include "panelsim/memory_image.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace panelsim {

namespace {

struct Area {
  uint8_t memoryType;
  uint8_t bank;
  uint16_t address;
  uint16_t length;
};

// Where a download leaves its incomplete marks (0xEE and 0xFE) until the final command.
constexpr Area kDownloadMarkers[] = {
    {2, 0, 0x010C, 1}, {3, 0, 0x7B1D, 1}, {2, 0, 0x0180, 1}, {3, 0, 0x7B80, 1}};
constexpr uint8_t kDownloadComplete = 0xEF;

constexpr Area kDiagnosticAreas[] = {{2, 0, 0x0200, 0x100}, {3, 0, 0x8200, 0x500},
                                     {4, 0, 0x7800, 0x100}};

std::string systemError(const std::string& what, const std::string& path) {
  return what + " " + path + ": " + std::strerror(errno);
}

bool writeAll(int fd, std::span<const uint8_t> data) {
  while (!data.empty()) {
    const ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data = data.subspan(static_cast<size_t>(n));
  }
  return true;
}

}  // namespace

uint16_t BlockAddress::panelAddress() const {
  return static_cast<uint16_t>(page * 256 + (half == 1 ? 128 : 0));
}

std::optional<size_t> spaceOffset(uint8_t memoryType, uint8_t bank) {
  switch (memoryType) {
    case 2: return 0;
    case 3: return bank == 0 ? 0x10000 : 0x20000;
    case 4: return bank == 0 ? 0x30000 : 0x40000;
    default: return std::nullopt;
  }
}

MemoryImage::MemoryImage() : bytes_(kImageSize, 0) {}

std::optional<size_t> MemoryImage::offsetOf(uint8_t memoryType, uint8_t bank, uint16_t address,
                                            size_t length) const {
  const std::optional<size_t> space = spaceOffset(memoryType, bank);
  if (!space || address + length > kSpaceSize) return std::nullopt;
  return *space + address;
}

bool MemoryImage::read(uint8_t memoryType, uint8_t bank, uint16_t address,
                       std::span<uint8_t> data) const {
  const std::optional<size_t> offset = offsetOf(memoryType, bank, address, data.size());
  if (!offset) return false;
  std::copy_n(bytes_.begin() + static_cast<std::ptrdiff_t>(*offset), data.size(), data.begin());
  return true;
}

bool MemoryImage::write(uint8_t memoryType, uint8_t bank, uint16_t address,
                        std::span<const uint8_t> data) {
  const std::optional<size_t> offset = offsetOf(memoryType, bank, address, data.size());
  if (!offset) return false;
  std::ranges::copy(data, bytes_.begin() + static_cast<std::ptrdiff_t>(*offset));
  return true;
}

bool MemoryImage::readBlock(const BlockAddress& block, std::span<uint8_t, kBlockSize> data) const {
  return read(block.memoryType, block.bank, block.panelAddress(), data);
}

bool MemoryImage::writeBlock(const BlockAddress& block,
                             std::span<const uint8_t, kBlockSize> data) {
  return write(block.memoryType, block.bank, block.panelAddress(), data);
}

void MemoryImage::markDownloadComplete() {
  for (const Area& a : kDownloadMarkers) {
    const std::vector<uint8_t> complete(a.length, kDownloadComplete);
    write(a.memoryType, a.bank, a.address, complete);
  }
}

void MemoryImage::clearDiagnosticAreas() {
  for (const Area& a : kDiagnosticAreas) {
    const std::vector<uint8_t> zeros(a.length, 0);
    write(a.memoryType, a.bank, a.address, zeros);
  }
}

std::optional<std::string> MemoryImage::load(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return systemError("cannot open memory file", path);
  // One byte more than an image, so that a longer file shows itself.
  std::vector<uint8_t> loaded(kImageSize + 1);
  size_t total = 0;
  while (total < loaded.size()) {
    const ssize_t n = ::read(fd, loaded.data() + total, loaded.size() - total);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const std::string error = systemError("cannot read memory file", path);
      ::close(fd);
      return error;
    }
    if (n == 0) break;
    total += static_cast<size_t>(n);
  }
  ::close(fd);
  if (total != kImageSize) {
    return "memory file " + path + " is not a memory image: it must hold exactly " +
           std::to_string(kImageSize) + " bytes";
  }
  loaded.resize(kImageSize);
  bytes_ = std::move(loaded);
  return std::nullopt;
}

std::optional<std::string> MemoryImage::save(const std::string& path) const {
  // Written beside the target and renamed over it, so a reader never sees half an image.
  std::string temporary = path + ".XXXXXX";
  const int fd = ::mkstemp(temporary.data());
  if (fd < 0) return systemError("cannot create a temporary file for", path);
  std::optional<std::string> error;
  if (!writeAll(fd, bytes_) || ::fsync(fd) != 0) error = systemError("cannot write", temporary);
  if (::close(fd) != 0 && !error) error = systemError("cannot write", temporary);
  if (!error && ::rename(temporary.c_str(), path.c_str()) != 0) {
    error = systemError("cannot replace", path);
  }
  if (error) ::unlink(temporary.c_str());
  return error;
}

}  // namespace panelsim
