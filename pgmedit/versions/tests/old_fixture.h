#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include <prolarch/dao/database.h>
#include <prolarch/dao/value.h>

// Old-schema databases made from the old templates, with a few nodes of points, loops and
// annunciators, for the conversion's tests.
namespace old_fixture {

inline constexpr const char* kTemplates[] = {"qx7391_277.dat", "qx7391_282.dat", "qx7391_3.dat"};
inline constexpr double kLevels[] = {2.77, 2.82, 3.0};

// A setting of node 1 in [Nodes]: the old column, the value written there, the current column and
// the value it must hold after the conversion (the fallback when the old table lacks the column).
struct NodeSetting {
  const char* oldColumn;
  prolarch::dao::Value written;
  const char* column;
  prolarch::dao::Value converted;
  prolarch::dao::Value fallback = prolarch::dao::Value();
};
const std::vector<NodeSetting>& NodeOneSettings();

// A point of [Devices] and the row it becomes in [QX7391 Device Data] (no row when it is not
// installed).
struct OldPoint {
  int node;
  int loop;
  int device;
  prolarch::dao::Value sensitivity;
  bool installed;
  int type;  // the device type: fire alarm or not
  bool tracking;
  int newType;
  int newDevice;
  int newSensitivity;
  bool newTracking;
};

// A fire-alarm device type of the catalogue (group 1 or 4, not 41 or 56) and one of another group.
struct Catalogue {
  int fireAlarmType;
  int otherType;
};
Catalogue ReadCatalogue(prolarch::dao::Database& db);
std::vector<OldPoint> Points(const Catalogue& catalogue);

// Makes `path` from the old template `templateName` in `templateFolder`: node 1 with NFPA 72A and
// every setting of NodeOneSettings that the template holds, node 2 without NFPA 72A, their loops,
// points and annunciators.
void MakeOldDatabase(const std::string& templateFolder, const char* templateName, const std::string& path);

// The bytes of a file.
std::string Contents(const std::string& path);
// The names in a folder.
std::vector<std::string> FolderNames(const std::filesystem::path& folder);

}  // namespace old_fixture
