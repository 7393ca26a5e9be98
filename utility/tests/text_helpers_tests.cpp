#include <gtest/gtest.h>

#include <prolarch/utility/entry_points.h>
#include <prolarch/utility/utility.h>

#include <climits>
#include <cstdio>
#include <cstring>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "debug_capture.h"

namespace {
TEST(Compare, Numbers) {
  EXPECT_EQ(AreNumbersEqual(7, 7), 0);
  EXPECT_EQ(AreNumbersEqual(7, 8), 1);
  EXPECT_EQ(AreNumbersEqual(-1, -1), 0);
  EXPECT_EQ(AreNumbersEqual(-1, 65535), 1);  // whole 32-bit values
  EXPECT_EQ(AreNumbersEqual(INT32_MIN, INT32_MAX), 1);
}

TEST(Compare, StringsTrimTheCallersBuffers) {
  struct Case {
    const char* a;
    const char* b;
    uint8_t result;
    const char* aAfter;  // the first buffer afterwards
  } cases[] = {
      {"ABC  ", "ABC", 0, "ABC"},
      {"abc", "ABC", 1, "abc"},
      {"\tABC", "ABC", 0, "\tABC"},           // leading unprintable skipped, but kept
      {"ABC \r\n", "ABC", 0, "ABC"},          // unprintable tail first, then blanks
      {"AB\t ", "AB", 1, "AB\t"},             // a tab inside the tail stays after the blank is cut
      {" ABC", "ABC", 1, " ABC"},             // leading blanks count
      {"A\xC9", "A", 0, "A"},                 // a byte above 0x7E is not printable
      {"\x01\x02", "", 0, ""},
      {"", "", 0, ""},
      {"ABC", "ABD", 1, "ABC"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << '"' << c.a << "\" vs \"" << c.b << '"');
    std::string a = c.a, b = c.b;
    EXPECT_EQ(AreStringsEqual(a.data(), b.data()), c.result);
    EXPECT_STREQ(a.c_str(), c.aAfter);
  }
}

TEST(Compare, NullTexts) {
  char empty[] = "";
  char text[] = "X  ";
  EXPECT_EQ(AreStringsEqual(nullptr, nullptr), 0);
  EXPECT_EQ(AreStringsEqual(nullptr, empty), 1);
  EXPECT_EQ(AreStringsEqual(text, nullptr), 1);
  EXPECT_STREQ(text, "X");  // trimmed all the same
}

TEST(Trim, TrailingWhiteSpaceAndBlanks) {
  struct Case {
    const char* text;
    const char* stripped;    // StripTrailingSpaces: any white space
    const char* blanksCut;   // RemoveTrailingSpace: blanks only
  } cases[] = {
      {"A B \t", "A B", "A B \t"},
      {"   ", "", ""},
      {"AB\t ", "AB", "AB\t"},
      {"AB\r\n\v\f", "AB", "AB\r\n\v\f"},
      {"", "", ""},
      {" A", " A", " A"},
  };
  UTILITY utility;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    std::string strip = c.text, strip2 = c.text, cut = c.text;
    StripTrailingSpaces(strip.data());
    StripTrailingSpacesAnsi(strip2.data());
    utility.RemoveTrailingSpace(cut.data());
    EXPECT_STREQ(strip.c_str(), c.stripped);
    EXPECT_STREQ(strip2.c_str(), c.stripped);
    EXPECT_STREQ(cut.c_str(), c.blanksCut);
  }
  StripTrailingSpaces(nullptr);
  utility.RemoveTrailingSpace(nullptr);
}

TEST(Version, ToText) {
  struct Case {
    int32_t major, minor, build;
    bool zeroPad, unknownWhen255;
    const char* text;
  } cases[] = {
      {3, 5, 0, false, false, "3.5"},        {3, 5, 2, true, false, "3.05 B2"},
      {3, 12, 0, true, false, "3.012"},      {3, 5, -1, false, false, "3.5"},
      {255, 255, 0, false, true, "Unknown"}, {255, 255, 0, false, false, "255.255"},
      {255, 254, 3, false, true, "255.254 B3"},
  };
  UTILITY utility;
  for (const auto& c : cases)
    EXPECT_EQ(utility.ConvertVersionNumbertoString(c.major, c.minor, c.build, c.zeroPad, c.unknownWhen255), c.text);
}

