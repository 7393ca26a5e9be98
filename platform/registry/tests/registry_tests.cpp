#include <gtest/gtest.h>

#include <prolarch/platform/registry.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;
using namespace prolarch::registry;

namespace {

constexpr const char* kKey = "SOFTWARE\\QUORVANE\\RURADE40";

class SettingsStoreTest : public ::testing::Test {
protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "registry-test-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    file_ = folder_ / "registry.ini";
  }
  void TearDown() override { fs::remove_all(folder_); }

  SettingsStore Store() const { return SettingsStore(file_); }

  std::string FileText() const {
    std::ifstream in(file_, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  void WriteFile(const std::string& text) const { std::ofstream(file_, std::ios::binary) << text; }

  std::string ReadBack(std::string_view key, std::string_view name, int32_t expected = kSuccess) const {
    char buffer[300];
    uint32_t length = 0;
    EXPECT_EQ(Store().ReadText(key, name, buffer, sizeof buffer, &length), expected) << name;
    return expected == kSuccess ? std::string(buffer, length) : std::string();
  }

  fs::path folder_;
  fs::path file_;
};

TEST_F(SettingsStoreTest, TextValuesComeBackByteForByte) {
  struct Case {
    const char* name;
    std::string data;     // as written
    std::string readBack; // as read: always ends with one added zero when the data has none
  };
  const std::string padded = std::string("5") + std::string(79, '\0');
  const std::vector<Case> cases = {
      {"Comm Port", std::string("1\0", 2), std::string("1\0", 2)},
      {"Empty", std::string("\0", 1), std::string("\0", 1)},
      {"Nothing", "", std::string("\0", 1)},
      {"Padded", padded, padded},
      {"Unterminated", "abc", std::string("abc\0", 4)},
      {"Controls", std::string("a\nb\tc\x7f\0", 7), std::string("a\nb\tc\x7f\0", 7)},
      {"High bytes", std::string("\xe9\xff\x80\0", 4), std::string("\xe9\xff\x80\0", 4)},
      {"Quote \" and \\ in name", std::string("C:\\dir \"x\"\0", 11), std::string("C:\\dir \"x\"\0", 11)},
      {"", std::string("default\0", 8), std::string("default\0", 8)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Store().WriteText(kKey, c.name, c.data.data(), static_cast<uint32_t>(c.data.size())), kSuccess);
  }
  for (const Case& c : cases) EXPECT_EQ(ReadBack(kKey, c.name), c.readBack) << "value \"" << c.name << "\"";
}

TEST_F(SettingsStoreTest, DwordValuesRoundTrip) {
  for (const uint32_t value : {0u, 1u, 0x2Au, 0x80000000u, 0xFFFFFFFFu}) {
    ASSERT_EQ(Store().WriteDword(kKey, "Count", value), kSuccess);
    uint32_t read = 7;
    EXPECT_EQ(Store().ReadDword(kKey, "Count", &read), kSuccess);
    EXPECT_EQ(read, value);
  }
}

TEST_F(SettingsStoreTest, KeysAndNamesMatchWithoutRegardToCase) {
  ASSERT_EQ(Store().WriteText("SOFTWARE\\QUORVANE\\XLDR-KX40_3.0", "InstallPath", "/opt/a", 7), kSuccess);
  EXPECT_EQ(ReadBack("SOFTWARE\\Quorvane\\XLDR-KX40_3.0", "installpath"), std::string("/opt/a\0", 7));

  // Writing through another spelling replaces the value; key and value keep their first spelling.
  ASSERT_EQ(Store().WriteText("software\\quorvane\\xldr-kx40_3.0", "INSTALLPATH", "/opt/b", 7), kSuccess);
  EXPECT_EQ(ReadBack("SOFTWARE\\QUORVANE\\XLDR-KX40_3.0", "InstallPath"), std::string("/opt/b\0", 7));
  const std::string text = FileText();
  EXPECT_NE(text.find("[HKEY_LOCAL_MACHINE\\SOFTWARE\\QUORVANE\\XLDR-KX40_3.0]\n\"InstallPath\"=\"/opt/b\"\n"),
            std::string::npos)
      << text;
  EXPECT_EQ(text.find("/opt/a"), std::string::npos);
  EXPECT_EQ(text.find("xldr-kx40"), std::string::npos);
}

TEST_F(SettingsStoreTest, MissingStoreKeyOrValueIsNotFoundAndLeavesTheBufferAlone) {
  char buffer[8] = "keep";
  uint32_t dword = 9;
  EXPECT_EQ(Store().ReadText(kKey, "Comm Port", buffer, sizeof buffer, nullptr), kNotFound);
  EXPECT_EQ(Store().ReadDword(kKey, "Comm Port", &dword), kNotFound);
  EXPECT_FALSE(fs::exists(file_)) << "reading must not create the store";

  ASSERT_EQ(Store().WriteText(kKey, "Other", "x", 2), kSuccess);
  EXPECT_EQ(Store().ReadText(kKey, "Comm Port", buffer, sizeof buffer, nullptr), kNotFound);
  EXPECT_EQ(Store().ReadText("SOFTWARE\\QUORVANE", "Other", buffer, sizeof buffer, nullptr), kNotFound);
  EXPECT_EQ(Store().ReadText(kKey, "Othe", buffer, sizeof buffer, nullptr), kNotFound);
  EXPECT_STREQ(buffer, "keep");
  EXPECT_EQ(dword, 9u);
}

TEST_F(SettingsStoreTest, ShortBufferGivesMoreDataAndTheNeededRoom) {
  ASSERT_EQ(Store().WriteText(kKey, "Path", "abcd", 5), kSuccess);
  ASSERT_EQ(Store().WriteText(kKey, "Bare", "abcd", 4), kSuccess);
  struct Case {
    const char* name;
    uint32_t size;
    int32_t result;
  };
  for (const Case& c : {Case{"Path", 4, kMoreData}, Case{"Path", 5, kSuccess}, Case{"Bare", 4, kMoreData},
                        Case{"Bare", 5, kSuccess}, Case{"Path", 0, kMoreData}}) {
    char buffer[8] = "zzzzzzz";
    uint32_t length = 0;
    EXPECT_EQ(Store().ReadText(kKey, c.name, buffer, c.size, &length), c.result) << c.name << " " << c.size;
    EXPECT_EQ(length, 5u);
    EXPECT_STREQ(buffer, c.result == kSuccess ? "abcd" : "zzzzzzz");
  }
}

TEST_F(SettingsStoreTest, ValueOfAnotherTypeIsRefused) {
  ASSERT_EQ(Store().WriteText(kKey, "Text", "12", 3), kSuccess);
  ASSERT_EQ(Store().WriteDword(kKey, "Number", 12), kSuccess);
  uint32_t dword = 0;
  char buffer[16];
  EXPECT_EQ(Store().ReadDword(kKey, "Text", &dword), kWrongType);
  EXPECT_EQ(Store().ReadText(kKey, "Number", buffer, sizeof buffer, nullptr), kWrongType);
  // A value may change its type when written again.
  ASSERT_EQ(Store().WriteDword(kKey, "Text", 5), kSuccess);
  EXPECT_EQ(Store().ReadDword(kKey, "Text", &dword), kSuccess);
  EXPECT_EQ(dword, 5u);
}

TEST_F(SettingsStoreTest, MalformedArgumentsAreRefusedWithoutTouchingTheStore) {
  char buffer[8];
  for (const char* key : {"", "\\SOFTWARE", "SOFTWARE\\", "SOFTWARE\\\\X", "SOFT\nWARE"}) {
    EXPECT_EQ(Store().WriteText(key, "Name", "x", 2), kInvalidParameter) << key;
    EXPECT_EQ(Store().ReadText(key, "Name", buffer, sizeof buffer, nullptr), kInvalidParameter) << key;
  }
  EXPECT_EQ(Store().WriteText(kKey, "Line\nBreak", "x", 2), kInvalidParameter);
  EXPECT_EQ(Store().WriteText(kKey, "Name", nullptr, 2), kInvalidParameter);
  EXPECT_EQ(Store().ReadText(kKey, "Name", nullptr, 8, nullptr), kInvalidParameter);
  EXPECT_EQ(Store().ReadDword(kKey, "Name", nullptr), kInvalidParameter);
  EXPECT_FALSE(fs::exists(file_));
}

TEST_F(SettingsStoreTest, HandWrittenFileIsAccepted) {
  WriteFile(
      "PROLARCH SETTINGS 1\r\n"
      "; installed by hand\r\n"
      "\r\n"
      "[hkey_local_machine\\SOFTWARE\\QUORVANE\\XLDR-KX40]\r\n"
      "\"InstallPath\"=\"/opt/xldr 2.77\"\r\n"
      "@=hex(1):41,4A,00\r\n"
      "\"Flags\"=dword:0000002A\r\n"
      "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Empty]\r\n"
      "END");
  EXPECT_EQ(ReadBack("SOFTWARE\\QUORVANE\\XLDR-KX40", "InstallPath"), std::string("/opt/xldr 2.77\0", 15));
  EXPECT_EQ(ReadBack("SOFTWARE\\QUORVANE\\XLDR-KX40", ""), std::string("AJ\0", 3));
  uint32_t flags = 0;
  EXPECT_EQ(Store().ReadDword("SOFTWARE\\QUORVANE\\XLDR-KX40", "flags", &flags), kSuccess);
  EXPECT_EQ(flags, 42u);
}

// Every kind of damage: the read fails with kCorrupt, the write is refused, the file keeps
// every byte it had, and the error names the file and the line.
TEST_F(SettingsStoreTest, DamagedFileGivesAnErrorAndIsNeverOverwritten) {
  ASSERT_EQ(Store().WriteText(kKey, "Comm Port", "2", 2), kSuccess);
  ASSERT_EQ(Store().WriteText(kKey, "Connector Hardware", "1", 2), kSuccess);
  ASSERT_EQ(Store().WriteDword(kKey, "Count", 3), kSuccess);
  const std::string whole = FileText();
  const size_t secondValue = whole.find("\"Connector");
  ASSERT_NE(secondValue, std::string::npos);

  struct Case {
    const char* what;
    std::string text;
    const char* error;
  };
  const std::vector<Case> cases = {
      {"cut inside a line", whole.substr(0, secondValue + 5), "line"},
      {"cut at a line end", whole.substr(0, secondValue), "cut short"},
      {"cut before END", whole.substr(0, whole.size() - 4), "cut short"},
      {"empty", "", "empty"},
      {"garbage", std::string("\x7f" "ELF\x02\x01\x01\0\0\0", 10), "line 1"},
      {"text after END", whole + "\"Late\"=\"x\"\n", "after the END"},
      {"value before any key", "PROLARCH SETTINGS 1\n\"A\"=\"b\"\nEND\n", "line 2"},
      {"key twice", "PROLARCH SETTINGS 1\n[HKEY_LOCAL_MACHINE\\A]\n[HKEY_LOCAL_MACHINE\\a]\nEND\n", "line 3"},
      {"value twice", "PROLARCH SETTINGS 1\n[HKEY_LOCAL_MACHINE\\A]\n\"x\"=\"1\"\n\"X\"=\"2\"\nEND\n", "twice"},
      {"short dword", "PROLARCH SETTINGS 1\n[HKEY_LOCAL_MACHINE\\A]\n\"x\"=dword:2a\nEND\n", "line 3"},
      {"bad byte list", "PROLARCH SETTINGS 1\n[HKEY_LOCAL_MACHINE\\A]\n\"x\"=hex(1):4,00\nEND\n", "line 3"},
      {"lone backslash", "PROLARCH SETTINGS 1\n[HKEY_LOCAL_MACHINE\\A]\n\"x\"=\"C:\\dir\"\nEND\n", "line 3"},
      {"other root", "PROLARCH SETTINGS 1\n[HKEY_CURRENT_USER\\A]\nEND\n", "line 2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteFile(c.text);
    char buffer[16] = "keep";
    EXPECT_EQ(Store().ReadText(kKey, "Comm Port", buffer, sizeof buffer, nullptr), kCorrupt);
    EXPECT_STREQ(buffer, "keep");
    const std::string error = SettingsStore::LastErrorText();
    EXPECT_NE(error.find(file_.string()), std::string::npos) << error;
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
    EXPECT_EQ(Store().WriteText(kKey, "Comm Port", "3", 2), kCorrupt);
    EXPECT_EQ(Store().WriteDword(kKey, "Count", 4), kCorrupt);
    EXPECT_EQ(FileText(), c.text);
  }
}

// The process keeps the parsed store between calls; whatever changes the file on disk (another
// program's write, a replacement, an edit in place of the same size) is seen at the next read.
TEST_F(SettingsStoreTest, ReadsSeeEveryChangeOnDisk) {
  ASSERT_EQ(Store().WriteText(kKey, "Comm Port", "1", 2), kSuccess);
  EXPECT_EQ(ReadBack(kKey, "Comm Port"), std::string("1\0", 2));

  std::string text = FileText();
  const size_t at = text.find("\"1\"");
  ASSERT_NE(at, std::string::npos);
  text[at + 1] = '2';
  WriteFile(text);  // in place, same size, within the same clock tick
  EXPECT_EQ(ReadBack(kKey, "Comm Port"), std::string("2\0", 2));

  // Files long unchanged are taken from memory: a replacement is still seen.
  const auto longAgo = fs::file_time_type::clock::now() - std::chrono::hours(1);
  fs::last_write_time(file_, longAgo);
  EXPECT_EQ(ReadBack(kKey, "Comm Port"), std::string("2\0", 2));
  text[at + 1] = '3';
  const fs::path other = folder_ / "other.ini";
  std::ofstream(other, std::ios::binary) << text;
  fs::last_write_time(other, longAgo);
  fs::rename(other, file_);  // replaced whole, as another program's write does
  EXPECT_EQ(ReadBack(kKey, "Comm Port"), std::string("3\0", 2));

  ASSERT_EQ(SettingsStore(file_).WriteText(kKey, "Comm Port", "4", 2), kSuccess);
  EXPECT_EQ(ReadBack(kKey, "Comm Port"), std::string("4\0", 2));
  EXPECT_NE(FileText().find("\"4\""), std::string::npos);  // written at once

  fs::remove(file_);
  ReadBack(kKey, "Comm Port", kNotFound);
}

// Many keys, each looked up by its own name whatever its letter case: the lookups go through
// an index, and two spellings of one key or value in the file are still refused.
TEST_F(SettingsStoreTest, LargeStoreFindsEveryKeyAndRefusesDuplicates) {
  std::string text = "PROLARCH SETTINGS 1\n";
  for (int i = 0; i < 2000; ++i) {
    text += "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Node " + std::to_string(i) + "]\n\"Count\"=dword:" +
            std::string(8 - std::to_string(i % 10).size(), '0') + std::to_string(i % 10) + "\n";
  }
  WriteFile(text + "END\n");
  for (int i : {0, 999, 1999}) {
    uint32_t value = 99;
    EXPECT_EQ(Store().ReadDword("software\\NODE " + std::to_string(i), "COUNT", &value), kSuccess);
    EXPECT_EQ(value, static_cast<uint32_t>(i % 10));
  }
  WriteFile(text + "[HKEY_LOCAL_MACHINE\\software\\node 7]\nEND\n");
  uint32_t value = 0;
  EXPECT_EQ(Store().ReadDword("SOFTWARE\\Node 7", "Count", &value), kCorrupt);
  EXPECT_NE(SettingsStore::LastErrorText().find("line 4002: the key appears twice"), std::string::npos)
      << SettingsStore::LastErrorText();
}

TEST_F(SettingsStoreTest, UnreadableOrUnwritableStoreIsReported) {
  fs::create_directory(file_);  // a folder where the file should be
  char buffer[8];
  EXPECT_EQ(Store().ReadText(kKey, "Comm Port", buffer, sizeof buffer, nullptr), kCannotRead);
  EXPECT_EQ(Store().WriteText(kKey, "Comm Port", "1", 2), kCannotRead);
  EXPECT_TRUE(fs::is_directory(file_));

  std::ofstream(folder_ / "plain") << "x";
  SettingsStore beneathAFile(folder_ / "plain" / "registry.ini");
  EXPECT_EQ(beneathAFile.WriteText(kKey, "Comm Port", "1", 2), kCannotWrite);
  EXPECT_NE(SettingsStore::LastErrorText().find("plain"), std::string::npos);
}

TEST_F(SettingsStoreTest, WritesLeaveNoTemporaryFilesAndCreateTheFolder) {
  SettingsStore nested(folder_ / "a" / "b" / "registry.ini");
  ASSERT_EQ(nested.WriteText(kKey, "Comm Port", "1", 2), kSuccess);
  ASSERT_EQ(nested.WriteText(kKey, "Comm Port", "2", 2), kSuccess);
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder_ / "a" / "b")) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"registry.ini", "registry.ini.lock"}));
}

