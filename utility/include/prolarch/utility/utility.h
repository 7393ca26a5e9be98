#pragma once
#include <cstdint>
#include <string>

#include <prolarch/device_type.h>
#include <prolarch/export.h>
#include <prolarch/utility/generic_data.h>

// Point-address text forms and small text and number helpers. Holds no data: callers
// make an instance for each use.
class PROLARCH_EXPORT UTILITY {
public:
  UTILITY() = default;
  UTILITY(const UTILITY&) = default;
  UTILITY& operator=(const UTILITY&) = default;
  virtual ~UTILITY();

  // Long form: "S{system}" when asked, "N{node}", then the part that names the type.
  // A type without a text form gives an empty text and a debug line.
  std::string ConvertAddressToString(int32_t type, int32_t node, int32_t addr1, int32_t addr2, int32_t addr3,
                                     int32_t system, bool withSystem);
  std::string ConvertAddressToString(int32_t type, int32_t node, int32_t addr1, int32_t addr2, int32_t system,
                                     bool withSystem);
  // Short form: the type part alone.
  std::string ConvertAddressToShortString(int32_t type, int32_t addr1, int32_t addr2, int32_t addr3 = 0);

  // Parses an address text into `address`, touching only the fields the text names.
  // Any malformed text (null included) sets the type to DEVICE_INVALID.
  void ConvertStringToAddress(const char* text, GENERIC_DATA& address);

  // The decimal number at the cursor, which moves past it; -1 (cursor unmoved) when the
  // cursor is not at a digit or the run of digits is longer than seven.
  int32_t NumberParse(const char*& cursor);

  // 0 when the numbers are equal, 1 when they differ.
  uint8_t AreNumbersEqual(uint32_t a, uint32_t b);
  // 0 when the texts count as equal, 1 when they differ. Each text that is neither null
  // nor empty loses its trailing unprintable characters and then its trailing blanks in
  // the caller's buffer; leading unprintable characters are skipped in the comparison.
  // Two null texts are equal; a null text differs from every other, the empty one too.
  uint8_t AreStringsEqual(char* a, char* b);
  // 0x20 to 0x7E.
  bool IsPrintableChar(char c);
  // Cuts trailing blanks (0x20 only) in place; a null text is ignored.
  void RemoveTrailingSpace(char* text);

  // "major.minor", with a "0" before the minor when zeroPad is set, and " B{build}" for
  // a build above 0; the text of the unknown version when asked for 255.255.
  std::string ConvertVersionNumbertoString(int32_t major, int32_t minor, int32_t build, bool zeroPad,
                                           bool unknownWhen255);
  // The numbers at the start, after the first "." and after the first "B" (0 where there
  // is none).
  void ConvertStringtoVersionNumber(const char* text, int32_t& major, int32_t& minor, int32_t& build);

  // The byte that makes the sum of the data and itself 0 modulo 256.
  uint8_t CalculateChecksum(const uint8_t* data, uint16_t length);
  // Writes the bytes as "%02X " with a line feed after every bytesPerLine bytes (0: one
  // line). False when the file cannot be written.
  bool WriteByteArrayToFile(const char* path, const uint8_t* data, uint32_t length, uint16_t bytesPerLine);
  // Zeroes `size` bytes of the destination and copies the text into it, cut to size - 1.
  // Texts are single-byte throughout, so the two names do the same.
  void ConvertAnsiStringToUnicode(const char* source, char* destination, uint16_t size);
  void ConvertUnicodeStringToAnsi(const char* source, char* destination, uint16_t size);

  // There is no screen here: the device context is a stable handle that draws nothing,
  // kept in m_hDc from the first call until its release.
  static void* GetUtilDC();
  static void ReleaseUtilDC();
  static void* m_hDc;
};
