#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>

#include <prolarch/platform/qt_test_focus.h>

#include "database_dialog_fixture.h"
#include "host/twips.h"
#include "node_fixture.h"
#include "shell/menu.h"

namespace {

using prolarch::ui::TabOrder;

// The controls of the dialog that a mode shows, with their frame's.
std::vector<QWidget*> ShownControls(const Menu& menu) {
  std::vector<QWidget*> shown;
  for (QWidget* child : menu.findChildren<QWidget*>())
    if (child->isVisibleTo(&menu) && !qobject_cast<QGroupBox*>(child)) shown.push_back(child);
  return shown;
}

TEST_F(DatabaseDialogTest, TheNodeDialogOpensAtItsSizeWithItsCaptionAndEveryFieldOfItsMode) {
  node_fixture::MakeDatabase(Path("nodes.mdb"));
  ASSERT_EQ(Pick(Path("nodes.mdb")), pgmedit::OpenResult::OpenedWithNodes);
  CloseDialog();
  const QSize size(pgmedit::TwipsToPixels(Menu::kWidth), pgmedit::TwipsToPixels(Menu::kHeight));
  EXPECT_EQ(size, QSize(674, 205));
  const struct {
    void (Panel::*command)();
    const char* caption;
    std::vector<std::string> tabOrder;
  } modes[] = {
      {&Panel::Menu_Main_New_Click, "New Node", {"DBNameShow", "NewSiteNumber", "NewNodeNumber", "DoFunction_5", "DoFunction_1"}},
      {&Panel::Menu_Main_Edit_Click, "Edit Node", {"DBNameShow", "SiteCombo", "NodeCombo", "DoFunction_2", "DoFunction_1"}},
      {&Panel::Menu_Main_Delete_Click, "Delete Node", {"DBNameShow", "SiteCombo", "NodeCombo", "DoFunction_0", "DoFunction_1"}},
      {&Panel::Menu_Main_Copy_Click, "Copy Node",
       {"DB1NameShow", "DB2NameShow", "cmboSourceNetwork", "NodeSourceCombo", "Network2Dest", "Node2Dest", "DoFunction_3",
        "DoFunction_4"}},
  };
  for (const auto& mode : modes) {
    SCOPED_TRACE(mode.caption);
    (panel_.get()->*mode.command)();
    Menu* menu = Dialog();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->size(), size);
    EXPECT_EQ(menu->windowTitle().toStdString(), mode.caption);
    // Inside the main window, its frame around it: nothing of the dialog is cut off.
    auto* frame = qobject_cast<QMdiSubWindow*>(menu->parentWidget());
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->isVisible());
    EXPECT_TRUE(frame->contentsRect().size().expandedTo(size) == frame->contentsRect().size());

    const std::vector<QWidget*> shown = ShownControls(*menu);
    for (QWidget* control : shown) {
      const QRect place(control->mapTo(menu, QPoint(0, 0)), control->size());
      EXPECT_TRUE(menu->rect().contains(place)) << control->objectName().toStdString();
      EXPECT_GT(control->width(), 0);
      // A caption is never cut off.
      if (auto* label = qobject_cast<QLabel*>(control)) {
        EXPECT_LE(label->sizeHint().width(), label->width()) << label->text().toStdString();
      }
      // Shown controls never lie on top of one another.
      for (QWidget* other : shown) {
        if (other == control || other->parentWidget() != control->parentWidget()) continue;
        EXPECT_FALSE(control->geometry().intersects(other->geometry()))
            << control->objectName().toStdString() << " " << other->objectName().toStdString();
      }
    }
    QWidget* first = menu->findChild<QWidget*>(QString::fromStdString(mode.tabOrder.front()));
    EXPECT_EQ(TabOrder(first), mode.tabOrder);
    CloseDialog();
  }
}

// Two files of one long folder whose names differ in a word, picked as database A and B of a
// comparison and as the source and destination of a copy: each path button shows its file name
// whole, the folder shortened in its middle, and the whole path on hover, so the two are told
// apart. A name too long for the button shows its end.
TEST_F(DatabaseDialogTest, ThePathButtonsOfTheCopyAndCompareFramesShowTheFileNameAndTheWholePathOnHover) {
  const std::string folder = Path("site_programming_for_the_north_campus_building_a_fire_alarm_network") + "/";
  std::filesystem::create_directory(folder);
  const std::string before = "node_5_programming_before_the_annual_inspection.mdb";
  const std::string after = "node_5_programming_after_the_annual_inspection.mdb";
  const std::string longAfter =
      "north_campus_building_a_fire_alarm_network_node_5_programming_as_received_from_the_site_"
      "after_the_annual_inspection_changes_by_the_technicians_on_call.mdb";
  for (const std::string& name : {before, after, longAfter}) node_fixture::MakeDatabase(folder + name);
  ASSERT_EQ(Pick(folder + before), pgmedit::OpenResult::OpenedWithNodes);
  const QString ellipsis(QChar(0x2026));
  const struct {
    Command command;
    std::string other;
    QString otherShows;
  } cases[] = {{Command::Menu_Main_Compare, after, QString::fromStdString("/" + after)},
               {Command::Menu_Main_Copy, after, QString::fromStdString("/" + after)},
               {Command::Menu_Main_Compare, longAfter, QStringLiteral("after_the_annual_inspection_changes_by_the_technicians_on_call.mdb")}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.other);
    Trigger(c.command);
    ASSERT_NE(Dialog(), nullptr);
    script_.QueueFile(folder + c.other);
    Dialog()->DB2NameShow_Click();
    const auto& controls = Dialog()->Controls();
    const struct {
      QPushButton* button;
      std::string path;
      QString shows;
    } buttons[] = {{controls.DB1NameShow, folder + before, QString::fromStdString("/" + before)},
                   {controls.DB2NameShow, folder + c.other, c.otherShows}};
    for (const auto& b : buttons) {
      SCOPED_TRACE(b.button->text().toStdString());
      EXPECT_TRUE(b.button->text().endsWith(b.shows));
      EXPECT_TRUE(b.button->text().contains(ellipsis));
      EXPECT_LE(b.button->sizeHint().width(), b.button->width());
      EXPECT_EQ(b.button->toolTip().toStdString(), b.path);
    }
    CloseDialog();
  }
}

}  // namespace
