// The settings block of the serial-server and gateway program of the panel network. Nothing in
// these programs uses it; it is kept for the network software.
#include <prolarch/utility/reg_util.h>

#include <prolarch/platform/debug_window.h>
#include <prolarch/platform/registry.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>
#include <strings.h>

#include "settings_store_access.h"

namespace {

constexpr const char* kKey = "SOFTWARE\\QUORVANE\\QNPServer232";
constexpr uint32_t kNumberSize = 80;
constexpr uint32_t kDescriptionSize = 200;
constexpr uint32_t kGatewayDataSize = 100;
constexpr const char* kMissingGatewayData = "48213";
constexpr const char* kBypassValue = "BypassKvnGatewayForLocalNet";

// The decimal number at the start of the text (blanks and a sign allowed), stopping at the
// first non-digit; 0 when there is none. Held within 32 bits so that no text can overflow it.
int32_t DecimalValue(const char* text) {
  while (std::isspace(static_cast<unsigned char>(*text))) ++text;
  const bool negative = *text == '-';
  if (*text == '-' || *text == '+') ++text;
  int64_t value = 0;
  for (; std::isdigit(static_cast<unsigned char>(*text)); ++text) {
    value = value * 10 + (*text - '0');
    if (value > int64_t{INT32_MAX} + 1) value = int64_t{INT32_MAX} + 1;
  }
  value = negative ? -value : value;
  return static_cast<int32_t>(value > INT32_MAX ? INT32_MAX : value);
}

bool ReadNumber(const char* name, int32_t& value) {
  char buffer[kNumberSize];
  if (REG_UTIL::GetRegistryStringValue(kKey, name, buffer, sizeof buffer) != 0) return false;
  value = DecimalValue(buffer);
  return true;
}

bool WriteNumber(const char* name, int32_t value) {
  char buffer[kNumberSize] = {};  // the text followed by zero bytes, as the block has always been stored
  std::snprintf(buffer, sizeof buffer, "%d", value);
  return REG_UTIL::SetRegistryStringValue(kKey, name, buffer, sizeof buffer) == 0;
}

// A text is written only when it can be read back whole into its reader's buffer.
bool WriteText(const char* name, const char* text, uint32_t readerSize) {
  if (text == nullptr || std::strlen(text) >= readerSize) return false;
  return REG_UTIL::SetRegistryStringValue(kKey, name, text, static_cast<uint32_t>(std::strlen(text) + 1)) == 0;
}

// The gateway data is kept scrambled: even positions minus 3, odd positions plus 3, then
// exclusive-or 7, codes modulo 256. Scrambling can make a zero byte, so the stored length
// (not the first zero) tells where the text ends.
std::string Scramble(const char* text) {
  std::string out(text);
  for (size_t i = 0; i < out.size(); ++i) {
    const auto code = static_cast<unsigned char>(out[i]);
    out[i] = static_cast<char>(static_cast<unsigned char>(i % 2 == 0 ? code - 3 : code + 3) ^ 7);
  }
  return out;
}

void Unscramble(const char* data, size_t length, char* text) {
  for (size_t i = 0; i < length; ++i) {
    const auto code = static_cast<unsigned char>(static_cast<unsigned char>(data[i]) ^ 7);
    text[i] = static_cast<char>(i % 2 == 0 ? code + 3 : code - 3);
  }
  text[length] = '\0';
}

bool ReadGatewayData(char* gatewayData) {
  char stored[kGatewayDataSize];
  uint32_t length = 0;
  const int32_t result = ReadStoredText(kKey, "Zeno Data", stored, sizeof stored, &length);
  if (result == prolarch::registry::kNotFound) {
    std::strcpy(gatewayData, kMissingGatewayData);
    return true;
  }
  if (result != 0) {
    DEBUG_WINDOW::AddToWindow("QNPServer232: Zeno Data cannot be read, error %d.", result);
    return false;
  }
  Unscramble(stored, length - 1, gatewayData);
  return true;
}

}  // namespace

