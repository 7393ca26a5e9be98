#include <gtest/gtest.h>

#include <prolarch/utility/reg_util.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "debug_capture.h"
#include "temp_settings_store.h"

namespace {

constexpr const char* kQnpKey = "SOFTWARE\\QUORVANE\\QNPServer232";

using RegUtil = TempSettingsStore;

TEST_F(RegUtil, ValuesRoundTripUnderKeysOfAnyLetterCase) {
  char text[] = "/opt/prolarch";
  ASSERT_EQ(REG_UTIL::SetRegistryStringValue("SOFTWARE\\QUORVANE\\XLDR-KX40_3.0", "InstallPath", text,
                                             sizeof text),
            0);
  ASSERT_EQ(REG_UTIL::SetRegistryDwordValue("SOFTWARE\\QUORVANE\\RURADE40", "Count", 0xDEADBEEF), 0);

  char buffer[64] = {};
  EXPECT_EQ(REG_UTIL::GetRegistryStringValue("SOFTWARE\\Quorvane\\XLDR-KX40_3.0", "installpath", buffer, sizeof buffer), 0);
  EXPECT_STREQ(buffer, "/opt/prolarch");
  std::memset(buffer, 0, sizeof buffer);
  EXPECT_EQ(REG_UTIL::GetRegistryStringValueA("software\\quorvane\\xldr-kx40_3.0", "InstallPath", buffer, sizeof buffer), 0);
  EXPECT_STREQ(buffer, "/opt/prolarch");
  uint32_t dword = 0;
  EXPECT_EQ(REG_UTIL::GetRegistryDwordValue("SOFTWARE\\Quorvane\\RURADE40", "COUNT", &dword), 0);
  EXPECT_EQ(dword, 0xDEADBEEFu);

  // The same key through another spelling is one key: writing replaces, never duplicates.
  ASSERT_EQ(REG_UTIL::SetRegistryStringValueA("SOFTWARE\\Quorvane\\XLDR-KX40_3.0", "INSTALLPATH", "/srv", 5), 0);
  EXPECT_EQ(REG_UTIL::GetRegistryStringValue("SOFTWARE\\QUORVANE\\XLDR-KX40_3.0", "InstallPath", buffer, sizeof buffer), 0);
  EXPECT_STREQ(buffer, "/srv");
  EXPECT_EQ(StoreText().find("opt"), std::string::npos);
}

TEST_F(RegUtil, FailuresLeaveTheBufferAsItWas) {
  ASSERT_EQ(REG_UTIL::SetRegistryStringValue("SOFTWARE\\QUORVANE\\RURADE40", "Comm Port", "12345678", 9), 0);
  ASSERT_EQ(REG_UTIL::SetRegistryStringValue("SOFTWARE\\QUORVANE\\RURADE40", "Bare", "abc", 3), 0);
  struct Case {
    const char* key;
    const char* name;
    uint32_t size;
    int32_t result;
    const char* after;
  };
  const Case cases[] = {
      {"SOFTWARE\\QUORVANE\\NOKEY", "Comm Port", 16, 2, "untouched"},
      {"SOFTWARE\\QUORVANE\\RURADE40", "No Value", 16, 2, "untouched"},
      {"SOFTWARE\\QUORVANE\\RURADE40", "Comm Port", 8, 234, "untouched"},
      {"SOFTWARE\\QUORVANE\\RURADE40", "Comm Port", 9, 0, "12345678"},
      {"SOFTWARE\\QUORVANE\\RURADE40", "Bare", 3, 234, "untouched"},  // no room for the terminator
      {"SOFTWARE\\QUORVANE\\RURADE40", "Bare", 4, 0, "abc"},
      {nullptr, "Comm Port", 16, 87, "untouched"},
  };
  for (const Case& c : cases) {
    char buffer[16] = "untouched";
    EXPECT_EQ(REG_UTIL::GetRegistryStringValue(c.key, c.name, buffer, c.size), c.result) << c.name << " " << c.size;
    EXPECT_STREQ(buffer, c.after) << c.name << " " << c.size;
  }
  uint32_t dword = 77;
  EXPECT_EQ(REG_UTIL::GetRegistryDwordValue("SOFTWARE\\QUORVANE\\RURADE40", "Comm Port", &dword), 1630);
  EXPECT_EQ(dword, 77u);
}

TEST_F(RegUtil, DamagedStoreIsReportedAndKept) {
  const std::string damaged = "PROLARCH SETTINGS 1\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\QUORVANE\\RURADE40]\n\"Comm Port\"=\"2";
  WriteStore(damaged);
  DebugCapture capture;
  char buffer[16] = "untouched";
  EXPECT_EQ(REG_UTIL::GetRegistryStringValue("SOFTWARE\\QUORVANE\\RURADE40", "Comm Port", buffer, sizeof buffer), 1015);
  EXPECT_STREQ(buffer, "untouched");
  EXPECT_EQ(REG_UTIL::SetRegistryStringValue("SOFTWARE\\QUORVANE\\RURADE40", "Comm Port", "3", 2), 1015);
  EXPECT_EQ(REG_UTIL::IsKvnGatewayBypassedForLocalNet(), 0);
  EXPECT_EQ(StoreText(), damaged);
  ASSERT_FALSE(capture.lines.empty());
  EXPECT_NE(capture.lines[0].find(storeFile_.string()), std::string::npos) << capture.lines[0];
}

TEST(FloatToString, ThreeDigitsOfThousandthsTruncated) {
  struct Case {
    float x;
    const char* text;
  };
  const Case cases[] = {
      {2.5f, "2.500"},     {-0.25f, "-0.250"}, {-2.5f, "-2.500"},   {1.01f, "1.009"},  // 1.01f lies just below 1.01
      {0.0f, "0.000"},     {0.05f, "0.050"},   {-0.001f, "-0.001"}, {-1.0f, "-1.000"},
      {123.456f, "123.456"}, {2147483520.0f, "2147483520.000"},     {-2147483520.0f, "-2147483520.000"},
      {3.0e9f, "3.000e+09"}, {-1.0e30f, "-1.000e+30"},
  };
  for (const Case& c : cases) {
    char text[24];
    std::memset(text, 'x', sizeof text);
    REG_UTIL::FloatToString(c.x, text);
    EXPECT_STREQ(text, c.text) << c.x;
    EXPECT_EQ(text[16], 'x') << "wrote beyond 16 bytes for " << c.x;
  }
  char text[16];
  REG_UTIL::FloatToString(std::numeric_limits<float>::quiet_NaN(), text);
  EXPECT_STREQ(text, "nan");
}

struct QnpSettings {
  uint8_t commPort = 0;
  uint32_t baudRate = 0;
  uint8_t dataBits = 0;
  uint8_t parity = 0;
  uint8_t stopBits = 0;
  uint16_t isGatewayConnection = 0;
  int32_t clientAppId = 0;
  char clientDescription[200] = {};
  char primaryEmText[200] = {};
  int32_t siteNumber = 0;
  int32_t gatewayNodeNumber = 0;
  int32_t gatewayType = 0;
  char gatewayData[100] = {};

