#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QCloseEvent>
#include <QApplication>
#include <QMainWindow>
#include <QScrollBar>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>

#include <prolarch/platform/qt_test_app.h>

#include "host/qt_window_host.h"
#include "recording_host.h"

namespace {

using pgmedit::EditorWindow;
using pgmedit::QtWindowHost;
using pgmedit::WindowId;

// A window that can be told to refuse closing, as a window with unsaved input does.
class TestWindow final : public QWidget, public pgmedit::HostedWindow {
public:
  explicit TestWindow(bool* refuse) : refuse_(refuse) { resize(200, 100); }
  void Refresh() override { ++refreshes; }
  int refreshes = 0;

protected:
  void closeEvent(QCloseEvent* event) override {
    if (*refuse_)
      event->ignore();
    else
      event->accept();
  }

private:
  bool* refuse_;
};

class QtWindowHostTest : public ::testing::Test {
protected:
  void SetUp() override {
    prolarch::ui::TestApplication();
    main_ = std::make_unique<QMainWindow>();
    frame_ = new QMdiArea(main_.get());
    main_->setCentralWidget(frame_);
    main_->resize(800, 600);
    main_->show();
    host_ = std::make_unique<QtWindowHost>(frame_, main_.get());
    const auto make = [this](const WindowId& id) {
      made_.push_back(id);
      return new TestWindow(&refuse_);
    };
    for (EditorWindow window : {EditorWindow::SysData, EditorWindow::Device, EditorWindow::Checks})
      host_->Register(window, make);
    host_->Register(EditorWindow::frmCLoop, make, QtWindowHost::Placement::OnTop);
  }

  std::unique_ptr<QMainWindow> main_;
  QMdiArea* frame_ = nullptr;
  std::unique_ptr<QtWindowHost> host_;
  std::vector<WindowId> made_;
  bool refuse_ = false;
};

TEST_F(QtWindowHostTest, OpensEachWindowOnceAndFindsItByItsIdentity) {
  const WindowId loop3 = WindowId::Point(3);
  pgmedit::HostedWindow* window = host_->Open(loop3);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(host_->Open(loop3), window);
  EXPECT_EQ(host_->Find(loop3), window);
  EXPECT_FALSE(host_->IsOpen(WindowId::Point(13)));
  EXPECT_EQ(made_.size(), 1u);
  // Inside the frame, at the size the window was made at.
  auto* sub = qobject_cast<QMdiSubWindow*>(host_->Widget(loop3)->parentWidget());
  ASSERT_NE(sub, nullptr);
  EXPECT_EQ(host_->Widget(loop3)->size(), QSize(200, 100));
  // A window without a factory does not open.
  EXPECT_EQ(host_->Open(WindowId::Of(EditorWindow::frmPrint)), nullptr);

  host_->Refresh(loop3);
  EXPECT_EQ(host_->FindAs<TestWindow>(loop3)->refreshes, 1);

  // Closed by the user from its title bar, it is no longer found, and opens afresh.
  sub->close();
  EXPECT_FALSE(host_->IsOpen(loop3));
  EXPECT_NE(host_->Open(loop3), nullptr);
  EXPECT_EQ(made_.size(), 2u);

  pgmedit::HostedWindow* dialog = host_->Open(WindowId::Of(EditorWindow::frmCLoop));
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(host_->Widget(WindowId::Of(EditorWindow::frmCLoop))->isWindow());
  EXPECT_EQ(host_->OpenWindows(), (std::vector<WindowId>{loop3, WindowId::Of(EditorWindow::frmCLoop)}));
}

// In a small work area every child that fits opens wholly in view; one that does not opens at
// the top left, and the work area scrolls to it.
TEST_F(QtWindowHostTest, AChildOpensInsideTheVisibleWorkAreaAndTheAreaScrollsToOneThatDoesNotFit) {
  main_->resize(420, 320);
  QApplication::processEvents();
  const QRect area = frame_->viewport()->rect();
  for (int16_t tag = 1; tag <= 6; ++tag) {
    ASSERT_NE(host_->Open(WindowId::Point(tag)), nullptr);
    const QRect placed = host_->Widget(WindowId::Point(tag))->parentWidget()->geometry();
    EXPECT_TRUE(area.contains(placed)) << tag;
  }
  host_->Register(EditorWindow::frmAssoc, [this](const WindowId&) {
    auto* window = new TestWindow(&refuse_);
    window->resize(700, 500);
    return window;
  });
  ASSERT_NE(host_->Open(WindowId::Of(EditorWindow::frmAssoc)), nullptr);
  QWidget* large = host_->Widget(WindowId::Of(EditorWindow::frmAssoc))->parentWidget();
  EXPECT_LE(large->x(), 24 * 7);
  EXPECT_LE(large->y(), 24 * 7);
  EXPECT_GE(large->x(), 0);
  EXPECT_GE(large->y(), 0);
  EXPECT_EQ(host_->Widget(WindowId::Of(EditorWindow::frmAssoc))->size(), QSize(700, 500));
  QApplication::processEvents();
  EXPECT_TRUE(frame_->horizontalScrollBar()->isVisible());
  EXPECT_TRUE(frame_->verticalScrollBar()->isVisible());
}

// A window sized by what it is shown once open (the comparison window by its file names) is
// given the room the work area has; its frame follows it, moved wholly into view. The frame
// resized by the user sizes the window, and nothing runs away.
TEST_F(QtWindowHostTest, AChildsFrameFollowsTheSizeItsWindowGivesItselfWithinTheWorkArea) {
  ASSERT_NE(host_->Open(WindowId::Of(EditorWindow::SysData)), nullptr);
  QWidget* window = host_->Widget(WindowId::Of(EditorWindow::SysData));
  auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget());
  ASSERT_NE(frame, nullptr);
  const QSize around = frame->size() - window->size();
  frame->move(500, 400);
  const QSize room = pgmedit::RoomInView(*window);
  EXPECT_EQ(room, frame_->viewport()->size() - around);

