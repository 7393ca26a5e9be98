// The debug archive: its folder in the per-user data folder, its name from the node, the
// transfer kind and the clock, and its contents.
#include <gtest/gtest.h>

#include <prolarch/qx7391/nonvol_image.h>
#include <prolarch/utility/reg_util.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "nonvol_test_image.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kXldrKey = "SOFTWARE\\Quorvane\\XLDR-KX40_3.0";
constexpr const char* kWorkstationKey = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\CSX.exe";

SYSTEMTIME SeventhOfMarch() {
  SYSTEMTIME time;
  time.wYear = 2024;
  time.wMonth = 3;
  time.wDay = 7;
  time.wHour = 14;
  time.wMinute = 3;
  time.wSecond = 9;
  return time;
}
uint32_t FixedTicks() { return 0x00ABCDEF; }

// A store, a current folder and a per-user data folder of the test's own, and a fixed clock.
class DebugArchive : public ::testing::Test {
protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "nonvol-archive-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    const char* previous = std::getenv("PROLARCH_REGISTRY");
    previousStore_ = previous != nullptr ? previous : "";
    ::setenv("PROLARCH_REGISTRY", (folder_ / "registry.ini").c_str(), 1);
    for (const char* name : {"XDG_DATA_HOME", "HOME"}) {
      const char* value = std::getenv(name);
      previousEnvironment_.emplace_back(name, value != nullptr ? value : "");
    }
    ::setenv("XDG_DATA_HOME", (folder_ / "data").c_str(), 1);
    previousFolder_ = fs::current_path();
    fs::create_directory(folder_ / "work");
    fs::current_path(folder_ / "work");
    NONVOL_IMAGE_QX7391::SetArchiveClock(SeventhOfMarch, FixedTicks);
    image_->InitNonvolImage(5, KELVA_NODE_QX7391);
    image_->SetByte(4, 1, 0xFFFF, 0x5A);  // the image's last byte
  }
  void TearDown() override {
    NONVOL_IMAGE_QX7391::SetArchiveClock(nullptr, nullptr);
    fs::current_path(previousFolder_);
    ::setenv("PROLARCH_REGISTRY", previousStore_.c_str(), 1);
    for (const auto& [name, value] : previousEnvironment_) ::setenv(name.c_str(), value.c_str(), 1);
    fs::remove_all(folder_);
  }
  static void SetPath(const char* key, const char* name, const std::string& value) {
    ASSERT_EQ(REG_UTIL::SetRegistryStringValue(key, name, value.c_str(), static_cast<uint32_t>(value.size() + 1)), 0);
  }
  std::vector<uint8_t> Contents(const std::string& path) const {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  fs::path folder_;
  fs::path previousFolder_;
  std::string previousStore_;
  std::vector<std::pair<std::string, std::string>> previousEnvironment_;
  std::unique_ptr<TestImage> image_ = std::make_unique<TestImage>();
};

// The program folders are not the user's to write in: the archive goes to the per-user data
// folder whichever program folder the call names.
TEST_F(DebugArchive, NamedByNodeDirectionAndTimeInThePerUserDataFolder) {
  const std::string install = (folder_ / "xldr").string();
  SetPath(kXldrKey, "InstallPath", install);
  SetPath(kWorkstationKey, "Path", install);
  for (int32_t installFolder : {1, 0}) {
    const char* path = image_->SaveXldrImageBufferToDebugArchive(installFolder, 4, 0);
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(std::string(path), (folder_ / "data").string() + "/prolarch/Debug Archives/N005_DN_0307_140309_00ABCDEF.Bin");
    std::vector<uint8_t> contents = Contents(path);
    ASSERT_EQ(contents.size(), NONVOL_IMAGE_QX7391::kImageSize);
    EXPECT_TRUE(std::equal(contents.begin(), contents.end(), image_->Bytes().begin()));
  }
  EXPECT_FALSE(fs::exists(install));
  EXPECT_FALSE(fs::exists(folder_ / "work" / "Debug Archives"));
}

TEST_F(DebugArchive, KindTextAndCompareFolder) {
  struct Case {
    uint32_t kind;
    int32_t compare;
    const char* expected;
  };
  const Case cases[] = {
      {2, 0, "Debug Archives/N005_DN_0307_140309_00ABCDEF.Bin"},
      {6, 0, "Debug Archives/N005_DN_0307_140309_00ABCDEF.Bin"},
      {16, 0, "Debug Archives/N005_UP_0307_140309_00ABCDEF.Bin"},
      {32, 0, "Debug Archives/N005_UP_0307_140309_00ABCDEF.Bin"},
      {48, 1, "Debug Archives/ImageCompareNode5/N005_UP_0307_140309_00ABCDEF.Bin"},
      {112, 0, "Debug Archives/N005_112_0307_140309_00ABCDEF.Bin"},
      {0x20006, 0, "Debug Archives/N005_131078_0307_140309_00ABCDEF.Bin"},
  };
  for (const Case& c : cases) {
    const char* path = image_->SaveXldrImageBufferToDebugArchive(0, c.kind, c.compare);
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(std::string(path), (folder_ / "data").string() + "/prolarch/" + c.expected);
    EXPECT_TRUE(fs::exists(path));
  }
}

TEST_F(DebugArchive, WithoutAnAbsoluteXdgDataHomeTheFolderIsUnderHome) {
  ::setenv("HOME", (folder_ / "home").c_str(), 1);
  char folder[NONVOL_IMAGE_QX7391::kArchivePathSize];
  for (const char* data : {"", "relative/data"}) {
    ::setenv("XDG_DATA_HOME", data, 1);
    ASSERT_TRUE(image_->GetDebugArchiveFolderPath(1, 1, folder, sizeof folder));
    EXPECT_EQ(std::string(folder), (folder_ / "home").string() + "/.local/share/prolarch/Debug Archives/ImageCompareNode5/");
  }
  const char* path = image_->SaveXldrImageBufferToDebugArchive(1, 32, 0);
  ASSERT_NE(path, nullptr);
  EXPECT_TRUE(fs::exists(path));
}

TEST_F(DebugArchive, UnwritableFolderGivesNullAndForgetsTheLastPath) {
  ASSERT_NE(image_->SaveXldrImageBufferToDebugArchive(1, 4, 0), nullptr);

  fs::create_directory(folder_ / "blocked");
  std::ofstream(folder_ / "blocked" / "prolarch") << "a file where the folder should be";
  ::setenv("XDG_DATA_HOME", (folder_ / "blocked").c_str(), 1);
  EXPECT_EQ(image_->SaveXldrImageBufferToDebugArchive(1, 4, 0), nullptr);

  // A path longer than the archive path can hold is refused, not cut.
  ::setenv("XDG_DATA_HOME", (folder_ / std::string(200, 'x')).c_str(), 1);
  EXPECT_EQ(image_->SaveXldrImageBufferToDebugArchive(1, 4, 0), nullptr);
  char folder[64] = "left over";
  EXPECT_FALSE(image_->GetDebugArchiveFolderPath(1, 0, folder, sizeof folder));
  EXPECT_STREQ(folder, "");
}
}  // namespace
