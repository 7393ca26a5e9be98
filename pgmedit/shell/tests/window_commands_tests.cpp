#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <prolarch/dao/database.h>

#include "database_dialog_fixture.h"
#include "host/edit_windows.h"
#include "node_fixture.h"
#include "identity/program_identity.h"
#include "shell/diagnostics_entry.h"
#include "shell/menu.h"
#include "shell/placeholder_windows.h"

namespace {

using namespace node_fixture;
using pgmedit::EditorWindow;
using pgmedit::WindowId;

// The check results window as far as the main window uses it: it counts the checks run.
struct ChecksWindow final : QWidget, pgmedit::HostedWindow, pgmedit::ProgramCheckRunner {
  explicit ChecksWindow(int& runs) : runs_(runs) {}
  void RunCheckClick() override { ++runs_; }
  int& runs_;
};

// The main window with a database of nodes open and the windows of later subsystems standing in.
class WindowCommandTest : public DatabaseDialogTest {
protected:
  void SetUp() override {
    DatabaseDialogTest::SetUp();
    for (EditorWindow window : {EditorWindow::Device, EditorWindow::frmComp,
                                EditorWindow::frmDiagnostics, EditorWindow::frmHelpA})
      panel_->Host().Register(window, [this](const WindowId& id) {
        return pgmedit::MakePlaceholderWindow(id, session_, panel_->Host());
      });
    MakeDatabase(Path("a.mdb"));
    MakeDatabase(Path("b.mdb"));
    script_.QueueFile(Path("a.mdb"));
    Trigger(Command::Menu_Main_OpenDB);
    ASSERT_TRUE(session_.Databases.MainDb.IsOpen());
    ::setenv("XDG_DATA_HOME", Path("data").c_str(), 1);
  }
  void TearDown() override {
    ::unsetenv("XDG_DATA_HOME");
    DatabaseDialogTest::TearDown();
  }

  const struct Menu::Controls& C() { return Dialog()->Controls(); }

