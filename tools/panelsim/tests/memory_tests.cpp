// The panel side: memory-block reads, downloads, the System Data they bring into the system
// reply, the final and diagnostics-reset commands, and the memory file.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>

#include "panel.h"
#include "running_panel.h"

namespace panelsim::test {
namespace {

Bytes pattern(size_t length, uint32_t seed) {
  std::mt19937 random(seed);
  Bytes bytes(length);
  for (uint8_t& b : bytes) b = static_cast<uint8_t>(random());
  return bytes;
}

class TempDir {
 public:
  TempDir() {
    std::string name = (std::filesystem::temp_directory_path() / "panelsim-XXXXXX").string();
    path_ = ::mkdtemp(name.data());
  }
  ~TempDir() { std::filesystem::remove_all(path_); }
  std::string file(const char* name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

struct SpaceCase {
  uint8_t seedType, seedBank;  // where the bytes are written
  uint8_t type, bank;          // what the master asks for
  uint16_t address;
};

TEST(MemoryRead, ARangeComesBackAsARunOfBlocksOnePerPoll) {
  const SpaceCase cases[] = {
      {3, 0, 3, 0, 0x7B00},
      {3, 1, 3, 1, 0x2000},
      {4, 0, 4, 0, 0xFF00},  // the last page of a space
      {4, 1, 4, 7, 0x1200},  // every bank but 0 is the second space
      {2, 0, 2, 1, 0x0100},  // memory type 2 has one space whatever the bank
  };
  for (const SpaceCase& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.type) << "/" << int(c.bank) << " " << c.address);
    RunningPanel panel;
    ASSERT_TRUE(panel.ready()) << panel.error;
    const Bytes seeded = pattern(256, c.address);
    ASSERT_TRUE(panel.simulator.writeMemory(c.seedType, c.seedBank, c.address, seeded));

    const uint8_t page = static_cast<uint8_t>(c.address >> 8);
    EXPECT_EQ(panel.master->exchange(withSum({0x40, 0x33, c.type, c.bank, page, 0, page, 1}), 3),
              kAck);
    for (uint8_t half : {0, 1}) {
      const Bytes reply = panel.master->poll(kBlockReplyLength);
      ASSERT_EQ(reply.size(), kBlockReplyLength);
      EXPECT_EQ(Bytes(reply.begin(), reply.begin() + 6),
                (Bytes{0x40, 0x34, c.type, c.bank, page, half}));
      EXPECT_EQ(Bytes(reply.begin() + 6, reply.begin() + 134),
                Bytes(seeded.begin() + half * 128, seeded.begin() + half * 128 + 128));
      EXPECT_EQ(withSum(Bytes(reply.begin(), reply.end() - 1)), reply);
    }
    EXPECT_EQ(panel.master->poll(3), kAck);
  }
}

TEST(MemoryRead, ANewRequestReplacesTheRunAndTheEndRequestStopsIt) {
  RunningPanel panel;
  ASSERT_TRUE(panel.ready()) << panel.error;
  EXPECT_EQ(panel.master->exchange(withSum({0x40, 0x33, 3, 0, 0x10, 0, 0x13, 1}), 3), kAck);
  EXPECT_EQ(panel.master->poll(kBlockReplyLength)[4], 0x10);
  // Asked again from a later block: the run starts there.
  EXPECT_EQ(panel.master->exchange(withSum({0x40, 0x33, 3, 0, 0x12, 1, 0x13, 1}), 3), kAck);
  const Bytes again = panel.master->poll(kBlockReplyLength);
  EXPECT_EQ(again[4], 0x12);
  EXPECT_EQ(again[5], 1);
  // 4, 0, 0, 0, 0, 0 ends an aborted reading.
  EXPECT_EQ(panel.master->exchange(withSum({0x40, 0x33, 4, 0, 0, 0, 0, 0}), 3), kAck);
  EXPECT_EQ(panel.master->poll(3), kAck);
}

TEST(MemoryRead, RequestsForNoMemoryServeNothing) {
  RunningPanel panel;
  ASSERT_TRUE(panel.ready()) << panel.error;
  const Bytes requests[] = {
      withSum({0x40, 0x33, 5, 0, 0x00, 0, 0x01, 1}),  // no memory type 5
      withSum({0x40, 0x33, 3, 0, 0x20, 1, 0x20, 0}),  // ends before it starts
  };
  for (const Bytes& request : requests) {
    EXPECT_EQ(panel.master->exchange(request, 3), kAck);
    EXPECT_EQ(panel.master->poll(3), kAck);
  }
}

TEST(Download, ChangesExactlyTheBytesOfTheBlocksSent) {
  TempDir dir;
  MemoryImage seeded;
  const Bytes all = pattern(kImageSize, 1);
  for (uint8_t type : {2, 3, 4}) {
    for (uint8_t bank : {0, 1}) {
      const size_t base = *spaceOffset(type, bank);
      seeded.write(type, bank, 0, std::span(all).subspan(base, kSpaceSize));
    }
  }
  ASSERT_EQ(seeded.save(dir.file("seed.bin")), std::nullopt);

  Config config = quickConfig();
  config.memoryFile = dir.file("seed.bin");
  RunningPanel panel(config);
  ASSERT_TRUE(panel.ready()) << panel.error;
  ASSERT_TRUE(std::ranges::equal(panel.simulator.memory().bytes(), all));

  const Bytes first = pattern(128, 2);
  const Bytes second = pattern(128, 3);
  EXPECT_EQ(panel.master->exchange(blockMessage(3, 1, 0x20, 1, first), 3), kAck);
  EXPECT_EQ(panel.master->exchange(blockMessage(4, 0, 0x83, 0, second), 3), kAck);

  const MemoryImage after = panel.simulator.memory();
  Bytes expected = all;
  std::ranges::copy(first, expected.begin() + 0x20000 + 0x2080);
  std::ranges::copy(second, expected.begin() + 0x30000 + 0x8300);
  EXPECT_TRUE(std::ranges::equal(after.bytes(), expected));
}

TEST(Download, ABlockForNoMemoryIsAcknowledgedButNotStored) {
  RunningPanel panel;
  ASSERT_TRUE(panel.ready()) << panel.error;
  EXPECT_EQ(panel.master->exchange(blockMessage(5, 0, 0x00, 0, pattern(128, 4)), 3), kAck);
  EXPECT_TRUE(std::ranges::all_of(panel.simulator.memory().bytes(), [](uint8_t b) { return b == 0; }));
}

// One byte a download writes in memory 3/0, and what the system reply carries for it.
struct SystemField {
  const char* what;
  uint16_t address;
  uint8_t stored;
  size_t payload;  // offset after 40 52
  uint8_t replied;
};

// A ten-loop panel with loops 1, 2, 5, 9 and 10 installed; no QB board; improved diagnostics.
const SystemRecord kInstalled{7, Layout::TenLoop, 0x0313, false, true, "CONFIGURED", 0x0205, 0x0312};

constexpr SystemField kSystemFields[] = {
    {"loops 1-8: the hardware's", 0x7B00, 0xFF, 42, 0x13},
    {"loops 9-10 and layout: the hardware's", 0x7B01, 0xFF, 43, 0x03 | 0x04},
    {"style-6 loops 1-8", 0x7B02, 0x21, 44, 0x21},
    {"last local-mode limit", 0x7B08, 0x22, 50, 0x22},
    {"not System Data", 0x7B09, 0x23, 51, 0x00},
    {"first timer", 0x7B13, 0x24, 61, 0x24},
    {"zone boundary", 0x7B17, 0x25, 65, 0x25},
    {"first flags", 0x7D00, 0x26, 66, 0x26},
    {"board flags: the QB bit the hardware's", 0x7D03, 0xFF, 69, 0xDF},
    {"node: the hardware's", 0x7D04, 0x99, 70, 7},
    {"verification count", 0x7D16, 0x27, 88, 0x27},
    {"detector modes 1-8, installed loops only", 0x7D17, 0x3D, 89, 0x11},
    {"module modes 1-8", 0x7D19, 0x33, 90, 0x13},
    {"detector modes 9-10, installed loops only", 0x7D18, 0x05, 91, 0x01},
    {"module modes 9-10", 0x7D1A, 0x02, 92, 0x02},
    {"single flags", 0x7D1C, 0x28, 94, 0x28},
    {"not System Data either", 0x7D1D, 0x29, 95, 0x00},
    {"diagnostics pattern: the hardware's", 0x7D29, 0x55, 107, 0xDD},
};
constexpr uint8_t kSystemPages[] = {0x7C, 0x7B, 0x7D};

// The block a download sends for one System Data page: the fields above, the job name, and
// filler elsewhere (the battery value at 0x7C06 included).
Bytes systemBlock(uint8_t page) {
  Bytes block(128, 0xEE);
  for (const SystemField& f : kSystemFields) {
    if (f.address >> 8 == page) block[f.address & 0xFF] = f.stored;
  }
  if (page == 0x7C) {
    const std::string job = "DOWNLOADED" + std::string(30, ' ');
    std::ranges::copy(job, block.begin() + 0x07);
  }
  return block;
}

Bytes systemReplyOf(Panel& panel) {
  EXPECT_EQ(panel.answer(kSystemRequest, 0), kAck);
  return panel.answer(kPollFrame, 0).value_or(Bytes{});
}

// A panel answers with the System Data it holds once a download has stored it there; until a
// block of it is stored, that block's fields are the configured record's. What the hardware
// is stays the record's whatever memory says.
TEST(Download, TheSystemReplyCarriesTheSystemDataStoredAndTheHardwaresOwnFacts) {
  Panel panel(kInstalled, {}, {});
  const Bytes configured = appendChecksum(systemReplyMessage(kInstalled));
  // Memory that already held the bytes, and blocks beside the System Data, change nothing.
  for (const uint8_t page : kSystemPages) {
    ASSERT_TRUE(panel.memory().write(3, 0, static_cast<uint16_t>(page << 8), systemBlock(page)));
    EXPECT_EQ(panel.answer(blockMessage(3, 0, page, 1, systemBlock(page)), 0), kAck);
    EXPECT_EQ(panel.answer(blockMessage(3, 1, page, 0, systemBlock(page)), 0), kAck);
  }
  EXPECT_EQ(systemReplyOf(panel), configured);

  std::set<uint8_t> stored;
  for (const uint8_t page : kSystemPages) {
    SCOPED_TRACE(testing::Message() << "stored up to page " << std::hex << int(page));
    EXPECT_EQ(panel.answer(blockMessage(3, 0, page, 0, systemBlock(page)), 0), kAck);
    stored.insert(page);
    const Bytes reply = systemReplyOf(panel);
    ASSERT_EQ(reply.size(), kSystemReplyLength);
    EXPECT_TRUE(checksumHolds(reply));
    const uint8_t* payload = reply.data() + 2;
    const std::string job(payload + 2, payload + 42);
    EXPECT_EQ(job, (stored.contains(0x7C) ? "DOWNLOADED" : "CONFIGURED") + std::string(30, ' '));
    for (const SystemField& f : kSystemFields) {
      const bool fromMemory = stored.contains(static_cast<uint8_t>(f.address >> 8));
      EXPECT_EQ(payload[f.payload], fromMemory ? f.replied : configured[2 + f.payload]) << f.what;
    }
  }
}

struct Marker {
  uint8_t type;
  uint16_t address;
  uint8_t incomplete;
};
constexpr Marker kMarkers[] = {{2, 0x010C, 0xEE}, {3, 0x7B1D, 0xEE}, {2, 0x0180, 0xFE}, {3, 0x7B80, 0xFE}};

TEST(SystemCommand, TheFinalCommandMarksTheDownloadCompleteAndSavesTheMemory) {
  TempDir dir;
  Config config = quickConfig();
  config.saveFile = dir.file("saved.bin");
  RunningPanel panel(config);
  ASSERT_TRUE(panel.ready()) << panel.error;
  for (const Marker& m : kMarkers) {
    ASSERT_TRUE(panel.simulator.writeMemory(m.type, 0, m.address, Bytes{m.incomplete}));
  }
  ASSERT_TRUE(panel.simulator.writeMemory(3, 0, 0x7B1C, Bytes{0x11}));

  EXPECT_EQ(panel.master->exchange(withSum({0x40, 0x61, 0x01}), 3), kAck);
  for (const Marker& m : kMarkers) {
    EXPECT_EQ(panel.simulator.readMemory(m.type, 0, m.address, 1), Bytes{0xEF}) << m.address;
  }
  EXPECT_EQ(panel.simulator.readMemory(3, 0, 0x7B1C, 1), Bytes{0x11});

  // The file is written while the panel goes on serving.
  MemoryImage saved;
  ASSERT_EQ(saved.load(dir.file("saved.bin")), std::nullopt);
  EXPECT_TRUE(std::ranges::equal(saved.bytes(), panel.simulator.memory().bytes()));
  EXPECT_TRUE(panel.simulator.running());
}

TEST(SystemCommand, TheDiagnosticsResetClearsTheDiagnosticAreasOnly) {
  RunningPanel panel;
  ASSERT_TRUE(panel.ready()) << panel.error;
  struct Area {
    uint8_t type;
    uint16_t address;
    size_t length;
  };
  const Area areas[] = {{2, 0x0200, 0x100}, {3, 0x8200, 0x500}, {4, 0x7800, 0x100}};
  for (const Area& a : areas) {
    // One byte on either side of each area must stay.
    ASSERT_TRUE(panel.simulator.writeMemory(a.type, 0, a.address - 1, Bytes(a.length + 2, 0xA5)));
  }
  EXPECT_EQ(panel.master->exchange(withSum({0x40, 0x61, 0x02}), 3), kAck);
  for (const Area& a : areas) {
    Bytes expected(a.length + 2, 0);
    expected.front() = expected.back() = 0xA5;
    EXPECT_EQ(panel.simulator.readMemory(a.type, 0, a.address - 1, a.length + 2), expected);
  }
}

TEST(MemoryFile, OnlyAWholeImageIsAccepted) {
  TempDir dir;
  const std::string shortFile = dir.file("short.bin");
  std::ofstream(shortFile) << "not an image";

  MemoryImage image;
  image.write(3, 0, 0, Bytes{1, 2, 3});
  const std::optional<std::string> error = image.load(shortFile);
  ASSERT_TRUE(error);
  EXPECT_NE(error->find("exactly 327680 bytes"), std::string::npos);
  EXPECT_EQ(image.bytes()[0x10000], 1);  // a failed load changes nothing
  EXPECT_TRUE(image.load(dir.file("missing.bin")));

  Config config = quickConfig();
  config.memoryFile = shortFile;
  PanelSimulator simulator(config);
  EXPECT_NE(simulator.start().find("short.bin"), std::string::npos);
  EXPECT_FALSE(simulator.running());
}

TEST(MemoryImage, AccessStaysInsideOneMemorySpace) {
  MemoryImage image;
  EXPECT_TRUE(image.write(4, 0, 0xFFFF, Bytes{7}));
  EXPECT_FALSE(image.write(4, 0, 0xFFFF, Bytes{7, 8}));  // would run into the next space
  EXPECT_FALSE(image.write(1, 0, 0, Bytes{7}));
  Bytes out(2);
  EXPECT_FALSE(image.read(3, 1, 0xFFFF, out));
  EXPECT_EQ(image.bytes()[0x3FFFF], 7);
  EXPECT_EQ(image.bytes()[0x40000], 0);
}

}  // namespace
}  // namespace panelsim::test