  bool Read() {
    return REG_UTIL::ReadQNPServerSettingsFromRegistry(commPort, baudRate, dataBits, parity, stopBits,
                                                       isGatewayConnection, clientAppId, clientDescription,
                                                       primaryEmText, siteNumber, gatewayNodeNumber, gatewayType,
                                                       gatewayData);
  }
  bool Write() const {
    return REG_UTIL::WriteQNPServerSettingsToRegistry(commPort, baudRate, dataBits, parity, stopBits,
                                                      isGatewayConnection, clientAppId, clientDescription,
                                                      primaryEmText, siteNumber, gatewayNodeNumber, gatewayType,
                                                      gatewayData);
  }
};

QnpSettings Sample() {
  QnpSettings s;
  s.commPort = 3;
  s.baudRate = 3000000000u;
  s.dataBits = 8;
  s.parity = 2;
  s.stopBits = 1;
  s.isGatewayConnection = 1;
  s.clientAppId = -7;
  std::strcpy(s.clientDescription, "Front desk \"main\" \\ client");
  std::strcpy(s.primaryEmText, std::string(199, 'E').c_str());
  s.siteNumber = 100;
  s.gatewayNodeNumber = 240;
  s.gatewayType = 5;
  std::strcpy(s.gatewayData, "\nA line\nbreak\x04, high \xe9\xff and 99 chars max");
  return s;
}

void ExpectSame(const QnpSettings& a, const QnpSettings& b) {
  EXPECT_EQ(a.commPort, b.commPort);
  EXPECT_EQ(a.baudRate, b.baudRate);
  EXPECT_EQ(a.dataBits, b.dataBits);
  EXPECT_EQ(a.parity, b.parity);
  EXPECT_EQ(a.stopBits, b.stopBits);
  EXPECT_EQ(a.isGatewayConnection, b.isGatewayConnection);
  EXPECT_EQ(a.clientAppId, b.clientAppId);
  EXPECT_STREQ(a.clientDescription, b.clientDescription);
  EXPECT_STREQ(a.primaryEmText, b.primaryEmText);
  EXPECT_EQ(a.siteNumber, b.siteNumber);
  EXPECT_EQ(a.gatewayNodeNumber, b.gatewayNodeNumber);
  EXPECT_EQ(a.gatewayType, b.gatewayType);
  EXPECT_STREQ(a.gatewayData, b.gatewayData);
}

TEST_F(RegUtil, QnpSettingsRoundTripWithTheGatewayDataScrambled) {
  const QnpSettings written = Sample();
  ASSERT_TRUE(written.Write());
  QnpSettings read;
  ASSERT_TRUE(read.Read());
  ExpectSame(read, written);

  // Stored scrambled, numbers as 80-byte values.
  char stored[100];
  ASSERT_EQ(REG_UTIL::GetRegistryStringValue(kQnpKey, "Zeno Data", stored, sizeof stored), 0);
  EXPECT_EQ(stored[0], static_cast<char>(('\n' - 3) ^ 7));
  EXPECT_EQ(stored[1], static_cast<char>(('A' + 3) ^ 7));
  char number[80];
  EXPECT_EQ(REG_UTIL::GetRegistryStringValue(kQnpKey, "Comm Port", number, 79), 234);
  EXPECT_EQ(REG_UTIL::GetRegistryStringValue(kQnpKey, "Comm Port", number, 80), 0);
  EXPECT_STREQ(number, "3");
}

TEST_F(RegUtil, QnpGatewayTypeIsWrittenAsZeroWithoutAGateway) {
  QnpSettings written = Sample();
  written.isGatewayConnection = 0;
  ASSERT_TRUE(written.Write());
  QnpSettings read;
  ASSERT_TRUE(read.Read());
  EXPECT_EQ(read.gatewayType, 0);
}

TEST_F(RegUtil, QnpReadStopsAtTheFirstMissingValue) {
  ASSERT_TRUE(Sample().Write());
  // "Comm Port" missing: nothing changes.
  WriteStore(StoreText().replace(StoreText().find("\"Comm Port\""), 1, "\"X"));
  QnpSettings untouched;
  untouched.commPort = 99;
  std::strcpy(untouched.gatewayData, "keep");
  QnpSettings read = untouched;
  EXPECT_FALSE(read.Read());
  ExpectSame(read, untouched);

  // "Zeno Site Number" missing: the items before it are read, the later ones untouched.
  ASSERT_TRUE(Sample().Write());
  WriteStore(StoreText().replace(StoreText().find("\"Zeno Site Number\""), 1, "\"X"));
  read = untouched;
  EXPECT_FALSE(read.Read());
  EXPECT_EQ(read.commPort, 3);
  EXPECT_STREQ(read.primaryEmText, Sample().primaryEmText);
  EXPECT_EQ(read.siteNumber, 0);
  EXPECT_STREQ(read.gatewayData, "keep");
}

TEST_F(RegUtil, QnpGatewayDataMissingOrUnreadable) {
  ASSERT_TRUE(Sample().Write());
  const std::string full = StoreText();
  const size_t line = full.find("\"Zeno Data\"");
  const size_t lineEnd = full.find('\n', line) + 1;

  WriteStore(full.substr(0, line) + full.substr(lineEnd));  // missing: the default text
  QnpSettings read;
  EXPECT_TRUE(read.Read());
  EXPECT_STREQ(read.gatewayData, "48213");

  // Longer than its 100-byte buffer (stored by another writer): refused, not cut or replaced.
  WriteStore(full.substr(0, line) + "\"Zeno Data\"=\"" + std::string(120, 'q') + "\"\n" + full.substr(lineEnd));
  std::strcpy(read.gatewayData, "keep");
  DebugCapture capture;
  EXPECT_FALSE(read.Read());
  EXPECT_STREQ(read.gatewayData, "keep");
  EXPECT_EQ(capture.lines.size(), 1u);
}

TEST_F(RegUtil, QnpTextsThatCouldNotBeReadBackAreNotWritten) {
  QnpSettings written = Sample();
  std::string longData(99, 'g');
  std::strcpy(written.gatewayData, longData.c_str());
  ASSERT_TRUE(written.Write());  // 99 characters still fit

  char tooLong[300];
  std::strcpy(tooLong, std::string(200, 'd').c_str());
  EXPECT_FALSE(REG_UTIL::WriteQNPServerSettingsToRegistry(4, 9600, 7, 0, 2, 1, 1, tooLong, "em", 1, 2, 3,
                                                          std::string(100, 'z').c_str()));
  // Every other value was still written; the two texts kept their earlier contents.
  QnpSettings read;
  ASSERT_TRUE(read.Read());
  EXPECT_EQ(read.commPort, 4);
  EXPECT_STREQ(read.primaryEmText, "em");
  EXPECT_STREQ(read.clientDescription, written.clientDescription);
  EXPECT_STREQ(read.gatewayData, longData.c_str());
}

TEST_F(RegUtil, GatewayBypassIsYesInAnyLetterCase) {
  struct Case {
    const char* stored;  // null: missing
    int32_t result;
    const char* after;
  };
  const Case cases[] = {
      {"Yes", 1, "Yes"}, {"yes", 1, "yes"}, {"YES", 1, "YES"}, {nullptr, 0, "No"}, {"No", 0, "No"}, {"1", 0, "No"},
  };
  for (const Case& c : cases) {
    std::remove(storeFile_.c_str());
    if (c.stored != nullptr) {
      ASSERT_EQ(REG_UTIL::SetRegistryStringValue(kQnpKey, "BypassKvnGatewayForLocalNet", c.stored,
                                                 static_cast<uint32_t>(std::strlen(c.stored) + 1)),
                0);
    }
    EXPECT_EQ(REG_UTIL::IsKvnGatewayBypassedForLocalNet(), c.result) << (c.stored ? c.stored : "missing");
    char value[200] = {};
    EXPECT_EQ(REG_UTIL::GetRegistryStringValue(kQnpKey, "bypasskvngatewayforlocalnet", value, sizeof value), 0);
    EXPECT_STREQ(value, c.after);
  }
}

}  // namespace
