#pragma once

#include "checks/checks_rules.h"
#include "host/window_host.h"
#include "session/session.h"

namespace pgmedit::checks {

// The Checks window's surroundings in the editor: the session's check state, and the point
// windows and the system-data window through the window host.
class WindowSurroundings final : public ChecksSurroundings {
public:
  WindowSurroundings(Session& session, WindowHost& host) : session_(session), host_(host) {}
  void SetChecksUpToDate(CheckState state) override { session_.ProgramCheck.ChecksUpToDate = state; }
  void RefreshDeviceWindows() override;
  void RefreshSysDataAnnunciators() override;

private:
  Session& session_;
  WindowHost& host_;
};

}  // namespace pgmedit::checks
