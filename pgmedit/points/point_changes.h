#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include <prolarch/platform/ui.h>

#include "points/point_panel_rules.h"
#include "points/point_window_identity.h"
#include "session/session.h"

// Every change of a node's points from a point window, each in one transaction: installing the
// edit panel's values, the clipboard's copy, paste and delete, and adding a point.
namespace pgmedit::points {

// What Install stores, as the panel shows it.
struct InstallValues {
  std::optional<int16_t> typeId;
  std::string label;
  std::string annunPanel;
  std::string annunPoint;
  PointControls controls;
  std::string forward;
  std::string reverse;
  std::string ccbe;
  bool forwardActivated = false;  // the selected type's Logic
};
// Install: the columns in one update. False when nothing was stored (the user was told under
// "Check Data"); no type chosen counts as a failure.
bool InstallPoint(OpenDatabases& databases, const NodeEdit& edit, CheckStatus& check, prolarch::ui::Services& ui,
                  const PointWindowIdentity& identity, int16_t deviceId, const InstallValues& values);

// CopyPoint: the window's point onto the clipboard, which changes only when the whole copy
// succeeded. False (after "Please select a device row for copying.") otherwise.
bool CopyPoint(OpenDatabases& databases, NodeEdit& edit, prolarch::ui::Services& ui,
               const PointWindowIdentity& identity, std::optional<int16_t> deviceId);

enum class DeleteReason {
  Cut,        // the popup Delete: stops when the copy fails or the point is reserved
  Uninstall,  // the edit panel's Uninstall: the user asked for the point to go
};
// DeletePoint: copies the point, then deletes it. True when the row was deleted; the check is
// then out of date.
bool DeletePoint(OpenDatabases& databases, NodeEdit& edit, CheckStatus& check, prolarch::ui::Services& ui,
                 const PointWindowIdentity& identity, int16_t deviceId, DeleteReason reason);

// PastePoint / AddNewPoint: the new point's row with all its columns in one transaction. The
// Device ID created, or nothing (the user was told why, or there was nothing to do).
std::optional<int16_t> PastePoint(OpenDatabases& databases, const NodeEdit& edit, CheckStatus& check,
                                  prolarch::ui::Services& ui, const PointWindowIdentity& identity);
std::optional<int16_t> AddNewPoint(OpenDatabases& databases, const NodeEdit& edit, CheckStatus& check,
                                   prolarch::ui::Services& ui, const PointWindowIdentity& identity);

}  // namespace pgmedit::points
