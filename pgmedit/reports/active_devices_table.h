#pragma once
#include <cstdint>
#include <string>

#include "engine/library_loader.h"
#include "session/session.h"

// The work table "Temp_Active_Devices" that the active-detector and active-module reports print
// from: one row per detector or module of the current node with the texts the report shows. It
// is built in the open database just before each of these reports and stays there until the
// next one replaces it.
namespace pgmedit::reports {

enum class ActiveDevices : int16_t { Detectors = 1, Modules = 2 };

class ActiveDevicesTable {
public:
  static constexpr char kTable[] = "Temp_Active_Devices";
  // What the address column holds: a longer address text fails its row.
  static constexpr int32_t kAddressColumnSize = 12;

  ActiveDevicesTable(OpenDatabases& databases, const NodeEdit& edit, LibraryLoader& loader)
      : databases_(databases), edit_(edit), loader_(loader) {}

  // Drops the table `name` of the open database; a table that is not there is no failure, and
  // nothing is reported.
  void DeleteTable(const std::string& name);
  // Drops the work table and makes it anew, empty. False when making it failed (the old table
  // could not be dropped, the database is read-only or none is open).
  bool CreateTempActiveDevicesTable();
  // Fills the work table with the detectors (every one of the node) or the modules (those that
  // the saved query GetDisplayableReportModules gives) of NodeEdit::Current. A row whose step
  // fails (a null equation, a missing library, a text too long for its column) is written as far
  // as it goes, the others still are, and the result is false; a source that cannot be read
  // leaves the table empty and gives false.
  bool LoadTempActiveDeviceTable(ActiveDevices kind);

private:
  OpenDatabases& databases_;
  const NodeEdit& edit_;
  LibraryLoader& loader_;
};

}  // namespace pgmedit::reports
