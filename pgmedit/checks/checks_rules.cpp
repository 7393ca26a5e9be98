#include "checks/checks_rules.h"

#include <algorithm>

namespace pgmedit::checks {

// Follows what the check shows, so the window's state is known without asking the widgets.
class ChecksRules::Tracking final : public CheckDisplay {
public:
  explicit Tracking(ChecksRules& rules) : rules_(rules), view_(rules.view_), state_(rules.state_) {}
  void SetBusyPointer(bool busy) override { view_.SetBusyPointer(busy); }
  void ShowStatusBox(bool shown) override {
    if (shown) state_ = ChecksState::Running;
    view_.ShowStatusBox(shown);
  }
  void ShowResultsBox(bool shown) override {
    if (shown) state_ = ChecksState::Result;
    view_.ShowResultsBox(shown);
  }
  void SetProgress(int32_t percent) override { view_.SetProgress(percent); }
  void SetAction(const std::string& caption) override { view_.SetAction(caption); }
  void SetResult(const std::string& caption) override { view_.SetResult(caption); }
  void RefreshGrids() override { rules_.RefreshGrids(); }
  void Yield() override { view_.Yield(); }

private:
  ChecksRules& rules_;
  ChecksView& view_;
  ChecksState& state_;
};

std::optional<GridLayout> LayoutGrids(int32_t windowWidth, int32_t windowHeight, bool minimized, GridNeeds needs) {
  if (minimized) return std::nullopt;
  const int64_t both = std::max(0, windowWidth - 100);
  const int64_t device = std::max(0, needs.device);
  const int64_t needed = device + std::max(0, needs.annunciator);
  const auto deviceWidth = static_cast<int32_t>(needed > 0 ? both * device / needed : both / 2);
  return GridLayout{std::max(0, windowHeight - 600), deviceWidth, static_cast<int32_t>(both) - deviceWidth,
                    deviceWidth};
}

int32_t WidthShowingGrids(GridNeeds needs) { return needs.device + needs.annunciator + 100; }

std::string ReportFileName(int16_t index) { return index == 0 ? "deverror.rpt" : "annunerr.rpt"; }

ChecksRules::ChecksRules(OpenDatabases& databases, const NodeEdit& edit, CbeParser parse, ChecksView& view,
                         ChecksSurroundings& surroundings, prolarch::ui::Services& ui)
    : databases_(databases), edit_(edit), parse_(std::move(parse)), view_(view), surroundings_(surroundings), ui_(ui) {}

void ChecksRules::RunCheckClick() {
  if (state_ == ChecksState::Running || state_ == ChecksState::Result || !databases_.MainDb.IsOpen()) return;
  Tracking display(*this);
  outcome_ = RunChecks(*databases_.MainDb.db, edit_.Current.Network, edit_.Current.Node, parse_, display);
  surroundings_.RefreshDeviceWindows();
  surroundings_.RefreshSysDataAnnunciators();
}

void ChecksRules::CheckOkClick() {
  view_.ShowResultsBox(false);
  surroundings_.SetChecksUpToDate(CheckState::UpToDate);
  RefreshGrids();
  view_.ShowDeviceGrid();
  state_ = ChecksState::Reviewing;
  view_.Yield();
  view_.ShowAnnunciatorGrid();
}

void ChecksRules::RefreshGrids() {
  if (!databases_.MainDb.IsOpen()) {
    view_.ShowPointErrors({});
    view_.ShowAnnunciatorErrors({});
    return;
  }
  const auto points = ReadPointErrors(*databases_.MainDb.db, edit_.Current);
  view_.ShowPointErrors(points.rows);
  if (points.failure) ui_.Message({.title = "Checks", .text = *points.failure});
  const auto annunciators = ReadAnnunciatorErrors(*databases_.MainDb.db, edit_.Current);
  view_.ShowAnnunciatorErrors(annunciators.rows);
  if (annunciators.failure) ui_.Message({.title = "Checks", .text = *annunciators.failure});
}

}  // namespace pgmedit::checks
