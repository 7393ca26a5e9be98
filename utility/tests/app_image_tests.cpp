#include <gtest/gtest.h>
#include <unistd.h>
#include <zlib.h>

#include <prolarch/utility/app_image.h>

#include <filesystem>
#include <fstream>
#include <numeric>
#include <random>

#include "debug_capture.h"
#include "hex_file.h"

// Blocks compare and print by value (found by argument-dependent lookup, so not in the
// anonymous namespace).
bool operator==(const WRITE_BLOCK_IMAGE_PTR& a, const WRITE_BLOCK_IMAGE_PTR& b) {
  return a.startAddress == b.startAddress && a.byteCount == b.byteCount;
}
std::ostream& operator<<(std::ostream& out, const WRITE_BLOCK_IMAGE_PTR& b) {
  return out << "{0x" << std::hex << b.startAddress << ", " << std::dec << int(b.byteCount) << "}";
}

namespace {
namespace fs = std::filesystem;

struct LoadResult {
  XLDR_ERR result;
  uint32_t base;
  uint32_t index;
  uint32_t state;
  std::vector<WRITE_BLOCK_IMAGE_PTR> blocks;
  SOFTWARE_VERSION_DATA versions;
  std::vector<std::string> lines;
};

class AppImage : public testing::Test {
protected:
  AppImage() : folder_(fs::temp_directory_path() / ("app_image_" + std::to_string(::getpid()))) {
    fs::create_directories(folder_);
  }
  ~AppImage() override { fs::remove_all(folder_); }

  std::string Write(const std::string& content, const std::string& name = "image.hex") {
    const fs::path path = folder_ / name;
    std::ofstream(path, std::ios::binary) << content;
    return path.string();
  }

  using Loader = decltype(&LoadAppImageIntelHex32);
  LoadResult Load(const std::string& path, int32_t family, uint32_t flags, uint32_t capacity = 1000,
                  Loader loader = LoadAppImageIntelHex32) {
    DebugCapture capture;
    LoadResult r{};
    r.blocks.resize(capacity + 1);
    const WRITE_BLOCK_IMAGE_PTR untouched{0xDEADBEEF, 0xEE};
    r.blocks[capacity] = untouched;
    r.result = loader(path.c_str(), static_cast<NODE_FAMILY>(family), 7, flags, image.data(), r.blocks.data(), capacity,
                      r.base, r.index, r.state, &r.versions);
    EXPECT_EQ(r.blocks[capacity], untouched) << "wrote past the block list";
    const uint32_t count = loader == LoadAppImageBin ? r.index : r.index + 1;
    r.blocks.resize(r.result == XLDR_SUCCESS ? std::min(count, capacity) : 0);
    r.lines = capture.lines;
    return r;
  }
  LoadResult LoadHex(const std::string& text, int32_t family, uint32_t flags, uint32_t capacity = 1000) {
    return Load(Write(text), family, flags, capacity);
  }

  std::vector<uint8_t> image = std::vector<uint8_t>(APP_IMAGE_SIZE);

private:
  fs::path folder_;
};

std::vector<uint8_t> Counting(size_t length, uint8_t from = 0) {
  std::vector<uint8_t> bytes(length);
  std::iota(bytes.begin(), bytes.end(), from);
  return bytes;
}

constexpr int32_t kNoChecksFamily = 12;  // a family whose images carry no header to check

TEST_F(AppImage, ContiguousRecordsFillFullBlocks) {
  const auto bytes = Counting(1024);
  const auto r = LoadHex(HexImage({{0, bytes}}), kNoChecksFamily, 0);
  ASSERT_EQ(r.result, XLDR_SUCCESS);
  EXPECT_EQ(r.base, 0u);
  EXPECT_EQ(r.index, 5u);
  EXPECT_EQ(r.state, 0u);
  EXPECT_EQ(r.blocks, (std::vector<WRITE_BLOCK_IMAGE_PTR>{{0, 197}, {197, 197}, {394, 197}, {591, 197}, {788, 197},
                                                          {985, 39}}));
  EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), image.begin()));
  EXPECT_EQ(image[1024], 0xFF);
  EXPECT_EQ(r.lines, std::vector<std::string>{"XLDR IMAGE INFO: LoAddr=0, HiAddr=1023."});
}

