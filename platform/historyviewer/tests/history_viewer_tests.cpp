#include <gtest/gtest.h>

#include <prolarch/platform/history_viewer.h>
#include <prolarch/platform/scripted_history_viewer.h>

using prolarch::historyviewer::ScopedControl;
using prolarch::historyviewer::ScriptedViewer;

TEST(HistoryViewer, NoViewerRunsAndNoneStarts) {
  EXPECT_FALSE(IsEventscopeAppInitialized());
  EXPECT_EQ(TerminateEventscopeApp(), EVENTARC_ERR::Success);
  EXPECT_EQ(InitEventscopeApp(3), EVENTARC_ERR::NoViewer);
  EXPECT_FALSE(IsEventscopeAppInitialized());
}

TEST(HistoryViewer, InstalledViewerAnswersForTheScopeOnly) {
  ScriptedViewer viewer;
  viewer.running = true;
  {
    ScopedControl installed(viewer);
    EXPECT_TRUE(IsEventscopeAppInitialized());
    EXPECT_EQ(TerminateEventscopeApp(), EVENTARC_ERR::Success);
    EXPECT_FALSE(IsEventscopeAppInitialized());
    viewer.startResult = EVENTARC_ERR::StartFailed;
    EXPECT_EQ(InitEventscopeApp(7), EVENTARC_ERR::StartFailed);
    EXPECT_FALSE(IsEventscopeAppInitialized());
  }
  EXPECT_EQ(viewer.calls, (std::vector<std::string>{"IsRunning", "Terminate", "IsRunning", "Start 7", "IsRunning"}));
  EXPECT_FALSE(IsEventscopeAppInitialized());
}
