#pragma once
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "host/window_host.h"

// A window host for rules tests: it opens nothing on screen, keeps which windows count as open,
// and records every request ("Open SysData", "Close Device 3", "Refresh Checks").
class RecordingHost final : public pgmedit::WindowHost {
public:
  // A window as the host double hands it out: it counts its refreshes.
  struct Window final : pgmedit::HostedWindow {
    void Refresh() override { ++refreshes; }
    int refreshes = 0;
  };

  pgmedit::HostedWindow* Open(const pgmedit::WindowId& id) override;
  pgmedit::HostedWindow* Find(const pgmedit::WindowId& id) const override;
  void Refresh(const pgmedit::WindowId& id) override;
  bool Close(const pgmedit::WindowId& id) override;
  std::vector<pgmedit::WindowId> OpenWindows() const override;
  // The window set active while it is open.
  std::optional<pgmedit::WindowId> ActiveWindow() const override;
  void SetActive(const pgmedit::WindowId& id) { active_ = id; }

  // Open and Find hand out `window` for `id` (a test's own window offering more than
  // HostedWindow) while `id` counts as open.
  void Provide(const pgmedit::WindowId& id, pgmedit::HostedWindow* window) { provided_[id] = window; }
  // Runs `closing` when the window closes, as the window's own work as it goes (the system-data
  // window writing what it holds).
  void OnClose(const pgmedit::WindowId& id, std::function<void()> closing) { closing_[id] = std::move(closing); }
  // Makes Close refuse for this window (a window that keeps itself open).
  void RefuseClose(const pgmedit::WindowId& id) { refusing_.insert(id); }
  // The requests so far, in order.
  const std::vector<std::string>& Requests() const { return requests_; }
  void ClearRequests() { requests_.clear(); }

private:
  std::map<pgmedit::WindowId, Window> windows_;
  std::vector<pgmedit::WindowId> order_;
  std::set<pgmedit::WindowId> refusing_;
  std::map<pgmedit::WindowId, pgmedit::HostedWindow*> provided_;
  std::map<pgmedit::WindowId, std::function<void()>> closing_;
  mutable std::vector<std::string> requests_;
  std::optional<pgmedit::WindowId> active_;
};
