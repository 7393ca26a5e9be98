#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

#include "panel_fixture.h"
#include "session/install_detection.h"
#include "shell/ribbon_button.h"

namespace {

struct DesignItem {
  Command command;
  const char* name;
  const char* caption;
  bool shown;
  bool enabled;
};

// The menu tree as the program starts with no upload/download release installed.
const std::vector<DesignItem> kDesign = {
    {Command::Menu_Main_Node, "Menu_Main_Node", "&Database", true, true},
    {Command::Menu_Main_Edit, "Menu_Main_Edit", "&Edit Node", false, true},
    {Command::Menu_Main_Compare, "Menu_Main_Compare", "Co&mpare", false, true},
    {Command::Menu_Main_New, "Menu_Main_New", "&New Node", false, true},
    {Command::Menu_Main_Copy, "Menu_Main_Copy", "&Copy Node", false, true},
    {Command::Menu_Main_Delete, "Menu_Main_Delete", "&Delete Node", false, true},
    {Command::Menu_Seperator, "Menu_Seperator", "", false, true},
    {Command::Menu_Main_OpenDB, "Menu_Main_OpenDB", "Open Databa&se", true, true},
    {Command::Menu_Main_NewDB, "Menu_Main_NewDB", "New Data&base", true, true},
    {Command::Menu_Main_SaveAs, "Menu_Main_SaveAs", "Save Database As ...", false, true},
    {Command::Menu_Main_SaveAs_Latest, "Menu_Main_SaveAs_Latest", "Latest Version", true, true},
    {Command::Menu_Main_SaveAs_3_0, "Menu_Main_SaveAs_3_0", "3.0 Version", true, true},
    {Command::Menu_Main_SaveAs_2_82, "Menu_Main_SaveAs_2_82", "2.82 Version", true, true},
    {Command::Menu_Main_SaveAs_2_77, "Menu_Main_SaveAs_2_77", "2.77 Version", true, true},
    {Command::Menu_Seperator1, "Menu_Seperator1", "", true, true},
    {Command::Menu_Main_XlDr, "Menu_Main_XlDr", "Up/DownLoad (3.1)", false, true},
    {Command::Menu_Main_Pre3_0XlDr, "Menu_Main_Pre3_0XlDr", "Up/DownLoad (2.77)", false, true},
    {Command::Menu_Seperator3, "Menu_Seperator3", "", true, true},
    {Command::Menu_Main_Exit, "Menu_Main_Exit", "E&xit", true, true},
    {Command::Menu_PopUp, "Menu_PopUp", "PopUp", false, true},
    {Command::Menu_PopUp_Copy, "Menu_PopUp_Copy", "Copy", true, false},
    {Command::Menu_PopUp_Paste, "Menu_PopUp_Paste", "Paste", true, false},
    {Command::Menu_PopUp_Delete, "Menu_PopUp_Delete", "Delete", true, true},
    {Command::Menu_PopUp_Error, "Menu_PopUp_Error", "View Errors", true, false},
    {Command::Menu_PopUp_Edit, "Menu_PopUp_Edit", "Edit_Point", true, false},
    {Command::Menu_PopUp_FindAssFwd, "Menu_PopUp_FindAssFwd", "Find Forward Associations", true, false},
    {Command::Menu_PopUp_FindAssRev, "Menu_PopUp_FindAssRev", "Find Reverse Associations", true, false},
    {Command::Menu_edit, "Menu_edit", "&Edit", false, true},
    {Command::Menu_Edit_Copy, "Menu_Edit_Copy", "Copy", true, false},
    {Command::Menu_Edit_Paste, "Menu_Edit_Paste", "Paste", true, false},
    {Command::Menu_Edit_Error, "Menu_Edit_Error", "View Errors", true, false},
    {Command::Menu_Edit_Edit, "Menu_Edit_Edit", "Edit Point", true, false},
    {Command::Menu_Edit_FindAssFwd, "Menu_Edit_FindAssFwd", "Find Forward Associations", true, false},
    {Command::Menu_Edit_FindAssRev, "Menu_Edit_FindAssRev", "Find Reverse Associations", true, false},
    {Command::Menu_Seperator2, "Menu_Seperator2", "", true, true},
    {Command::Menu_Exit_Edit, "Menu_Exit_Edit", "E&xit Edit", true, true},
    {Command::Menu_Tools, "Menu_Tools", "&Tools", false, true},
    {Command::Menu_Check, "Menu_Check", "Program Check", true, true},
    {Command::Menu_Report, "Menu_Report", "Report Designer", true, true},
    {Command::Menu_CopyLoop, "Menu_CopyLoop", "Copy Loop", true, true},
    {Command::Menu_View, "Menu_View", "&View", false, true},
    {Command::Menu_System, "Menu_System", "&System ", true, false},
    {Command::Menu_Zone, "Menu_Zone", "&Zone ", true, true},
    {Command::Menu_Device_1, "Menu_Device_1", "Loop 1 Detectors", false, true},
    {Command::Menu_Device_10, "Menu_Device_10", "Loop 10 Detectors", false, true},
    {Command::Menu_Device_11, "Menu_Device_11", "Loop 1 Modules", false, true},
    {Command::Menu_Device_20, "Menu_Device_20", "Loop 10 Modules", false, true},
    {Command::Menu_Help, "Menu_Help", "&Help", true, true},
    {Command::Menu_HelpContents, "Menu_HelpContents", "&Contents         F1", true, true},
    {Command::Menu_HelpAbout, "Menu_HelpAbout", "&About Prolarch", true, true},
};

const std::vector<const char*> kTooltips = {
    "Open Database", "New Database", "Run XLDR 3.1", "Run XLDR 2.77", "Edit Node", "Copy Node",
    "New Node", "Compare Node", "Delete Node", "Copy Device", "Paste Device", "View Errors",
    "Edit Point", "Find Forward Associations", "Find Reverse Associations", "Program Check",
    "Report Designer", "Copy Loop",
};

// The menu item whose command each toolbar button runs.
const std::vector<Command> kCommands = {
    Command::Menu_Main_OpenDB, Command::Menu_Main_NewDB,      Command::Menu_Main_XlDr,
    Command::Menu_Main_Pre3_0XlDr, Command::Menu_Main_Edit,   Command::Menu_Main_Copy,
    Command::Menu_Main_New,    Command::Menu_Main_Compare,    Command::Menu_Main_Delete,
    Command::Menu_Edit_Copy,   Command::Menu_Edit_Paste,      Command::Menu_Edit_Error,
    Command::Menu_Edit_Edit,   Command::Menu_Edit_FindAssFwd, Command::Menu_Edit_FindAssRev,
    Command::Menu_Check,       Command::Menu_Report,          Command::Menu_CopyLoop,
};

}  // namespace

