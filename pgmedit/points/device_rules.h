#pragma once
#include <array>
#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <prolarch/platform/ui.h>

#include "host/main_window.h"
#include "identity/help_contexts.h"
#include "host/window_host.h"
#include "points/device_data.h"
#include "points/point_changes.h"
#include "points/point_panel_rules.h"
#include "points/point_window_identity.h"
#include "session/session.h"

// The rules of a point window and its grid, without widgets: what the window loads and shows,
// what the current row enables, what a double click does, the shared column widths and the
// layout on a resize.
namespace pgmedit::points {

inline constexpr int32_t kPointWindowHelpTopic = help::kPointWindows;

enum class DoubleClickOutcome {
  AddNew,   // no point under the current row: a new point is added
  Refused,  // a loop-1 module reserved by an NFPA option; the user was told
  Edit,     // the point opens in the edit panel
};

// The edit panel's Done_Edit buttons, left to right.
enum class EditPanelButton { Install = 0, Uninstall = 1, Cancel = 2 };

// What the window does after a Done_Edit button.
enum class EditPanelOutcome {
  StaysOpen,    // Install refused: the panel keeps the point with the user's values
  Installed,    // the panel closes; the grid reads its rows again, the point current
  Uninstalled,  // the panel closes; the grid reads its rows again, the first row current
  Cancelled,    // the panel's controls show the stored point again and it closes; the grid stays
};

// The edit panel's values for Install, asked for only when Install is pressed: nothing when they
// cannot be stored (the user was told why, or an equation box is still pending).
using InstallValuesSource = std::function<std::optional<InstallValues>()>;

// Twips of the window's inner area and of the controls that the resize places.
struct DeviceLayout {
  int32_t gridWidth = 0;
  int32_t gridHeight = 0;
  int32_t addNewTop = 0;
};

class DeviceRules {
public:
  DeviceRules(OpenDatabases& databases, NodeEdit& edit, CheckStatus& check, MainWindow& main,
              prolarch::ui::Services& ui, int16_t tag);

  const PointWindowIdentity& Identity() const { return identity_; }
  const GridLayout& Layout() const { return layout_; }
  // The grid's rows (without the add row) and the type list.
  const std::vector<DeviceRow>& Rows() const { return deviceData_.Rows(); }
  const std::vector<DeviceType>& Types() const { return types_; }
  // The queries the window has run.
  int32_t Queries() const { return deviceData_.Queries() + typeQueries_; }

  // The load's reads: "Loading Devices", then the rows and the type list. A read that fails is
  // shown to the user and leaves the grid empty.
  void Load();
  // RefreshDeviceWindows: the grid's rows, then the edit panel's.
  void Refresh();

  // A cell's text as the grid shows it; `row` may be the add row (Rows().size()), which is empty.
  std::string CellText(size_t row, int column) const;
  // The row is drawn yellow on black: its error count is above 0.
  bool Marked(size_t row) const;

  // The grid's current row changed; nothing for the add row. Makes this the active point window
  // and sets the point commands by the row (UpdateEditMenus).
  void RowChanged(std::optional<size_t> row);
  // The point commands for the current row (none: no row is current), by PointCommand.
  PointCommandStates CommandsFor(std::optional<size_t> row) const;
  // DisableEditMenus: every point command off.
  void DisableEditMenus();
  // The edit panel opens on a point: every point command would reload the panel or leave it, so
  // all stay off, whatever row changes meanwhile, until it closes and they follow `row` again.
  void EditPanelOpened();
  void EditPanelClosed(std::optional<size_t> row);
  // The double click and EditPoint.
  DoubleClickOutcome DoubleClick(std::optional<size_t> row);
  // ShowPoint's read: the point `deviceId` as stored, or nothing when it is gone or cannot be read
  // (the user was told why).
  std::optional<StoredPoint> ReadPoint(int16_t deviceId);
  // A Done_Edit button on the point `deviceId` (none: no row is current). Install stores the
  // panel's values; Uninstall deletes the point, whether or not that succeeds, and no row stays
  // current on it; Cancel stores nothing.
  EditPanelOutcome Done(EditPanelButton button, std::optional<int16_t> deviceId, const InstallValuesSource& values);
  // The annunciator points the edit panel offers for `panel` and the type: none when they cannot
  // be read (the debug window says why).
  std::vector<int16_t> FreeAnnunciatorPoints(int16_t panel, int16_t typeId) const;
  // A column was resized: every column's width, in twips, becomes the program's.
  void StoreColumnWidths(const std::array<double, kDeviceColumns>& twips);
  // The window closes: the point commands go off and its slot is free again.
  void Unload();

  static DeviceLayout Resize(int32_t innerWidth, int32_t innerHeight);

private:
  void ShowReadFailure(const std::exception& error);

  OpenDatabases& databases_;
  NodeEdit& edit_;
  CheckStatus& check_;
  MainWindow& main_;
  MenuOffers& offers_;  // the main window's, taken when made
  prolarch::ui::Services& ui_;
  PointWindowIdentity identity_;
  GridLayout layout_;
  DeviceData deviceData_;
  std::vector<DeviceType> types_;
  int32_t typeQueries_ = 0;
  bool editPanelOpen_ = false;
};

}  // namespace pgmedit::points