// A write killed before its rename leaves its temporary file; the next write removes it, but
// not a temporary file a living writer holds, nor anything else beside the store.
TEST_F(SettingsStoreTest, TheNextWriteRemovesTheTemporaryFileOfAKilledOne) {
  const std::vector<std::string> kept = {".registry.ini.Held01", ".registry.ini.bak", ".registry.ini.ABCDEFG",
                                         ".other.ini.Ab12Cd"};
  for (const std::string& name : kept) std::ofstream(folder_ / name) << "not a leftover";
  std::ofstream(folder_ / ".registry.ini.Ab12Cd") << std::string(4096, 'x');
  const int held = ::open((folder_ / ".registry.ini.Held01").c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);

  ASSERT_EQ(Store().WriteText(kKey, "Comm Port", "1", 2), kSuccess);
  ::close(held);
  EXPECT_FALSE(fs::exists(folder_ / ".registry.ini.Ab12Cd"));
  for (const std::string& name : kept) EXPECT_TRUE(fs::exists(folder_ / name)) << name;
  EXPECT_EQ(ReadBack(kKey, "Comm Port"), std::string("1\0", 2));
}

TEST_F(SettingsStoreTest, ConcurrentWritersLoseNothing) {
  constexpr int kThreads = 6;
  constexpr int kValues = 10;
  std::vector<std::thread> writers;
  for (int t = 0; t < kThreads; ++t) {
    writers.emplace_back([this, t] {
      for (int v = 0; v < kValues; ++v) {
        Store().WriteDword(kKey, "V" + std::to_string(t) + "_" + std::to_string(v), static_cast<uint32_t>(v));
      }
    });
  }
  for (std::thread& writer : writers) writer.join();
  for (int t = 0; t < kThreads; ++t) {
    for (int v = 0; v < kValues; ++v) {
      uint32_t value = 99;
      EXPECT_EQ(Store().ReadDword(kKey, "V" + std::to_string(t) + "_" + std::to_string(v), &value), kSuccess);
      EXPECT_EQ(value, static_cast<uint32_t>(v));
    }
  }
}