TEST_F(PanelTest, MenusStartInTheirDesignState) {
  Start();
  for (const DesignItem& item : kDesign) {
    QAction& action = panel_->MenuItem(item.command);
    EXPECT_EQ(action.objectName().toStdString(), item.name);
    EXPECT_EQ(action.text().toStdString(), item.caption) << item.name;
    EXPECT_EQ(action.isVisible(), item.shown) << item.name;
    // A hidden item cannot be chosen; its own state shows once it is shown.
    if (!item.shown) action.setVisible(true);
    EXPECT_EQ(action.isEnabled(), item.enabled) << item.name;
    if (!item.shown) action.setVisible(false);
    EXPECT_TRUE(action.shortcut().isEmpty()) << item.name;
  }
  for (int16_t index = 1; index <= 20; ++index) {
    const QAction& item = panel_->MenuItem(pgmedit::LoopItem(index));
    const std::string loop = std::to_string(index <= 10 ? index : index - 10);
    EXPECT_EQ(item.objectName().toStdString(), "Menu_Device_" + std::to_string(index));
    EXPECT_EQ(item.text().toStdString(), "Loop " + loop + (index <= 10 ? " Detectors" : " Modules"));
  }
  EXPECT_EQ(ShownMenus(), (std::vector<std::string>{"Menu_Main_Node", "Menu_Help"}));
  EXPECT_EQ(ShownDatabaseItems(), (std::vector<std::string>{"Menu_Main_OpenDB", "Menu_Main_NewDB", "Menu_Seperator1",
                                                            "Menu_Seperator3", "Menu_Main_Exit"}));
  EXPECT_EQ(EnabledButtons(), (std::vector<int>{0, 1}));
}