TEST_F(AppImage, GapsAndAddressRecordsStartNewBlocks) {
  const std::string text = HexLine(0, 0x0000, Counting(16)) + HexLine(0, 0x0100, Counting(16)) +
                           HexLine(0, 0x0110, Counting(8)) + HexLine(0, 0x0118, {}) +  // empty record: no break
                           HexLine(0, 0x0118, Counting(8)) +
                           HexLine(4, 0, {0x00, 0x01}) + HexLine(0, 0x0000, Counting(4, 0xA0)) +
                           HexLine(2, 0, {0x10, 0x00}) + HexLine(0, 0x0004, Counting(4, 0xB0)) +  // 0x10000 + 0x10000 + 4
                           kHexEnd;
  const auto r = LoadHex(text, kNoChecksFamily, 0);
  ASSERT_EQ(r.result, XLDR_SUCCESS);
  EXPECT_EQ(r.blocks,
            (std::vector<WRITE_BLOCK_IMAGE_PTR>{{0, 16}, {0x100, 32}, {0x10000, 4}, {0x20004, 4}}));
  EXPECT_EQ(image[0x10000], 0xA0);
  EXPECT_EQ(image[0x20004], 0xB0);
  EXPECT_EQ(r.state, 0u);
}

TEST_F(AppImage, OneBlockOrNoneGiveTheNoBlockState) {
  auto r = LoadHex(HexImage({{0x40, Counting(10)}}), kNoChecksFamily, 0);
  EXPECT_EQ(r.result, XLDR_SUCCESS);
  EXPECT_EQ(r.index, 0u);
  EXPECT_EQ(r.state, APP_IMAGE_NO_BLOCK);
  r = LoadHex(kHexEnd, kNoChecksFamily, 0);
  EXPECT_EQ(r.result, XLDR_SUCCESS);
  EXPECT_EQ(r.index, APP_IMAGE_NO_BLOCK);
}

TEST_F(AppImage, ByteBelowTheBaseIsOutOfBounds) {
  const auto r = LoadHex(HexImage({{0x100, Counting(4)}}), 15, 0);  // family 15 loads at 0xE60000
  EXPECT_EQ(r.result, XLDR_FAILURE);
  EXPECT_EQ(r.base, 0xE60000u);
  EXPECT_EQ(r.index, 0u);
  EXPECT_EQ(r.state, APP_IMAGE_NO_BLOCK);
  EXPECT_EQ(r.lines, (std::vector<std::string>{"N7 OUT OF BOUNDS: Loaded app image byte to 0x100.",
                                               "XLDR IMAGE INFO: LoAddr=256, HiAddr=256."}));
  const auto above = LoadHex(HexImage({{0x400000 - 2, Counting(4)}}), kNoChecksFamily, 0);
  EXPECT_EQ(above.result, XLDR_FAILURE);
  EXPECT_EQ(above.lines.front(), "N7 OUT OF BOUNDS: Loaded app image byte to 0x400000.");
}

