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
};