TEST_F(PanelTest, ToolbarButtonsCarryTheirTooltipsAndPicturesInFiveGroups) {
  Start();
  for (int index = 0; index < Panel::kToolbarButtons; ++index) {
    RibbonButton* button = panel_->ribTools(index);
    EXPECT_EQ(button->objectName().toStdString(), "ribTools_" + std::to_string(index));
    EXPECT_EQ(button->toolTip().toStdString(), kTooltips[static_cast<size_t>(index)]);
    EXPECT_FALSE(button->icon().isNull()) << index;
    EXPECT_EQ(button->iconSize(), QSize(13, 13));
  }
  // Left to right on screen: the node group shows New, Copy, Edit, Compare, Delete.
  const std::vector<int> screenOrder = {0, 1, 2, 3, 6, 5, 4, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17};
  const QWidget* strip = panel_->findChild<QWidget*>(QStringLiteral("pnlMain"));
  for (size_t i = 0; i < screenOrder.size(); ++i) {
    const QRect here = panel_->ribTools(screenOrder[i])->geometry();
    EXPECT_TRUE(strip->rect().contains(here)) << screenOrder[i];
    if (i > 0) {
      EXPECT_LE(panel_->ribTools(screenOrder[i - 1])->geometry().right(), here.left() - 1) << screenOrder[i];
    }
  }
  EXPECT_EQ(strip->height(), 20);
}

namespace {

using Rules = pgmedit::MainMenuRules;
using StateStep = void (pgmedit::MainMenuRules::*)();

struct MenuStateCase {
  const char* what;
  std::vector<StateStep> steps;
  bool current;  // the current release installed
  bool older;    // the older release installed
  std::vector<std::string> databaseItems;
  std::vector<int> buttons;
};

}  // namespace

