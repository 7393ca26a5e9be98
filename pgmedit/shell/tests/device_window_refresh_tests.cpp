// RefreshDeviceWindows over stand-in point windows.
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/edit_windows.h"
#include "shell/device_window_refresh.h"

using namespace pgmedit;

namespace {

// A host whose point windows are stand-ins that log what they are asked to refresh.
class StandInHost final : public WindowHost {
public:
  struct PointWindow final : HostedWindow, PointWindowRefresh {
    PointWindow(std::vector<std::string>& log, int16_t tag) : log(log), tag(tag) {}
    void RefreshGrid() override { log.push_back("grid " + std::to_string(tag)); }
    void RefreshEditPanel() override { log.push_back("panel " + std::to_string(tag)); }
    std::vector<std::string>& log;
    int16_t tag;
  };
  void Add(int16_t tag) { windows_.try_emplace(tag, log, tag); }
  HostedWindow* Open(const WindowId& id) override { return Find(id); }
  HostedWindow* Find(const WindowId& id) const override {
    auto found = windows_.find(id.tag);
    return id.window == EditorWindow::Device && found != windows_.end() ? const_cast<PointWindow*>(&found->second)
                                                                        : nullptr;
  }
  void Refresh(const WindowId&) override {}
  bool Close(const WindowId&) override { return true; }
  std::vector<WindowId> OpenWindows() const override { return {}; }

  std::vector<std::string> log;

private:
  std::map<int16_t, PointWindow> windows_;
};

TEST(RefreshDeviceWindows, EachOpenPointWindowShowsItsGridThenItsPanelInSlotOrder) {
  Session session;
  StandInHost host;
  RefreshDeviceWindows(session.Edit, host);
  EXPECT_TRUE(host.log.empty());  // no point window open

  // Slot 1 the detectors of loop 3, slot 2 freed again, slot 3 the zones window.
  session.Edit.PointWindows.Alloc(3);
  session.Edit.PointWindows.Alloc(12);
  session.Edit.PointWindows.Alloc(0);
  session.Edit.PointWindows.Free(12);
  host.Add(3);
  host.Add(0);
  host.Add(12);  // a window whose slot is free is not asked
  RefreshDeviceWindows(session.Edit, host);
  EXPECT_EQ(host.log, (std::vector<std::string>{"grid 3", "panel 3", "grid 0", "panel 0"}));
}

}  // namespace