TEST(Version, FromText) {
  struct Case {
    const char* text;
    int32_t major, minor, build;
  } cases[] = {
      {"3.5", 3, 5, 0},      {"3.05 B2", 3, 5, 2}, {"12", 12, 0, 0},   {"V3.5", 0, 5, 0},
      {"3.x B", 3, 0, 0},    {"", 0, 0, 0},        {"B7.2", 0, 2, 7},  {"123456789.1", 0, 1, 0},
  };
  UTILITY utility;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    int32_t major = -1, minor = -1, build = -1;
    utility.ConvertStringtoVersionNumber(c.text, major, minor, build);
    EXPECT_EQ(major, c.major);
    EXPECT_EQ(minor, c.minor);
    EXPECT_EQ(build, c.build);
  }
  int32_t major = -1, minor = -1, build = -1;
  utility.ConvertStringtoVersionNumber(nullptr, major, minor, build);
  EXPECT_EQ(major + minor + build, 0);
}

TEST(Bytes, Checksum) {
  UTILITY utility;
  const uint8_t bytes[] = {0x01, 0x02, 0x03};
  EXPECT_EQ(utility.CalculateChecksum(bytes, 3), 0xFA);
  EXPECT_EQ(utility.CalculateChecksum(bytes, 0), 0x00);
  const uint8_t wraps[] = {0xFF, 0xFF};
  EXPECT_EQ(utility.CalculateChecksum(wraps, 2), 0x02);
  EXPECT_EQ(utility.CalculateChecksum(nullptr, 5), 0x00);
}

TEST(Bytes, HexDumpToFile) {
  const auto path = std::filesystem::temp_directory_path() / ("utility_dump_" + std::to_string(::getpid()));
  UTILITY utility;
  const uint8_t bytes[] = {0x00, 0xAB, 0x10, 0xFF, 0x7E};
  const auto dump = [&](uint16_t perLine) {
    EXPECT_TRUE(utility.WriteByteArrayToFile(path.c_str(), bytes, sizeof bytes, perLine));
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  };
  EXPECT_EQ(dump(2), "00 AB \n10 FF \n7E ");
  EXPECT_EQ(dump(0), "00 AB 10 FF 7E ");
  std::filesystem::remove(path);
  EXPECT_FALSE(utility.WriteByteArrayToFile("/nonexistent-folder/dump.txt", bytes, sizeof bytes, 2));
}

TEST(Bytes, CopyTextIntoZeroedBuffer) {
  UTILITY utility;
  char buffer[8];
  std::memset(buffer, 'x', sizeof buffer);
  utility.ConvertAnsiStringToUnicode("abcdefghij", buffer, 6);
  EXPECT_STREQ(buffer, "abcde");
  EXPECT_EQ(buffer[6], 'x');
  utility.ConvertUnicodeStringToAnsi("ab", buffer, 6);
  EXPECT_EQ(std::string(buffer, 6), std::string("ab\0\0\0\0", 6));
}

TEST(Bytes, EndianConvert) {
  char a[7] = {1, 2, 3, 4, 5, 6, 7};
  char b[7] = {};
  EXPECT_EQ(EndianConvert(a, b, 7, 2, 1), b);
  EXPECT_EQ(std::string(b, 7), std::string("\2\1\4\3\6\5\7", 7));  // the odd last byte stays
  char back[7] = {};
  EXPECT_EQ(EndianConvert(back, b, 7, 2, 0), back);
  EXPECT_EQ(std::string(back, 7), std::string(a, 7));

  char inPlace[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  EndianConvert(inPlace, inPlace, 8, 4, 1);
  EXPECT_EQ(std::string(inPlace, 8), std::string("\4\3\2\1\x8\7\6\5", 8));

  char shifted[6] = {1, 2, 3, 4, 0, 0};  // overlapping, one byte apart
  EndianConvert(shifted, shifted + 1, 4, 4, 1);
  EXPECT_EQ(std::string(shifted, 6), std::string("\1\4\3\2\1\0", 6));

  char keep[3] = {1, 2, 3};
  char out[3] = {};
  EndianConvert(keep, out, 3, 0, 1);
  EXPECT_EQ(std::string(out, 3), std::string(keep, 3));
  EXPECT_EQ(EndianConvert(nullptr, out, 3, 2, 1), out);
}

TEST(ScreenContext, KeptUntilReleased) {
  void* first = UTILITY::GetUtilDC();
  EXPECT_NE(first, nullptr);
  EXPECT_EQ(UTILITY::GetUtilDC(), first);
  EXPECT_EQ(UTILITY::m_hDc, first);
  UTILITY::ReleaseUtilDC();
  EXPECT_EQ(UTILITY::m_hDc, nullptr);
  UTILITY::ReleaseUtilDC();
}
}  // namespace