TEST_F(PanelTest, StateProceduresSetTheDatabaseMenuAndToolbar) {
  const std::vector<std::string> noDb = {"Menu_Main_OpenDB", "Menu_Main_NewDB", "Menu_Seperator1",
                                         "Menu_Seperator3", "Menu_Main_Exit"};
  const std::vector<std::string> noDbBoth = {"Menu_Main_OpenDB", "Menu_Main_NewDB", "Menu_Seperator1", "Menu_Main_XlDr",
                                             "Menu_Main_Pre3_0XlDr", "Menu_Seperator3", "Menu_Main_Exit"};
  const std::vector<std::string> noNodeBoth = {"Menu_Main_New", "Menu_Main_OpenDB", "Menu_Main_NewDB", "Menu_Main_SaveAs",
                                               "Menu_Seperator1", "Menu_Main_XlDr", "Menu_Main_Pre3_0XlDr",
                                               "Menu_Seperator3", "Menu_Main_Exit"};
  const std::vector<std::string> nodesOlder = {"Menu_Main_Edit", "Menu_Main_Compare", "Menu_Main_New", "Menu_Main_Copy",
                                               "Menu_Main_Delete", "Menu_Main_OpenDB", "Menu_Main_NewDB",
                                               "Menu_Main_SaveAs", "Menu_Seperator1", "Menu_Main_Pre3_0XlDr",
                                               "Menu_Seperator3", "Menu_Main_Exit"};
  const std::vector<std::string> resetOlder = {"Menu_Main_OpenDB", "Menu_Main_NewDB", "Menu_Main_SaveAs", "Menu_Seperator1",
                                               "Menu_Main_Pre3_0XlDr", "Menu_Seperator3", "Menu_Main_Exit"};
  const std::vector<MenuStateCase> cases = {
      {"start, both installed", {}, true, true, noDbBoth, {0, 1, 2, 3}},
      {"no database after nodes", {&Rules::AddNodeMenu, &Rules::NoDatabaseMenu}, false, false, noDb, {0, 1}},
      {"no database keeps 2 and 3", {&Rules::AddNodeMenu, &Rules::NoDatabaseMenu}, true, true, noDbBoth, {0, 1, 2, 3}},
      {"no database after no node", {&Rules::NoNodeMenu, &Rules::NoDatabaseMenu}, true, true, noDbBoth, {0, 1}},
      {"no node", {&Rules::NoNodeMenu}, true, true, noNodeBoth, {0, 1, 6}},
      {"nodes, older only", {&Rules::AddNodeMenu}, false, true, nodesOlder, {0, 1, 3, 4, 5, 6, 7, 8}},
      {"nodes after no node, older only", {&Rules::NoNodeMenu, &Rules::AddNodeMenu}, false, true, nodesOlder,
       {0, 1, 3, 4, 5, 6, 7, 8}},
      {"dialog up", {&Rules::AddNodeMenu, &Rules::HideMainNodeToolButtons}, false, true, nodesOlder, {}},
      {"dialog closed", {&Rules::AddNodeMenu, &Rules::HideMainNodeToolButtons, &Rules::ShowMainNodeToolButtons},
       false, true, nodesOlder, {0, 1, 3, 4, 5, 6, 7, 8}},
      {"reset without a database", {&Rules::AddNodeMenu, &Rules::MenuResetNoDB}, false, true, resetOlder,
       {0, 1, 3, 4, 5, 6, 7, 8}},
  };
  for (const MenuStateCase& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    if (c.current) Install(pgmedit::kXldr3_0Key, 10);
    if (c.older) Install(pgmedit::kPre3_0XldrKey, 10);
    Panel& panel = Start();
    for (StateStep step : c.steps) (panel.Menus().*step)();
    panel.DrawMenus();
    EXPECT_EQ(ShownDatabaseItems(), c.databaseItems);
    EXPECT_EQ(EnabledButtons(), c.buttons);
    EXPECT_EQ(ShownMenus(), (std::vector<std::string>{"Menu_Main_Node", "Menu_Help"}));
  }
}

TEST_F(PanelTest, ResetDeviceMenusHidesAndDisablesTheTwentyLoopItems) {
  Start();
  for (int16_t index = 1; index <= 20; index += 3) {
    QAction& item = panel_->MenuItem(pgmedit::LoopItem(index));
    item.setVisible(true);
    item.setEnabled(index % 2 == 0);
  }
  panel_->Menus().ResetDeviceMenus();
  panel_->DrawMenus();
  for (int16_t index = 1; index <= 20; ++index) {
    const Command item = pgmedit::LoopItem(index);
    EXPECT_FALSE(Shown(item)) << index;
    panel_->MenuItem(item).setVisible(true);  // as the system-data window shows a loop
    EXPECT_FALSE(Enabled(item)) << index;
  }
  EXPECT_TRUE(Enabled(Command::Menu_Zone));
}

TEST_F(PanelTest, EachToolbarButtonRunsItsMenuItemsCommandAndNeverStaysDown) {
  Start();
  std::map<Command, int> runs;
  for (Command command : kCommands)
    QObject::connect(&panel_->MenuItem(command), &QAction::triggered, [&runs, command] { ++runs[command]; });
  // Launching the upload/download program is not what this test is about.
  script_.programStartsSucceed = false;
  for (int index = 0; index < Panel::kToolbarButtons; ++index) {
    RibbonButton* button = panel_->ribTools(index);
    button->setEnabled(true);
    button->click();
    EXPECT_EQ(runs[kCommands[static_cast<size_t>(index)]], 1) << index;
    EXPECT_FALSE(button->isDown()) << index;
    EXPECT_FALSE(button->isChecked()) << index;
  }
  // Disabled Edit items still run from their enabled buttons, as the button's own command.
  EXPECT_FALSE(Enabled(Command::Menu_Edit_Copy));
  EXPECT_EQ(runs.size(), kCommands.size());
}

