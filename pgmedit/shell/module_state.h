#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <QPointer>
#include <QWidget>

#include <prolarch/dao/database.h>

namespace pgmedit {

// The default widths of the point grid's twelve columns, in twips.
inline constexpr std::array<int16_t, 12> kDefaultDeviceColumnWidths = {815, 1488, 1692, 515, 468, 1860,
                                                                       1200, 455, 504, 480, 492, 540};

// The editor's module-level state, shared by all its windows for the life of the process. The
// names are those the windows use; truth values are 16-bit (True -1, False 0).
struct ModuleState {
  // The open database: the one being edited, the source of a copy, database A of a comparison.
  std::optional<prolarch::dao::Database> MainDb;
  std::string MainDbPath;
  int16_t MainDbOpen = 0;
  // The second database: the destination of a copy or database B of a comparison.
  std::optional<prolarch::dao::Database> OtherDb;
  std::string OtherDbPath;
  int16_t OtherDbOpen = 0;
  // The comparison work file.
  std::optional<prolarch::dao::Database> CompareDb;
  std::string CompareDbPath;
  int16_t CompareDbOpen = 0;

  // The schema version the open database was converted from; 0 for the latest schema.
  double OpenDbVersion = 0;
  // Site and node of the node being edited, copied, or compared as A; node B of a comparison;
  // the destination of a node copy.
  int32_t CurrentNetwork = 0;
  int16_t CurrentNode = 0;
  int32_t OtherNetwork = 0;
  int16_t OtherNode = 0;
  int32_t DestNetwork = 0;
  int16_t DestNode = 0;
  // 1 when the database picker refused a database for having no nodes.
  int16_t PickCancelled = 0;

  std::array<int16_t, 12> DeviceColumnWidths{};
  // A zone-boundary change is being typed in the system-data window.
  int16_t BoundaryEditPending = 0;

  // Point windows by slot, from 1 (element 0 is never used); per slot whether it is free
  // (True) or in use (0); per point-window tag (0 zones, 1 to 20 loops) the slot it occupies.
  std::vector<QPointer<QWidget>> DeviceForms = std::vector<QPointer<QWidget>>(1);
  std::vector<int16_t> DeviceSlotFree = std::vector<int16_t>(1, 0);
  std::vector<int16_t> DeviceSlotByTag = std::vector<int16_t>(1, 0);
};

ModuleState& Module();

}  // namespace pgmedit
