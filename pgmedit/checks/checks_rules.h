#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include <prolarch/dao/database.h>
#include <prolarch/platform/ui.h>

#include "checks/association_pass.h"
#include "checks/check_display.h"
#include "checks/error_rows.h"
#include "checks/program_check.h"
#include "session/session.h"

namespace pgmedit::checks {

// What the Checks window shows: its three buttons only, the progress box, the result box, or the
// two error grids.
enum class ChecksState { Empty, Running, Result, Reviewing };

// The widgets of the Checks window: the check's controls and the two grids.
class ChecksView : public CheckControls {
public:
  virtual void ShowDeviceGrid() = 0;
  virtual void ShowAnnunciatorGrid() = 0;
  // Each grid's rows, replacing what it showed.
  virtual void ShowPointErrors(const std::vector<PointErrorRow>& rows) = 0;
  virtual void ShowAnnunciatorErrors(const std::vector<AnnunciatorErrorRow>& rows) = 0;
};

// What the Checks window reaches outside itself.
class ChecksSurroundings {
public:
  virtual ~ChecksSurroundings() = default;
  virtual void SetChecksUpToDate(CheckState state) = 0;
  // Every open point window reads its rows again.
  virtual void RefreshDeviceWindows() = 0;
  // When the system-data window is open: closes its annunciator point page, saving the label,
  // when that page is shown, then marks the annunciators that have errors.
  virtual void RefreshSysDataAnnunciators() = 0;
};

// The grids' place in the window, in twips.
struct GridLayout {
  int32_t height;
  int32_t deviceWidth;
  int32_t annunWidth;
  int32_t annunLeft;  // the annunciator grid's left edge
};

// The widths, in twips, in which each grid shows every heading and every row's text whole.
struct GridNeeds {
  int32_t device = 0;
  int32_t annunciator = 0;
};

// The grids below the buttons, side by side, sharing the window's width less 100 in proportion to
// what each needs (halves when neither needs anything), so that a window wide enough for both
// shows both whole and a narrower one cuts both alike. Nothing moves while the window is
// minimized; a window too small for them gives them no room rather than a negative size.
std::optional<GridLayout> LayoutGrids(int32_t windowWidth, int32_t windowHeight, bool minimized, GridNeeds needs);

// The window width, in twips, at which both grids show whole: what they need and the 100 beside
// them.
int32_t WidthShowingGrids(GridNeeds needs);

// The report each print button prints: "deverror.rpt" for button 0, "annunerr.rpt" for any other.
std::string ReportFileName(int16_t index);

// The rules of the Checks window over the node being edited.
class ChecksRules {
public:
  ChecksRules(OpenDatabases& databases, const NodeEdit& edit, CbeParser parse, ChecksView& view,
              ChecksSurroundings& surroundings, prolarch::ui::Services& ui);

  ChecksState State() const { return state_; }
  const std::optional<CheckOutcome>& LastOutcome() const { return outcome_; }

  // Runs the check, then refreshes the point windows and the system-data window's annunciators.
  // Does nothing at all while a check runs or its result waits for OK, or without a database.
  void RunCheckClick();
  // Acknowledges the result: the check counts as up to date and both grids show.
  void CheckOkClick();
  // Both grids show the node's errors as the database holds them now: none without a database. A
  // query that cannot be read says why under "Checks" and keeps the rows read before.
  void RefreshGrids();
  // The window cannot close while a check runs: the check drives its controls until it ends.
  bool MayClose() const { return state_ != ChecksState::Running; }

private:
  class Tracking;

  OpenDatabases& databases_;
  const NodeEdit& edit_;
  CbeParser parse_;
  ChecksView& view_;
  ChecksSurroundings& surroundings_;
  prolarch::ui::Services& ui_;
  ChecksState state_ = ChecksState::Empty;
  std::optional<CheckOutcome> outcome_;
};

}  // namespace pgmedit::checks