TEST_F(AppImage, BadFilesFailTheLoad) {
  const std::string good = HexLine(0, 0, Counting(16));
  std::string damaged = good;
  damaged[damaged.size() - 2] = damaged[damaged.size() - 2] == '0' ? '1' : '0';  // checksum digit
  std::string flipped = good;
  flipped[12] = flipped[12] == 'A' ? 'B' : 'A';  // a data digit, checksum left as it was
  const struct {
    const char* name;
    std::string text;
  } cases[] = {
      {"no end-of-file record", good},
      {"damaged record checksum", damaged + kHexEnd},
      {"damaged data byte", flipped + kHexEnd},
      {"no colon", good.substr(1) + kHexEnd},
      {"not hexadecimal", ":10000000ZZ" + good.substr(11) + kHexEnd},
      {"shorter than its count", HexLine(0, 0, Counting(16)).replace(1, 2, "11") + kHexEnd},
      {"odd number of digits", ":0000001FF\n" + kHexEnd},
      {"too short for a record", ":0000\n" + kHexEnd},
      {"segment record of one byte", HexLine(2, 0, {0x10}) + kHexEnd},
      {"line longer than the reader takes", HexLine(0, 0, Counting(120)) + kHexEnd},
      {"empty file", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto r = LoadHex(c.text, kNoChecksFamily, 0);
    EXPECT_EQ(r.result, XLDR_FAILURE);
    EXPECT_EQ(r.index, 0u);
    EXPECT_EQ(r.state, APP_IMAGE_NO_BLOCK);
  }
  // The longest line the reader takes, with a Windows line end.
  std::string longest = HexLine(0, 0, Counting(119));
  ASSERT_EQ(longest.size(), HEX_MAX_LINE_LENGTH + 1);
  longest.insert(longest.size() - 1, "\r");
  EXPECT_EQ(LoadHex(longest + kHexEnd, kNoChecksFamily, 0).result, XLDR_SUCCESS);
}

TEST_F(AppImage, MissingFileAndUnsuitedFlagsFail) {
  const auto missing = Load("/nonexistent/image.hex", kNoChecksFamily, 0);
  EXPECT_EQ(missing.result, XLDR_FAILURE);
  EXPECT_EQ(missing.state, APP_IMAGE_NO_BLOCK);

  const std::string text = HexImage({{0x10000, Counting(4)}});
  const auto base64k = LoadHex(text, 10, APP_IMAGE_BASE_64K | APP_IMAGE_FAMILY_10_BOOT);
  EXPECT_EQ(base64k.base, 0x10000u);
  EXPECT_EQ(image[0], 0x00);  // address 0x10000 at offset 0
  const auto otherFamily = LoadHex(text, 4, APP_IMAGE_BASE_64K);
  EXPECT_EQ(otherFamily.result, XLDR_FAILURE);
  EXPECT_TRUE(otherFamily.lines.empty()) << "fails before it reads anything";
}

TEST_F(AppImage, FullBlockListFailsTheLoad) {
  const std::string text = HexLine(0, 0x000, Counting(4)) + HexLine(0, 0x100, Counting(4)) +
                           HexLine(0, 0x200, Counting(4)) + kHexEnd;
  EXPECT_EQ(LoadHex(text, kNoChecksFamily, 0, 3).result, XLDR_SUCCESS);
  const auto r = LoadHex(text, kNoChecksFamily, 0, 2);
  EXPECT_EQ(r.result, XLDR_FAILURE);
  EXPECT_EQ(r.lines.front(), "N7 OUT OF BLOCKS: App image needs more than 2 write blocks.");
  // The CRC stamp needs a block of its own.
  EXPECT_EQ(LoadHex(text, kNoChecksFamily, APP_IMAGE_CRC_STAMP, 3).result, XLDR_FAILURE);
  EXPECT_EQ(LoadHex(text, kNoChecksFamily, APP_IMAGE_CRC_STAMP, 4).result, XLDR_SUCCESS);
}

TEST_F(AppImage, CrcStampMatchesReferenceCrc32) {
  std::mt19937 random(7);
  std::vector<uint8_t> bytes(5000);
  for (auto& b : bytes) b = static_cast<uint8_t>(random());
  const auto r = LoadHex(HexImage({{0x100, bytes}, {0x1FFE1, {3, 7, 12}}}), 4, APP_IMAGE_CRC_STAMP);
  ASSERT_EQ(r.result, XLDR_SUCCESS);
  EXPECT_EQ(r.blocks.back(), (WRITE_BLOCK_IMAGE_PTR{0x1FFFC, 4}));
  const uint32_t reference = static_cast<uint32_t>(crc32(0L, image.data(), 0x1FFFC));
  EXPECT_EQ(image[0x1FFFC], reference >> 24);
  EXPECT_EQ(image[0x1FFFD], (reference >> 16) & 0xFF);
  EXPECT_EQ(image[0x1FFFE], (reference >> 8) & 0xFF);
  EXPECT_EQ(image[0x1FFFF], reference & 0xFF);
  const auto& slot = r.versions.slot[3];
  EXPECT_EQ(slot.present, 1);
  EXPECT_EQ((std::vector<int32_t>{slot.major, slot.minor, slot.build}), (std::vector<int32_t>{3, 7, 12}));
  EXPECT_STREQ(slot.text, "3.7 B12");
}

// The version and header checks, one image each.
TEST_F(AppImage, VersionAndImageChecks) {
  const std::vector<uint8_t> version = {2, 15, 9};
  const std::vector<uint8_t> pointerTo20000 = {0x00, 0x02, 0x00, 0x00};
  const std::vector<uint8_t> badPointer = {0xFF, 0xFF, 0xFF, 0xF0};
  const struct {
    const char* name;
    int32_t family;
    uint32_t flags;
    std::map<uint32_t, std::vector<uint8_t>> content;
    bool suits;
    int slot;  // 0: no version stored
    std::vector<std::string> lines;
  } cases[] = {
      {"boot header", 10, APP_IMAGE_FAMILY_10_BOOT, {{0x7FF0, {3, 0x40, 0}}, {0x7FF3, version}}, true, 1, {}},
      {"boot header of the wrong kind", 10, APP_IMAGE_FAMILY_10_BOOT, {{0x7FF0, {2, 0x40, 0}}, {0x7FF3, version}},
       false, 1, {}},
      {"boot image of another family", 9, APP_IMAGE_FAMILY_10_BOOT, {{0xEFF3, version}}, false, 1, {}},
      {"boot image without boot header", 10, APP_IMAGE_FAMILY_10_BOOT, {{0xEFF3, version}}, true, 1, {}},
      {"header at 0x10004", 6, APP_IMAGE_HEADER_10004, {{0x10004, {1, 0xA0, 0}}, {0x10007, version}}, true, 3, {}},
      {"mark A1 in family 11", 11, APP_IMAGE_HEADER_10004, {{0x10004, {4, 0xA1, 0}}, {0x10007, version}}, true, 3, {}},
      {"mark A1 in family 6", 6, APP_IMAGE_HEADER_10004, {{0x10004, {4, 0xA1, 0}}, {0x10007, version}}, false, 3, {}},
      {"image type 2", 6, APP_IMAGE_HEADER_10004, {{0x10004, {2, 0xA0, 0}}, {0x10007, version}}, false, 3, {}},
      {"header 80 with pointer", 9, APP_IMAGE_HEADER_10004_80,
       {{0x10004, {3, 0x80}}, {0xEFEC, pointerTo20000}, {0x20007, version}}, true, 5, {}},
      {"pointer outside the image", 9, APP_IMAGE_HEADER_10004_80, {{0x10004, {3, 0x80}}, {0xEFEC, badPointer}},
       false, 0, {}},
      {"family 4", 4, 0, {{0xEFEC, pointerTo20000}, {0xEFF0, {1, 32}}, {0x20007, version}}, true, 2, {}},
      {"family 4 with bad pointer", 4, 0, {{0xEFEC, badPointer}, {0xEFF0, {1, 32}}}, false, 0, {}},
      {"family 4, other node type", 4, 0, {{0xEFEC, pointerTo20000}, {0xEFF0, {1, 33}}, {0x20007, version}}, false, 2,
       {"XLDR ERR: HexApp nodeType=33 incorrect."}},
      {"family 11", 11, 0, {{0xEFEC, pointerTo20000}, {0xEFF0, {3, 39}}, {0x20007, version}}, true, 2, {}},
      {"family 7", 7, 0, {{0xEFF0, {4, 41}}, {0x10007, version}}, true, 2, {}},
      {"family 7, other node type", 7, 0, {{0xEFF0, {4, 32}}, {0x10007, version}}, false, 2,
       {"XLDR ERR: HexApp nodeType=32 incorrect."}},
      {"family 10 with header", 10, 0, {{0x60004, {1, 0x40}}, {0x60007, version}}, true, 2, {}},
      {"family 15", 15, 0, {{0xE60004, {1, 0x70}}, {0xE60007, version}}, true, 2, {}},
      {"family 15, wrong mark", 15, 0, {{0xE60004, {1, 0x71}}, {0xE60007, version}}, false, 2, {}},
      {"family without header", kNoChecksFamily, 0, {{0x7, version}}, true, 0, {}},
      {"signed header", 9, APP_IMAGE_SIGNED_HEADER, {{0x4, {0xDB, 0x6D, 0x27}}, {0x7, version}}, true, 7, {}},
      {"signature damaged", 9, APP_IMAGE_SIGNED_HEADER, {{0x4, {0xDB, 0x6D, 0x28}}, {0x7, version}}, false, 7, {}},
      {"high base", 9, APP_IMAGE_HIGH_BASE, {{0xE60004, {3, 0x72}}, {0xE60007, version}}, true, 6, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto r = LoadHex(HexImage(c.content), c.family, c.flags);
    EXPECT_EQ(r.result, c.suits ? XLDR_SUCCESS : XLDR_FAILURE);
    r.lines.pop_back();  // the image summary
    EXPECT_EQ(r.lines, c.lines);
    for (int slot = 1; slot <= SOFTWARE_VERSION_DATA::kSlots; ++slot) {
      const auto& element = r.versions.slot[slot - 1];
      EXPECT_EQ(element.present, slot == c.slot ? 1 : 0) << "slot " << slot;
      if (slot != c.slot) continue;
      EXPECT_EQ((std::vector<int32_t>{element.major, element.minor, element.build}), (std::vector<int32_t>{2, 15, 9}));
      EXPECT_STREQ(element.text, "2.15 B9");
    }
  }
}

TEST_F(AppImage, OlderFamily10VersionAndUnknownVersionText) {
  auto r = LoadHex(HexImage({{0x301EB, {7}}, {0x301F8, {0, 0, 0x01, 0x31}}}), 10, 0);  // 305: 3.05
  ASSERT_EQ(r.result, XLDR_SUCCESS);
  EXPECT_EQ((std::vector<int32_t>{r.versions.slot[1].major, r.versions.slot[1].minor, r.versions.slot[1].build}),
            (std::vector<int32_t>{3, 5, 7}));
  r = LoadHex(HexImage({{0xE60004, {1, 0x70, 0, 255, 255, 1}}}), 15, 0);
  ASSERT_EQ(r.result, XLDR_SUCCESS);
  EXPECT_STREQ(r.versions.slot[1].text, "Unknown");
}

// What a stock tool chain writes: segment or linear address records, start address
// records (03, 05) that an image ignores, and Windows line ends.
TEST_F(AppImage, ReadsWhatObjcopyWrites) {
  std::mt19937 random(11);
  std::vector<uint8_t> blob(700);
  for (auto& b : blob) b = static_cast<uint8_t>(random());
  std::ofstream(Write("", "blob.bin"), std::ios::binary).write(reinterpret_cast<const char*>(blob.data()), blob.size());
  for (const uint32_t address : {0x1FF00u, 0x123400u}) {
    SCOPED_TRACE(address);
    const std::string hex = Write("", "blob.hex");
    const std::string command = std::string(OBJCOPY) + " -I binary -O ihex --change-addresses " +
                                std::to_string(address) + " " + Write(std::string(blob.begin(), blob.end()), "blob.bin") +
                                " " + hex;
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    std::ifstream in(hex);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_TRUE(text.find(address < 0x100000 ? ":04000003" : ":04000005") != std::string::npos) << text;
    const auto r = Load(hex, kNoChecksFamily, 0);
    ASSERT_EQ(r.result, XLDR_SUCCESS);
    EXPECT_TRUE(std::equal(blob.begin(), blob.end(), image.begin() + address));
    uint32_t next = address;
    for (const auto& block : r.blocks) {
      EXPECT_EQ(block.startAddress, next);
      next += block.byteCount;
    }
    EXPECT_EQ(next, address + blob.size());
  }
}

TEST_F(AppImage, BinaryImages) {
  const auto bytes = Counting(400, 1);
  auto r = Load(Write(std::string(bytes.begin(), bytes.end()), "image.bin"), 9, 0, 1000, LoadAppImageBin);
  ASSERT_EQ(r.result, XLDR_SUCCESS);
  EXPECT_EQ(r.index, 3u);  // the number of blocks
  EXPECT_EQ(r.state, 0u);
  EXPECT_EQ(r.blocks, (std::vector<WRITE_BLOCK_IMAGE_PTR>{{0, 190}, {190, 190}, {380, 20}}));
  EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), image.begin()));
  EXPECT_EQ(image[400], 0xFF);
  EXPECT_STREQ(r.versions.slot[1].text, "8.9 B10");

  r = Load(Write(std::string(380, 'x'), "exact.bin"), 14, 0, 1000, LoadAppImageBin);
  EXPECT_EQ(r.result, XLDR_SUCCESS);
  EXPECT_EQ(r.index, 2u);

  r = Load(Write("", "empty.bin"), 14, 0, 1000, LoadAppImageBin);
  EXPECT_EQ(r.result, XLDR_SUCCESS);
  EXPECT_EQ(r.index, 0u);
  EXPECT_EQ(r.state, APP_IMAGE_NO_BLOCK);

  EXPECT_EQ(Load(Write("abc", "other.bin"), 4, 0, 1000, LoadAppImageBin).result, XLDR_FAILURE);
  EXPECT_EQ(Load(Write(std::string(400, 'x'), "full.bin"), 9, 0, 2, LoadAppImageBin).result, XLDR_FAILURE);
  const auto tooLarge = Load(Write(std::string(APP_IMAGE_SIZE + 1, 'x'), "large.bin"), 9, 0, CPU_VERSION_BLOCK_CAPACITY,
                             LoadAppImageBin);
  EXPECT_EQ(tooLarge.result, XLDR_FAILURE);
  EXPECT_EQ(tooLarge.index, 0u);
  EXPECT_EQ(Load(Write(std::string(APP_IMAGE_SIZE, 'x'), "whole.bin"), 9, 0, CPU_VERSION_BLOCK_CAPACITY,
                 LoadAppImageBin)
                .result,
            XLDR_SUCCESS);
}

