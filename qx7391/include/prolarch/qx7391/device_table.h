#pragma once
#include <cstdint>

#include <prolarch/export.h>
#include <prolarch/qx7391_device.h>

// The panel's device types and its point, system and annunciator trouble texts, read once
// from the catalogues of the run-time database (the kind 2 binding of the database manager).
// One table per process; every member is static.
//
// Every getter is safe at any time: an index outside what was read gives the fallback entry
// (device type 119, point text 24, system text 253, annunciator text 19), and before the table
// is read, or after a failed read, the entries are those of a type never read (disabled, allows
// nothing) and empty texts.
class PROLARCH_EXPORT QX7391_DEVICE_TABLE {
public:
  static constexpr uint16_t DEVICE_TYPES = 121;
  static constexpr uint16_t POINT_TROUBLES = 26;
  static constexpr uint16_t POINT_TROUBLE_SIZE = 40;
  static constexpr uint16_t SYSTEM_TROUBLES = 255;
  static constexpr uint16_t SYSTEM_TROUBLE_SIZE = 70;
  static constexpr uint16_t ANX_TROUBLES = 21;
  static constexpr uint16_t ANX_TROUBLE_SIZE = 40;

  virtual ~QX7391_DEVICE_TABLE() = default;

  // Reads the four catalogues, releasing what an earlier call read; true only when all four
  // reads succeeded. Entries that a read did not fill keep their defaults.
  static bool InitializeTable();
  // Releases every entry and text.
  static void DeleteTable();

  static QX7391_DEVICE* GetDeviceInformation(int32_t typeId);
  // The type's displayable flag; true for a type id beyond what was read.
  static bool IsDisplayPoint(int32_t typeId);
  // Each copies the text into a buffer of its own, which the next call of the same getter
  // overwrites.
  static char* GetTroubleString(int32_t index);
  static char* GetSystemTroubleString(int32_t index);
  static char* GetANXTroubleString(int32_t index);
  // The index of the text of a panel trouble code: a few codes share the text of another.
  static uint8_t GetConvertedTroubleIndex(uint8_t code);

  static QX7391_DEVICE* deviceTypeTable[DEVICE_TYPES];
  static uint16_t numberOfTypeIds;
  static char* troubleStrings[POINT_TROUBLES];
  static uint16_t numberOfDeviceTroubleStrings;
  static char* systemTroubleStrings[SYSTEM_TROUBLES];
  static uint16_t numberOfSystemTroubleStrings;
  static char* anxTroubleString[ANX_TROUBLES];
  static uint16_t numberOfANXTroubleStrings;
};