TEST_F(PanelTest, AnyToolbarClickFirstClosesTheComparisonWindow) {
  Start();
  for (int index : {0, 1, 16}) {
    QWidget* sub = OpenStandIn(pgmedit::WindowId::Of(pgmedit::EditorWindow::frmComp));
    bool closedBeforeCommand = false;
    auto connection = QObject::connect(&panel_->MenuItem(kCommands[static_cast<size_t>(index)]), &QAction::triggered,
                                       [&] { closedBeforeCommand = !sub->isVisible(); });
    panel_->ribTools(index)->setEnabled(true);
    panel_->ribTools(index)->click();
    EXPECT_TRUE(closedBeforeCommand) << index;
    QObject::disconnect(connection);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

TEST_F(PanelTest, OnlyTheButtonUnderTheMouseIsHighlighted) {
  Start();
  const auto highlighted = [this] {
    std::vector<int> indexes;
    for (int index = 0; index < Panel::kToolbarButtons; ++index)
      if (panel_->ribTools(index)->Highlight() > 0) indexes.push_back(index);
    return indexes;
  };
  const auto moveOver = [](QWidget* widget) {
    QMouseEvent move(QEvent::MouseMove, QPointF(2, 2), widget->mapToGlobal(QPointF(2, 2)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
  };
  panel_->ribTools(3)->setEnabled(true);
  panel_->ribTools(5)->setEnabled(true);
  moveOver(panel_->ribTools(3));
  EXPECT_EQ(highlighted(), std::vector<int>{3});
  moveOver(panel_->ribTools(5));
  EXPECT_EQ(highlighted(), std::vector<int>{5});

  panel_->Note()->setText(QStringLiteral("Alarm verification count"));
  moveOver(panel_->findChild<QWidget*>(QStringLiteral("pnlMain")));
  EXPECT_TRUE(highlighted().empty());
  EXPECT_EQ(panel_->Note()->text(), QStringLiteral("Alarm verification count"));

  moveOver(panel_->ribTools(0));
  moveOver(panel_->findChild<QMdiArea*>()->viewport());
  EXPECT_TRUE(highlighted().empty());
  EXPECT_TRUE(panel_->Note()->text().isEmpty());
}

namespace {

// A window whose button offers loop 3's View items and takes them back, as the system-data
// window's installed loops do; it draws nothing.
class MenuChanger final : public QPushButton, public pgmedit::HostedWindow {
public:
  explicit MenuChanger(pgmedit::MainWindow& main) {
    connect(this, &QPushButton::clicked, [this, &main] { main.Offers().ShowLoopItems(3, offered_ = !offered_); });
  }

private:
  bool offered_ = false;
};

}  // namespace

TEST_F(PanelTest, TheMenusAreDrawnWhenAnyWindowChangesWhatTheyOffer) {
  Start();
  const pgmedit::WindowId id = pgmedit::WindowId::Of(pgmedit::EditorWindow::frmCLoop);
  panel_->Host().Register(id.window, [this](const pgmedit::WindowId&) { return new MenuChanger(*panel_); });
  panel_->Host().Open(id);
  auto* button = qobject_cast<QPushButton*>(panel_->Host().Widget(id));
  ASSERT_NE(button, nullptr);
  ASSERT_FALSE(Shown(Command::Menu_Device_3));

  QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_TRUE(Shown(Command::Menu_Device_3));
  EXPECT_TRUE(Shown(Command::Menu_Device_13));

  QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_FALSE(Shown(Command::Menu_Device_3));
  EXPECT_FALSE(Shown(Command::Menu_Device_13));
}
