// The point commands of the main window's Edit menu and toolbar while the user moves through the
// menus: a menu opened and closed is no leaving of the point window, so the commands on its
// current row stay on.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QApplication>
#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QTableView>
#include <QTest>

#include "database_dialog_fixture.h"
#include "points/device.h"
#include "shell/ribbon_button.h"

namespace {

using pgmedit::EditorWindow;
using pgmedit::WindowId;

// The editor with loop 1's detectors of site 1 node 1 open, the point LOBBY current.
class PointMenuTest : public DatabaseDialogTest {
protected:
  void SetUp() override {
    DatabaseDialogTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(OpenFixtureDatabase());
    pgmedit::QtWindowHost& host = panel_->Host();
    host.Register(EditorWindow::Device, [this, &host](const WindowId& id) {
      return new pgmedit::points::Device(session_, host, *panel_, libraries_, script_, id.tag);
    });
    Trigger(Command::Menu_Main_Edit);
    Dialog()->Controls().SiteCombo->setEditText(QStringLiteral("1"));
    Dialog()->Controls().NodeCombo->setEditText(QStringLiteral("1"));
    Dialog()->DoFunction_Click(2);
    ASSERT_TRUE(Shown(Command::Menu_View));
    QApplication::setActiveWindow(panel_.get());
    Trigger(pgmedit::LoopItem(1));
    QWidget* window = panel_->Host().Widget(WindowId::Point(1));
    ASSERT_NE(window, nullptr);
    sheet_ = window->findChild<QTableView*>(QStringLiteral("DeviceSheet"));
    ASSERT_NE(sheet_, nullptr);
    sheet_->setFocus();
    QTest::mouseClick(sheet_->viewport(), Qt::LeftButton, {}, sheet_->visualRect(sheet_->model()->index(0, 1)).center());
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), sheet_);
  }

  // The Edit menu's point items and the point toolbar buttons that are on.
  std::vector<std::string> PointCommandsOn() const {
    std::vector<std::string> on;
    for (Command item : {Command::Menu_Edit_Copy, Command::Menu_Edit_Edit, Command::Menu_Edit_FindAssFwd,
                         Command::Menu_Edit_FindAssRev})
      if (Enabled(item)) on.push_back(panel_->MenuItem(item).objectName().toStdString());
    for (int button = 9; button < Panel::kToolbarButtons; ++button)
      if (panel_->ribTools(button)->isEnabled() && button != 15 && button != 16 && button != 17)
        on.push_back("ribTools_" + std::to_string(button));
    return on;
  }

  // The Edit menu opened from the menu bar by a click on its title.
  QMenu* OpenEditMenu() {
    QMenuBar* bar = panel_->menuBar();
    QAction* edit = &panel_->MenuItem(Command::Menu_edit);
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(edit).center());
    QApplication::processEvents();
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
  }

  QTableView* sheet_ = nullptr;
};

TEST_F(PointMenuTest, AMenuOpenedAndClosedLeavesThePointCommandsOn) {
  const std::vector<std::string> on = PointCommandsOn();
  ASSERT_EQ(on, (std::vector<std::string>{"Menu_Edit_Copy", "Menu_Edit_Edit", "Menu_Edit_FindAssFwd",
                                          "Menu_Edit_FindAssRev", "ribTools_9", "ribTools_12", "ribTools_13",
                                          "ribTools_14"}));
  const struct {
    const char* how;
    std::function<void(QMenu*)> close;
  } closings[] = {
      {"Escape", [](QMenu* menu) { QTest::keyClick(menu, Qt::Key_Escape); }},
      {"Escape twice",
       [](QMenu* menu) {
         QTest::keyClick(menu, Qt::Key_Escape);
         QApplication::processEvents();
         if (QWidget* bar = QApplication::focusWidget()) QTest::keyClick(bar, Qt::Key_Escape);
       }},
      {"a click on its title",
       [this](QMenu* menu) {
         QMenuBar* bar = panel_->menuBar();
         const QPoint title = bar->actionGeometry(&panel_->MenuItem(Command::Menu_edit)).center();
         QTest::mouseClick(menu, Qt::LeftButton, {}, menu->mapFromGlobal(bar->mapToGlobal(title)));
       }},
  };
  for (const auto& closing : closings) {
    SCOPED_TRACE(closing.how);
    QMenu* menu = OpenEditMenu();
    ASSERT_NE(menu, nullptr);
    closing.close(menu);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(PointCommandsOn(), on);
    // Opened again, the menu offers them.
    menu = OpenEditMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(panel_->MenuItem(Command::Menu_Edit_Edit).isEnabled());
    QTest::keyClick(menu, Qt::Key_Escape);
    QApplication::processEvents();
    if (QApplication::focusWidget() != sheet_) sheet_->setFocus(Qt::MenuBarFocusReason);
    QApplication::processEvents();
  }
  // Leaving the grid for another control does switch them off.
  sheet_->clearFocus();
  panel_->DrawMenus();
  EXPECT_EQ(PointCommandsOn(), std::vector<std::string>{});
}

}  // namespace