TEST_F(AppImage, CpuVersion) {
  char major = 9, minor = 9, build = 9;
  const std::string hex =
      Write(HexImage({{0xEFEC, {0, 0x02, 0, 0}}, {0xEFF0, {1, 32}}, {0x20007, {4, 2, 1}}}), "cpu.hex");
  EXPECT_EQ(GetCpuVersionFromIntelHex32(hex.c_str(), 4, 0, &major, &minor, &build), 1);
  EXPECT_EQ((std::vector<int>{major, minor, build}), (std::vector<int>{4, 2, 1}));

  const std::string bin = Write(std::string("\0\0\0\0\0\0\0\5\6\7", 10), "cpu.bin");
  EXPECT_EQ(GetCpuVersionFromIntelHex32(bin.c_str(), 9, 0, &major, &minor, &build), 1);
  EXPECT_EQ((std::vector<int>{major, minor, build}), (std::vector<int>{5, 6, 7}));

  EXPECT_EQ(GetCpuVersionFromIntelHex32("/nonexistent.hex", 4, 0, &major, &minor, &build), 0);
  EXPECT_EQ((std::vector<int>{major, minor, build}), (std::vector<int>{0, 0, 0}));
}

TEST(NodeFamily, FamilyAndPanelClassOfEveryNodeType) {
  const std::map<int32_t, std::vector<int32_t>> families = {
      {1, {2, 3, 4, 7, 8, 9}},     {2, {10, 200, 201, 202}},          {3, {1, 74, 75, 76}},
      {4, {32, 48, 160, 176}},     {5, {39, 53, 179}},                {6, {33, 49, 161, 168, 177, 184}},
      {7, {40, 54, 162, 180}},     {8, {41, 163, 169, 181, 185}},     {9, {65, 96, 97, 98}},
      {10, {64, 66, 67, 68, 69, 70}}, {11, {80, 81, 82, 83, 84, 86}}, {12, {36}},
      {14, {99}},                  {15, {112}},                       {16, {113, 114}},
      {17, {224}},                 {18, {144}},
  };
  int known = 0;
  for (int32_t type = -1; type <= 256; ++type) {
    int32_t expected = 0;
    for (const auto& [family, types] : families)
      if (std::find(types.begin(), types.end(), type) != types.end()) expected = family;
    DebugCapture capture;
    NODE_FAMILY family = static_cast<NODE_FAMILY>(99);
    PANEL_CLASSIFICATION panelClass = static_cast<PANEL_CLASSIFICATION>(7);
    EXPECT_EQ(GetNodeFamilyAndPanelClass(static_cast<KELVA_NODE>(type), &family, &panelClass), expected ? 1 : 0)
        << type;
    EXPECT_EQ(family, expected) << type;
    EXPECT_EQ(panelClass, expected == 0 ? 7 : expected == 1 ? PANEL_CLASS_FAMILY_1 : PANEL_CLASS_OTHER) << type;
    if (expected == 0) {
      EXPECT_EQ(capture.lines, std::vector<std::string>{"Unknown node type " + std::to_string(type)});
    }
    known += expected != 0;
  }
  EXPECT_EQ(known, 59);
  EXPECT_EQ(GetNodeFamilyAndPanelClass(KELVA_NODE_QX7391, nullptr, nullptr), 1);
}