TEST(SettingsStorePath, ComesFromTheEnvironment) {
  struct Case {
    const char* registry;
    const char* xdg;
    const char* home;
    const char* expected;
  };
  const Case cases[] = {
      {"/tmp/own.ini", "/xdg", "/home/u", "/tmp/own.ini"},
      {nullptr, "/xdg", "/home/u", "/xdg/prolarch/registry.ini"},
      {"", "/xdg", "/home/u", "/xdg/prolarch/registry.ini"},
      {nullptr, nullptr, "/home/u", "/home/u/.config/prolarch/registry.ini"},
      {nullptr, "relative", "/home/u", "/home/u/.config/prolarch/registry.ini"},
  };
  auto set = [](const char* name, const char* value) {
    if (value == nullptr) {
      ::unsetenv(name);
    } else {
      ::setenv(name, value, 1);
    }
  };
  const std::string saved[3] = {std::getenv("PROLARCH_REGISTRY") ? std::getenv("PROLARCH_REGISTRY") : "",
                                std::getenv("XDG_CONFIG_HOME") ? std::getenv("XDG_CONFIG_HOME") : "",
                                std::getenv("HOME") ? std::getenv("HOME") : ""};
  for (const Case& c : cases) {
    set("PROLARCH_REGISTRY", c.registry);
    set("XDG_CONFIG_HOME", c.xdg);
    set("HOME", c.home);
    EXPECT_EQ(SettingsStore::DefaultPath(), fs::path(c.expected));
  }
  set("PROLARCH_REGISTRY", saved[0].c_str());
  set("XDG_CONFIG_HOME", saved[1].empty() ? nullptr : saved[1].c_str());
  set("HOME", saved[2].c_str());
}

}  // namespace