bool REG_UTIL::ReadQNPServerSettingsFromRegistry(uint8_t& commPort, uint32_t& baudRate, uint8_t& dataBits,
                                                 uint8_t& parity, uint8_t& stopBits, uint16_t& isGatewayConnection,
                                                 int32_t& clientAppId, char* clientDescription, char* primaryEmText,
                                                 int32_t& siteNumber, int32_t& gatewayNodeNumber,
                                                 int32_t& gatewayType, char* gatewayData) {
  if (clientDescription == nullptr || primaryEmText == nullptr || gatewayData == nullptr) return false;
  int32_t value = 0;
  if (!ReadNumber("Comm Port", value)) return false;
  commPort = static_cast<uint8_t>(value);
  if (!ReadNumber("Baud Rate", value)) return false;
  baudRate = static_cast<uint32_t>(value);
  if (!ReadNumber("Data Bits", value)) return false;
  dataBits = static_cast<uint8_t>(value);
  if (!ReadNumber("Parity", value)) return false;
  parity = static_cast<uint8_t>(value);
  if (!ReadNumber("Stop Bits", value)) return false;
  stopBits = static_cast<uint8_t>(value);
  if (!ReadNumber("Is ZENO Connection", value)) return false;
  isGatewayConnection = static_cast<uint16_t>(value);
  if (!ReadNumber("Zeno Client AppID", clientAppId)) return false;
  if (GetRegistryStringValue(kKey, "Zeno Client Description", clientDescription, kDescriptionSize) != 0) return false;
  if (GetRegistryStringValue(kKey, "Zeno Primary EM", primaryEmText, kDescriptionSize) != 0) return false;
  if (!ReadNumber("Zeno Site Number", siteNumber)) return false;
  if (!ReadNumber("Zeno Vexa Node Number", gatewayNodeNumber)) return false;
  if (!ReadNumber("Zeno Gateway Type", gatewayType)) return false;
  return ReadGatewayData(gatewayData);
}

bool REG_UTIL::WriteQNPServerSettingsToRegistry(uint8_t commPort, uint32_t baudRate, uint8_t dataBits, uint8_t parity,
                                                uint8_t stopBits, uint16_t isGatewayConnection, int32_t clientAppId,
                                                const char* clientDescription, const char* primaryEmText,
                                                int32_t siteNumber, int32_t gatewayNodeNumber, int32_t gatewayType,
                                                const char* gatewayData) {
  bool ok = WriteNumber("Comm Port", commPort);
  ok &= WriteNumber("Baud Rate", static_cast<int32_t>(baudRate));
  ok &= WriteNumber("Data Bits", dataBits);
  ok &= WriteNumber("Parity", parity);
  ok &= WriteNumber("Stop Bits", stopBits);
  ok &= WriteNumber("Is ZENO Connection", isGatewayConnection);
  ok &= WriteNumber("Zeno Client AppID", clientAppId);
  ok &= WriteText("Zeno Client Description", clientDescription, kDescriptionSize);
  ok &= WriteText("Zeno Primary EM", primaryEmText, kDescriptionSize);
  ok &= WriteNumber("Zeno Site Number", siteNumber);
  ok &= WriteNumber("Zeno Vexa Node Number", gatewayNodeNumber);
  ok &= WriteNumber("Zeno Gateway Type", isGatewayConnection == 0 ? 0 : gatewayType);
  if (gatewayData == nullptr || std::strlen(gatewayData) >= kGatewayDataSize) {
    ok = false;
  } else {
    const std::string scrambled = Scramble(gatewayData);
    ok &= SetRegistryStringValue(kKey, "Zeno Data", scrambled.c_str(), static_cast<uint32_t>(scrambled.size() + 1)) == 0;
  }
  return ok;
}

int32_t REG_UTIL::IsKvnGatewayBypassedForLocalNet() {
  char value[kDescriptionSize];
  if (GetRegistryStringValue(kKey, kBypassValue, value, sizeof value) == 0 && strcasecmp(value, "Yes") == 0) return 1;
  SetRegistryStringValue(kKey, kBypassValue, "No", 3);
  return 0;
}
