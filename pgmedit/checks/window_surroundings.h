#pragma once

#include "checks/checks_rules.h"
#include "host/window_host.h"
#include "session/session.h"

namespace pgmedit::checks {

// The Checks window's surroundings in the editor: the session's check state, and the point
// windows of the node edit and the system-data window through the window host.
class WindowSurroundings final : public ChecksSurroundings {
public:
  WindowSurroundings(CheckStatus& check, const NodeEdit& edit, WindowHost& host)
      : check_(check), edit_(edit), host_(host) {}
  void SetChecksUpToDate(CheckState state) override { check_.ChecksUpToDate = state; }
  void RefreshDeviceWindows() override;
  void RefreshSysDataAnnunciators() override;

private:
  CheckStatus& check_;
  const NodeEdit& edit_;
  WindowHost& host_;
};

}  // namespace pgmedit::checks