TEST(NodeFamily, NodeTypeInFamily) {
  const struct {
    int32_t type, family, result;
    const char* line;
  } cases[] = {
      {80, 4, 32, nullptr}, {80, 5, 39, nullptr}, {81, 4, 48, nullptr}, {81, 5, 53, nullptr},
      {82, 4, 160, nullptr}, {83, 4, 176, nullptr}, {83, 5, 179, nullptr},
      {82, 5, 0, "ERR: NodeFamily=5 not supported by GetNodeTypeFromNodeTypeAndFamily()."},
      {84, 4, 0, "ERR: NodeFamily=4 not supported by GetNodeTypeFromNodeTypeAndFamily()."},
      {86, 5, 0, "ERR: NodeFamily=5 not supported by GetNodeTypeFromNodeTypeAndFamily()."},
      {80, 6, 0, "ERR: NodeFamily=6 not supported by GetNodeTypeFromNodeTypeAndFamily()."},
      {32, 4, 0, "ERR: NodeTypeIn=32 not supported by GetNodeTypeFromNodeTypeAndFamily()."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.type << " in " << c.family);
    DebugCapture capture;
    KELVA_NODE result = KELVA_NODE_NONE;
    EXPECT_EQ(GetNodeTypeFromNodeTypeAndFamily(static_cast<KELVA_NODE>(c.type), static_cast<NODE_FAMILY>(c.family),
                                               &result),
              c.result != 0 ? 1 : 0);
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(capture.lines, c.line ? std::vector<std::string>{c.line} : std::vector<std::string>{});
  }
}

TEST(NodeFamily, NodeArrayEntry) {
  EXPECT_EQ(BuildXldrNodeArryEntry(1, 2, 3, 4), 0x02010403u);
  EXPECT_EQ(BuildXldrNodeArrayEntry(0xFF, 0x80, 0, 0x7F), 0x80FF7F00u);
}
}  // namespace