  window->resize(room);
  EXPECT_EQ(window->size(), room);
  EXPECT_EQ(frame->size(), room + around);
  EXPECT_EQ(frame->geometry(), frame_->viewport()->rect());

  window->resize(250, 120);
  EXPECT_EQ(frame->size(), QSize(250, 120) + around);
  EXPECT_EQ(frame->pos(), QPoint(0, 0));

  frame->resize(300, 200);
  QApplication::processEvents();
  EXPECT_EQ(frame->size(), QSize(300, 200));
  EXPECT_EQ(window->size(), QSize(300, 200) - around);

  // A window of its own has the screen's room.
  ASSERT_NE(host_->Open(WindowId::Of(EditorWindow::frmCLoop)), nullptr);
  QWidget* dialog = host_->Widget(WindowId::Of(EditorWindow::frmCLoop));
  const QSize screen = dialog->screen()->availableGeometry().size();
  EXPECT_EQ(pgmedit::RoomInView(*dialog), screen - (dialog->frameGeometry().size() - dialog->size()));
}

TEST_F(QtWindowHostTest, TheEndOfAnEditClosesTheEditWindowsAndNotTheOthers) {
  for (const WindowId& id : {WindowId::Point(0), WindowId::Point(20), WindowId::Of(EditorWindow::SysData),
                             WindowId::Of(EditorWindow::Checks), WindowId::Of(EditorWindow::frmCLoop)})
    ASSERT_NE(host_->Open(id), nullptr);
  refuse_ = true;
  EXPECT_FALSE(host_->CloseEditWindows(pgmedit::UnsavedValues::Written));
  EXPECT_TRUE(host_->IsOpen(WindowId::Of(EditorWindow::SysData)));
  refuse_ = false;
  EXPECT_TRUE(host_->CloseEditWindows(pgmedit::UnsavedValues::Written));
  EXPECT_EQ(host_->OpenWindows(), std::vector<WindowId>{WindowId::Of(EditorWindow::frmCLoop)});
}

TEST_F(QtWindowHostTest, TheWindowWorkedInIsTheActiveChildWindow) {
  host_->Open(WindowId::Of(EditorWindow::SysData));
  host_->Open(WindowId::Point(3));
  frame_->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(host_->Widget(WindowId::Point(3))->parentWidget()));
  EXPECT_EQ(host_->ActiveWindow(), WindowId::Point(3));
  frame_->setActiveSubWindow(
      qobject_cast<QMdiSubWindow*>(host_->Widget(WindowId::Of(EditorWindow::SysData))->parentWidget()));
  EXPECT_EQ(host_->ActiveWindow(), WindowId::Of(EditorWindow::SysData));
  host_->Close(WindowId::Of(EditorWindow::SysData));
  host_->Close(WindowId::Point(3));
  EXPECT_EQ(host_->ActiveWindow(), std::nullopt);
}

TEST(RecordingHost, RecordsTheOrderInWhichTheEndOfAnEditClosesWindows) {
  RecordingHost host;
  for (const WindowId& id : {WindowId::Of(EditorWindow::frmAssoc), WindowId::Point(0), WindowId::Point(12),
                             WindowId::Of(EditorWindow::SysData), WindowId::Of(EditorWindow::Menu)})
    host.Open(id);
  host.ClearRequests();
  EXPECT_TRUE(host.CloseEditWindows(pgmedit::UnsavedValues::Written));
  EXPECT_EQ(host.Requests(),
            (std::vector<std::string>{"Close Device 12", "Close Device 0", "Close SysData", "Close frmAssoc"}));
  EXPECT_EQ(host.OpenWindows(), std::vector<WindowId>{WindowId::Of(EditorWindow::Menu)});
}

}  // namespace