  // Database > Compare with database B picked and the nodes typed.
  void SetUpCompare(const char* nodeA, const char* siteB, const char* nodeB) {
    Trigger(Command::Menu_Main_Compare);
    script_.QueueFile(Path("b.mdb"));
    Dialog()->DB2NameShow_Click();
    C().NodeSourceCombo->setEditText(QString::fromLatin1(nodeA));
    C().cmboDestNetwork->setEditText(QString::fromLatin1(siteB));
    C().NodeSourceCombo2->setEditText(QString::fromLatin1(nodeB));
  }
};

TEST_F(WindowCommandTest, EachDatabaseCommandLeavesTheDialogInItsMode) {
  const std::vector<int> before = EnabledButtons();
  const struct {
    Command command;
    const char* title;
    bool nodeBox;
    std::vector<std::string> fields;  // the fields and buttons shown in the frame
    std::vector<std::string> labels;  // the copy frame's DB_Label (0..3)
    int helpContext;
    bool toolbarUnchanged;
  } modes[] = {
      {Command::Menu_Main_New, "New Node", true,
       {"NewNodeNumber", "NewSiteNumber", "DoFunction_1", "DoFunction_5"}, {}, 8, false},
      {Command::Menu_Main_Edit, "Edit Node", true,
       {"NodeCombo", "SiteCombo", "NodeDescription", "DoFunction_1", "DoFunction_2"}, {}, 8, false},
      {Command::Menu_Main_Delete, "Delete Node", true,
       {"NodeCombo", "SiteCombo", "NodeDescription", "DoFunction_0", "DoFunction_1"}, {}, 7, false},
      {Command::Menu_Main_Copy, "Copy Node", false,
       {"Node2Dest", "Network2Dest", "DoFunction_3", "DoFunction_4"},
       {"Source Database", "Destination Database", "Source Node", "Destination Node"}, 7, true},
      {Command::Menu_Main_Compare, "Compare Nodes", false,
       {"NodeSourceDescription2", "NodeSourceCombo2", "cmboDestNetwork", "DoFunction_3", "DoFunction_4"},
       {"Database A", "Database B", "Node A", "Node B"}, 7, true},
  };
  const char* optional[] = {"NodeCombo",       "SiteCombo",    "NodeDescription",        "NewNodeNumber",
                            "NewSiteNumber",   "Node2Dest",    "Network2Dest",           "NodeSourceCombo2",
                            "cmboDestNetwork", "DoFunction_0", "NodeSourceDescription2", "DoFunction_1",
                            "DoFunction_2",    "DoFunction_3", "DoFunction_4",           "DoFunction_5"};
  for (const auto& mode : modes) {
    SCOPED_TRACE(mode.title);
    Trigger(mode.command);
    Menu* dialog = Dialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle().toStdString(), mode.title);
    EXPECT_EQ(C().Node_Box->isHidden(), !mode.nodeBox);
    EXPECT_EQ(C().Copy_Node_Box->isHidden(), mode.nodeBox);
    QWidget* frame = mode.nodeBox ? static_cast<QWidget*>(C().Node_Box) : C().Copy_Node_Box;
    std::vector<std::string> shown;
    for (const char* name : optional) {
      // The command buttons belong to the dialog, the fields to their frame.
      const QWidget* owner = std::string_view(name).starts_with("DoFunction") ? static_cast<QWidget*>(dialog) : frame;
      if (auto* field = owner->findChild<QWidget*>(QString::fromLatin1(name)); field && !field->isHidden())
        shown.push_back(name);
    }
    std::vector<std::string> expected = mode.fields;
    std::sort(shown.begin(), shown.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(shown, expected);
    const QLabel* title = mode.nodeBox ? C().NodeBoxLabel : C().LblTitle;
    EXPECT_EQ(title->text().toStdString(), mode.title);
    for (size_t i = 0; i < mode.labels.size(); ++i) EXPECT_EQ(C().DB_Label[i]->text().toStdString(), mode.labels[i]);
    EXPECT_EQ(dialog->HelpContext(), mode.helpContext);
    EXPECT_FALSE(Shown(Command::Menu_Main_Node));
    if (mode.toolbarUnchanged)
      EXPECT_EQ(EnabledButtons(), before);
    else
      for (int index : EnabledButtons()) EXPECT_GT(index, 8);
    if (mode.nodeBox && !C().NewNodeNumber->isHidden()) {
      EXPECT_EQ(C().NewNodeNumber->text(), QStringLiteral("1"));
      EXPECT_EQ(C().NewSiteNumber->text(), QStringLiteral("0"));
    }
    CloseDialog();
    EXPECT_TRUE(Shown(Command::Menu_Main_Node));
  }
}

TEST_F(WindowCommandTest, AComparisonThatFailsLeavesTheDialogWithoutDatabaseB) {
  SetUpCompare("1", "", "2");
  // Node B cannot be copied.
  session_.Databases.OtherDb.db->Execute("DROP TABLE [QX7391 Annunciator Points]");
  Dialog()->DoFunction_Click(3);
  ASSERT_EQ(MessageTexts().size(), 1u);
  ASSERT_NE(Dialog(), nullptr);
  EXPECT_FALSE(session_.Databases.OtherDb.IsOpen());
  EXPECT_EQ(C().NodeSourceCombo2->count(), 0);
  EXPECT_FALSE(panel_->Host().IsOpen(WindowId::Of(EditorWindow::frmComp)));
}

TEST_F(WindowCommandTest, CompareShowsTheComparisonWindowAndClosesDatabaseB) {
  SetUpCompare("1", "", "2");
  Dialog()->DoFunction_Click(3);
  EXPECT_TRUE(MessageTexts().empty());
  EXPECT_EQ(Dialog(), nullptr);
  auto* window = dynamic_cast<QWidget*>(panel_->Host().Find(WindowId::Of(EditorWindow::frmComp)));
  ASSERT_NE(window, nullptr);
  // The window names what was compared, though database B is closed and forgotten.
  EXPECT_FALSE(session_.Databases.OtherDb.IsOpen());
  EXPECT_TRUE(session_.Databases.OtherDb.path.empty());
  const QString shown = window->findChild<QLabel*>()->text();
  EXPECT_TRUE(shown.contains(QString::fromStdString(Path("b.mdb") + ", site 1 node 2"))) << shown.toStdString();
  const std::string workFile = Path("data") + "/prolarch/compare.TMP";
  EXPECT_TRUE(shown.contains(QString::fromStdString(workFile))) << shown.toStdString();
  prolarch::dao::Database work = prolarch::dao::Database::Open(workFile);
  EXPECT_EQ(CountRows(work, "QX7391 System Data", 1, 2), 1);
  EXPECT_TRUE(session_.Databases.MainDb.IsOpen());
  // The Database menu is hidden while the comparison window is open, and comes back when it
  // closes, here by a toolbar button.
  EXPECT_FALSE(Shown(Command::Menu_Main_Node));
  panel_->ribTools_Click(7);
  EXPECT_FALSE(panel_->Host().IsOpen(WindowId::Of(EditorWindow::frmComp)));
  EXPECT_EQ(Dialog()->windowTitle().toStdString(), "Compare Nodes");
  CloseDialog();
  EXPECT_TRUE(Shown(Command::Menu_Main_Node));
}

TEST_F(WindowCommandTest, ASecondPressWhileACommandYieldsDoesNothing) {
  const struct {
    const char* name;
    int button;
    std::function<void()> setUp;
  } commands[] = {
      {"Edit", 2,
       [this] {
         Trigger(Command::Menu_Main_Edit);
         C().SiteCombo->setEditText(QStringLiteral("1"));
         C().NodeCombo->setEditText(QStringLiteral("1"));
       }},
      {"Compare", 3, [this] { SetUpCompare("1", "1", "2"); }},
  };
  for (const auto& command : commands) {
    SCOPED_TRACE(command.name);
    command.setUp();
    Menu* dialog = Dialog();
    QPushButton* button = C().DoFunction[static_cast<size_t>(command.button)];
    const size_t messages = MessageTexts().size();
    bool enabledMeanwhile = true;
    QTimer::singleShot(0, dialog, [&] {
      enabledMeanwhile = button->isEnabled();
      button->click();
      dialog->DoFunction_Click(command.button);
    });
    dialog->DoFunction_Click(command.button);
    EXPECT_FALSE(enabledMeanwhile);
    EXPECT_EQ(Dialog(), nullptr);
    EXPECT_EQ(MessageTexts().size(), messages);
    if (command.button == 2) {
      EXPECT_TRUE(Shown(Command::Menu_View));
      script_.QueueAnswer(prolarch::ui::Answer::No);
      Trigger(Command::Menu_Exit_Edit);
    }
  }
}

TEST_F(WindowCommandTest, APointWindowOpensByItsViewItemWithItsCaption) {
  Trigger(Command::Menu_Main_Edit);
  Dialog()->DoFunction_Click(2);
  ASSERT_TRUE(Shown(Command::Menu_View));
  Trigger(Command::Menu_Zone);
  panel_->Menus().ShowLoopItems(10, true);
  Trigger(Command::Menu_Device_20);
  QWidget* window = panel_->Host().Widget(WindowId::Point(20));
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->windowTitle().toStdString(), "Loop 10 Modules");
  EXPECT_EQ(session_.Edit.ActivePointTag, 20);
  EXPECT_FALSE(Enabled(Command::Menu_Device_20));
  EXPECT_FALSE(Enabled(Command::Menu_Zone));
  panel_->Host().Close(WindowId::Point(20));
  EXPECT_TRUE(Enabled(Command::Menu_Device_20));
  // Program Check twice: the check runs twice in one results window.
  int runs = 0;
  panel_->Host().Register(EditorWindow::Checks, [&runs](const WindowId&) { return new ChecksWindow(runs); });
  Trigger(Command::Menu_Check);
  panel_->ribTools_Click(15);
  const auto open = panel_->Host().OpenWindows();
  EXPECT_EQ(std::count(open.begin(), open.end(), WindowId::Of(EditorWindow::Checks)), 1);
  EXPECT_EQ(runs, 2);
  script_.QueueAnswer(prolarch::ui::Answer::No);
  Trigger(Command::Menu_Exit_Edit);
  EXPECT_FALSE(panel_->Host().IsOpen(WindowId::Point(0)));
}

