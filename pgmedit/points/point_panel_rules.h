#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "points/device_data.h"
#include "session/session.h"

// The edit panel's rules without widgets: a point's stored values, which equation box, options
// and sensitivity its device type offers, and what the panel shows when a point opens.
namespace pgmedit::points {

// A point's row of [QX7391 Device Data] as the panel reads it. An empty switch counts as false;
// an empty number as 0.
struct StoredPoint {
  int16_t deviceId = 0;
  int16_t type = 0;
  int16_t typeId = 0;
  std::string label;
  std::string cbe;  // empty when the column is empty
  std::string ccbe;
  int16_t annunPanel = 0;
  int16_t annunPoint = 0;
  bool verifySilence = false;
  bool dayNightWalk = false;
  bool tracking = false;
  int16_t sensitivity = 0;  // 1 High, 2 Low, anything else Medium
};
// The window's point at `deviceId` (Data1), or nothing when it is not there. Throws DaoError.
std::optional<StoredPoint> ReadStoredPoint(OpenDatabases& databases, const NodeEdit& edit,
                                           const PointWindowIdentity& identity, int16_t deviceId);

// The sensitivity buttons, left to right.
enum class Sensitivity : int16_t { High = 0, Medium = 1, Low = 2 };
Sensitivity SensitivityOf(int16_t stored);

struct OptionBox {
  bool shown = false;
  bool enabled = true;
  bool ticked = false;
  friend bool operator==(const OptionBox&, const OptionBox&) = default;
};

// What the panel shows of the type-dependent controls.
struct PointControls {
  bool panelShown = false;
  bool forwardBox = false;
  bool reverseBox = false;
  bool ccbeBox = false;
  OptionBox verify, silence, tracking, walktest, dayNight;
  bool sensitivityShown = false;
  Sensitivity sensitivity = Sensitivity::Medium;
  friend bool operator==(const PointControls&, const PointControls&) = default;
};

// ConfigurePointControls: a control that is not on screen first takes the stored value, then
// every control is shown or hidden as the type asks. No type (a stored Type ID missing from the
// window's list) offers nothing.
void ConfigurePointControls(PointControls& controls, const DeviceType* type, const StoredPoint& stored);

// The type of `typeId` in the list, or null.
const DeviceType* FindType(const std::vector<DeviceType>& types, int16_t typeId);

// What ShowPoint puts into the panel for a point.
struct PanelContent {
  std::string deviceNumber;
  std::optional<int16_t> typeId;  // the type selected; nothing when the stored one is not listed
  std::string label;
  std::string annunPanel;
  std::string annunPoint;
  std::string forward;  // the stored CBE for a forward type, else "()"
  std::string reverse;  // the stored CBE for a reverse type, else "OR()"
  std::string ccbe;
  bool cancelEnabled = true;
};
PanelContent ShowPointContent(const StoredPoint& stored, const DeviceType* type, bool newPoint);

}  // namespace pgmedit::points
