#pragma once
#include <cstdint>

#include <prolarch/export.h>

// Machine-wide settings (keys below HKEY_LOCAL_MACHINE) in the settings store. Every call
// reads or writes the store afresh; nothing is cached. Results are the Win32 error codes:
// 0 success, 2 key or value missing, 234 buffer too small, 1015 damaged store (the reason
// goes to the debug window).
class PROLARCH_EXPORT REG_UTIL {
public:
  REG_UTIL() = delete;

  static int32_t GetRegistryDwordValue(const char* key, const char* name, uint32_t* value);
  static int32_t SetRegistryDwordValue(const char* key, const char* name, uint32_t value);
  // Copies the text into `buffer` (room for `size` bytes), always terminated within it.
  // Any failure leaves the buffer as it was.
  static int32_t GetRegistryStringValue(const char* key, const char* name, char* buffer, uint32_t size);
  static int32_t GetRegistryStringValueA(const char* key, const char* name, char* buffer, uint32_t size);
  // Stores `size` bytes of `text` (which must hold that many) as a text value.
  static int32_t SetRegistryStringValue(const char* key, const char* name, const char* text, uint32_t size);
  static int32_t SetRegistryStringValueA(const char* key, const char* name, const char* text, uint32_t size);

  // "%d.%03d" of the whole part and the thousandths, both truncated toward zero, with the
  // sign kept for -1 < x < 0 ("-0.250"). Values outside the 32-bit range, and values that
  // are not numbers, are written in exponent form. Writes at most 16 bytes.
  static void FloatToString(float x, char* text);

  // The settings block of the serial-server and gateway program. The two descriptions are
  // 200-byte buffers and the gateway data a 100-byte buffer of the caller's.
  // True when every value up to "Zeno Gateway Type" was read (reading stops at the first
  // that cannot be); the gateway data is then the stored text, or "48213" when it is
  // missing, and a stored one that cannot be read makes the result false.
  static bool ReadQNPServerSettingsFromRegistry(uint8_t& commPort, uint32_t& baudRate, uint8_t& dataBits,
                                                uint8_t& parity, uint8_t& stopBits, uint16_t& isGatewayConnection,
                                                int32_t& clientAppId, char* clientDescription, char* primaryEmText,
                                                int32_t& siteNumber, int32_t& gatewayNodeNumber,
                                                int32_t& gatewayType, char* gatewayData);
  // Writes every value, each even when an earlier one failed; true when all succeeded. A
  // text that could not be read back into its buffer (a description over 199 characters,
  // gateway data over 99) is not written, and makes the result false.
  static bool WriteQNPServerSettingsToRegistry(uint8_t commPort, uint32_t baudRate, uint8_t dataBits, uint8_t parity,
                                               uint8_t stopBits, uint16_t isGatewayConnection, int32_t clientAppId,
                                               const char* clientDescription, const char* primaryEmText,
                                               int32_t siteNumber, int32_t gatewayNodeNumber, int32_t gatewayType,
                                               const char* gatewayData);
  // 1 when "BypassKvnGatewayForLocalNet" reads "Yes" in any letter case; otherwise stores
  // "No" there and gives 0.
  static int32_t IsKvnGatewayBypassedForLocalNet();
};