TEST_F(WindowCommandTest, TheDiagnosticsViewerStartsEmptyEachTime) {
  session_.Databases.MainDb.db->Execute("INSERT INTO [QX7391DiagMain] ([NetworkID], [NodeID]) VALUES (0, 7), (0, 9)");
  for (int time = 0; time < 2; ++time) {
    panel_->Host().Open(WindowId::Of(EditorWindow::frmHelpA));
    pgmedit::ShowDiagnostics(session_.Databases, panel_->Host(), script_);
    EXPECT_FALSE(panel_->Host().IsOpen(WindowId::Of(EditorWindow::frmHelpA)));
    QWidget* viewer = panel_->Host().Widget(WindowId::Of(EditorWindow::frmDiagnostics));
    ASSERT_NE(viewer, nullptr);
    auto* nodes = viewer->findChild<QComboBox*>(QStringLiteral("cmbDiagNodes"));
    ASSERT_EQ(nodes->count(), 2);
    EXPECT_EQ(nodes->itemText(0), QStringLiteral(" 7"));
    EXPECT_EQ(nodes->currentIndex(), -1);
  }
}

TEST_F(WindowCommandTest, ASaveAsThatDidNotHappenKeepsTheDatabaseOpen) {
  const std::vector<std::string> items = ShownDatabaseItems();
  for (Command item : {Command::Menu_Main_SaveAs_3_0, Command::Menu_Main_SaveAs_2_82, Command::Menu_Main_SaveAs_2_77}) {
    Trigger(item);
    EXPECT_TRUE(session_.Databases.MainDb.IsOpen()) << static_cast<int>(item);
    EXPECT_EQ(ShownDatabaseItems(), items) << static_cast<int>(item);
  }
}

}  // namespace
