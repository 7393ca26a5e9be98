#include <cstdint>
#include <optional>

#include <gtest/gtest.h>

#include "identity/program_identity.h"
#include "session_fixture.h"
#include "shell/help_context.h"

namespace {

using pgmedit::ActiveHelpContext;
using pgmedit::EditorWindow;
using pgmedit::kPanelHelpContext;
using pgmedit::WindowId;

// A window with a help topic of its own, or none.
struct TopicWindow final : pgmedit::HostedWindow {
  std::optional<int32_t> HelpContext() const override { return topic; }
  std::optional<int32_t> topic;
};

class HelpContextTest : public SessionTest {};

TEST_F(HelpContextTest, F1AsksTheWindowWorkedInThroughTheHostElseShowsTheMainWindowsTopic) {
  const WindowId checks = WindowId::Of(EditorWindow::Checks);
  TopicWindow window;
  window.topic = 35;
  host_.Provide(checks, &window);
  EXPECT_EQ(ActiveHelpContext(host_), kPanelHelpContext);  // the main window is worked in

  host_.Open(checks);
  host_.SetActive(checks);
  EXPECT_EQ(ActiveHelpContext(host_), 35);
  window.topic = 19;  // the window's topic follows its work, as a tab of the system-data window
  EXPECT_EQ(ActiveHelpContext(host_), 19);
  window.topic.reset();
  EXPECT_EQ(ActiveHelpContext(host_), kPanelHelpContext);

  window.topic = 35;
  host_.Close(checks);
  EXPECT_EQ(ActiveHelpContext(host_), kPanelHelpContext);
}

}  // namespace
