// The main window's Database commands and the node and database dialog's menu outcomes, run
// without a window: what each leaves in the menus, the databases and what the main window shows.
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <prolarch/dao/database.h>

#include "engine/library_loader.h"
#include "node_fixture.h"
#include "session/install_detection.h"
#include "session_fixture.h"
#include "shell/main_command_rules.h"
#include "shell/status_line.h"
#include "shell/node_dialog_rules.h"

namespace {

using pgmedit::CaptionShows;
using pgmedit::Command;
using pgmedit::DatabaseShown;
using pgmedit::DialogMode;
using pgmedit::MenuView;

// The node and database dialog as the main window's commands close it: counted, and, while it is
// up for a mode, closed through its rules as the dialog's unload closes it.
struct DialogStandIn final : pgmedit::NodeDialogControl {
  explicit DialogStandIn(pgmedit::NodeDialogRules& dialogRules) : rules(dialogRules) {}
  void CloseDialog() override {
    ++closes;
    if (!mode) return;
    rules.Closed(pgmedit::HasPairFrame(*mode), pgmedit::ClosedBy::MainWindowCommand);
    mode.reset();
  }
  pgmedit::NodeDialogRules& rules;
  std::optional<DialogMode> mode;  // the mode it is up for; none while it is closed
  int closes = 0;
};

std::vector<size_t> Buttons(const MenuView& view) {
  std::vector<size_t> on;
  for (size_t index = 0; index < view.buttons.size(); ++index)
    if (view.buttons[index]) on.push_back(index);
  return on;
}

// The Database menu and its node items as shown: Database, New Node, Edit Node, Save As.
std::vector<bool> DatabaseItems(const MenuView& view) {
  return {view[Command::Menu_Main_Node].shown, view[Command::Menu_Main_New].shown, view[Command::Menu_Main_Edit].shown,
          view[Command::Menu_Main_SaveAs].shown};
}

class MainCommandRulesTest : public SessionTest {
protected:
  MenuView View() const { return rules_.Menus().View(host_); }

  pgmedit::MainCommandRules rules_{session_, script_};
  std::vector<std::string> notes_;
  pgmedit::StatusLine note_ = [this](const std::string& text) { notes_.push_back(text); };
  pgmedit::LibraryLoader libraries_{script_, PROLARCH_LIBRARY_FOLDER};
  pgmedit::NodeDialogRules dialogRules_{session_, rules_.Menus(), libraries_, script_};
  DialogStandIn dialog_{dialogRules_};
  size_t menuChanges_ = 0;

  void SetUp() override { rules_.Menus().SetOnChange([this] { ++menuChanges_; }); }
  // Database > Open Database, and the caption it asks for made as the main window makes it.
  DatabaseShown OpenDatabaseCommand() {
    const DatabaseShown shown = rules_.OpenDatabase(note_, dialog_);
    if (shown.caption == CaptionShows::Path || shown.caption == CaptionShows::PathAndVersion)
      rules_.Caption(shown.caption == CaptionShows::PathAndVersion, false);
    return shown;
  }
};

TEST_F(MainCommandRulesTest, OpenDatabaseShowsWhatTheFileHolds) {
  const struct Case {
    const char* name;
    void (*make)(const std::string& path);
    bool dialogOpen;
    DatabaseShown shown;
    std::vector<bool> items;
    std::vector<size_t> buttons;
  } cases[] = {
      {"with nodes", node_fixture::MakeDatabase, true, {CaptionShows::Path, std::nullopt}, {true, true, true, true},
       {0, 1, 4, 5, 6, 7, 8}},
      {"diagnostics only",
       [](const std::string& path) {
         node_fixture::MakeEmptyDatabase(path);
         prolarch::dao::Database::Open(path).Execute(
             "INSERT INTO [QX7391DiagMain] ([NetworkID], [NodeID]) VALUES (0, 1)");
       },
       false, {CaptionShows::Path, std::nullopt}, {true, true, false, true}, {0, 1, 6}},
      // An empty file goes on to New Node: the Database menu and the buttons are off while the
      // dialog is up.
      {"empty", node_fixture::MakeEmptyDatabase, false, {CaptionShows::Path, DialogMode::NewNode},
       {false, true, false, true}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = Path(std::string(c.name) + ".mdb");
    c.make(path);
    script_.QueueFile(path);
    if (c.dialogOpen) dialog_.mode = DialogMode::Compare;
    dialog_.closes = 0;
    const DatabaseShown shown = rules_.OpenDatabase(note_, dialog_);
    EXPECT_EQ(shown.caption, c.shown.caption);
    EXPECT_EQ(shown.dialog, c.shown.dialog);
    EXPECT_EQ(dialog_.closes, 1);
    EXPECT_EQ(session_.Databases.MainDb.path, path);
    EXPECT_EQ(DatabaseItems(View()), c.items);
    EXPECT_EQ(Buttons(View()), c.buttons);
  }
  // Nothing chosen: the dialog still goes, the database and the caption stay.
  script_.QueueFile("");
  const DatabaseShown shown = rules_.OpenDatabase(note_, dialog_);
  EXPECT_FALSE(shown.caption);
  EXPECT_FALSE(shown.dialog);
  EXPECT_EQ(session_.Databases.MainDb.path, Path("empty.mdb"));
}

void MakeDiagnosticsOnly(const std::string& path) {
  node_fixture::MakeEmptyDatabase(path);
  prolarch::dao::Database::Open(path).Execute("INSERT INTO [QX7391DiagMain] ([NetworkID], [NodeID]) VALUES (0, 1)");
}

// Passes every check of the open, then its node list cannot be read: the file is given up after
// it took the open database's place.
void MakeUnreadableNodeList(const std::string& path) {
  node_fixture::MakeDatabase(path);
  prolarch::dao::Database::Open(path).Execute("DROP TABLE [QX7391 System Data]");
}

// Open Database while a database is open and the node and database dialog is up: the menus are
// set once, from what the command leaves open, whatever the database and the dialog before it
// left. A database with nodes offers the comparison from the toolbar; one without nodes reaches
// Open Database through the Database menu that a refused pick in the New Node dialog brings back.
TEST_F(MainCommandRulesTest, OpenDatabaseOverAnOpenDatabaseAndTheDialogSetsTheMenusOfWhatItOpened) {
  const std::vector<size_t> nodeButtons = {0, 1, 4, 5, 6, 7, 8};
  const std::vector<size_t> noNodeButtons = {0, 1, 6};
  const std::vector<bool> withNodes = {true, true, true, true};
  const std::vector<bool> withoutNodes = {true, true, false, true};
  node_fixture::MakeDatabase(Path("nodes.mdb"));
  MakeDiagnosticsOnly(Path("diagnostics.mdb"));
  node_fixture::MakeDatabase(Path("chosen-nodes.mdb"));
  MakeDiagnosticsOnly(Path("chosen-diagnostics.mdb"));
  node_fixture::MakeEmptyDatabase(Path("chosen-empty.mdb"));
  node_fixture::MakeEmptyDatabase(Path("refused-pick.mdb"));
  std::ofstream(Path("not-a-database.mdb")) << "not a database";
  MakeUnreadableNodeList(Path("unreadable.mdb"));

  const struct Case {
    const char* before;                // the database open before
    std::optional<DialogMode> dialog;  // the dialog up over it
    const char* chosen;                // none: the file dialog cancelled
    const char* open;  // the database open afterwards; none: no database
    std::optional<CaptionShows> caption;
    std::optional<DialogMode> next;
    std::vector<bool> items;
    std::vector<size_t> buttons;
  } cases[] = {
      {"nodes.mdb", DialogMode::Compare, "chosen-nodes.mdb", "chosen-nodes.mdb", CaptionShows::Path,
       std::nullopt, withNodes, nodeButtons},
      {"nodes.mdb", DialogMode::Compare, "chosen-diagnostics.mdb", "chosen-diagnostics.mdb",
       CaptionShows::Path, std::nullopt, withoutNodes, noNodeButtons},
      {"nodes.mdb", DialogMode::Compare, "chosen-empty.mdb", "chosen-empty.mdb", CaptionShows::Path,
       DialogMode::NewNode, {false, true, false, true}, {}},
      {"nodes.mdb", DialogMode::Compare, nullptr, "nodes.mdb", std::nullopt, std::nullopt, withNodes,
       nodeButtons},
      {"nodes.mdb", DialogMode::Compare, "not-a-database.mdb", "nodes.mdb", std::nullopt, std::nullopt,
       withNodes, nodeButtons},
      {"nodes.mdb", DialogMode::EditNode, "chosen-nodes.mdb", "chosen-nodes.mdb", CaptionShows::Path,
       std::nullopt, withNodes, nodeButtons},
      {"nodes.mdb", DialogMode::EditNode, "unreadable.mdb", nullptr, CaptionShows::ProgramName, std::nullopt,
       {true, false, false, false}, {0, 1}},
      {"diagnostics.mdb", DialogMode::NewNode, "chosen-nodes.mdb", "chosen-nodes.mdb", CaptionShows::Path,
       std::nullopt, withNodes, nodeButtons},
      {"diagnostics.mdb", DialogMode::NewNode, "chosen-diagnostics.mdb", "chosen-diagnostics.mdb",
       CaptionShows::Path, std::nullopt, withoutNodes, noNodeButtons},
      {"diagnostics.mdb", DialogMode::NewNode, nullptr, "diagnostics.mdb", std::nullopt, std::nullopt,
       withoutNodes, noNodeButtons},
      {"diagnostics.mdb", std::nullopt, nullptr, "diagnostics.mdb", std::nullopt, std::nullopt,
       withoutNodes, noNodeButtons},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.before) + " / " + std::to_string(c.dialog ? static_cast<int>(*c.dialog) : -1) +
                 " / " + (c.chosen ? c.chosen : "nothing chosen"));
    script_.QueueFile(Path(c.before));
    ASSERT_NE(OpenDatabaseCommand().caption, std::nullopt);
    if (c.dialog) {
      rules_.NodeCommandChosen(*c.dialog, note_);
      dialog_.mode = c.dialog;
      if (*c.dialog == DialogMode::Compare) {
        ASSERT_EQ(dialogRules_.PickDatabaseB(Path("nodes.mdb"), DialogMode::Compare), pgmedit::PickResult::Taken);
      } else {
        ASSERT_EQ(dialogRules_.PickMain(Path("refused-pick.mdb")), pgmedit::PickResult::NoNodes);
      }
    }
    script_.QueueFile(c.chosen ? Path(c.chosen) : "");
    const size_t changesBefore = menuChanges_;

    const DatabaseShown shown = OpenDatabaseCommand();
    // Set once; an empty file goes on to the New Node command, which sets its own.
    if (!c.next) {
      EXPECT_EQ(menuChanges_ - changesBefore, 1u);
    }
    EXPECT_EQ(shown.caption, c.caption);
    EXPECT_EQ(shown.dialog, c.next);
    EXPECT_FALSE(dialog_.mode);
    EXPECT_FALSE(session_.Databases.OtherDb.IsOpen());
    EXPECT_EQ(session_.Databases.MainDb.IsOpen(), c.open != nullptr);
    EXPECT_EQ(session_.Databases.MainDb.path, c.open ? Path(c.open) : "");
    EXPECT_EQ(session_.Shell.Caption == pgmedit::kPanelCaption, c.open == nullptr);
    EXPECT_EQ(DatabaseItems(View()), c.items);
    EXPECT_EQ(Buttons(View()), c.buttons);
  }
}

TEST_F(MainCommandRulesTest, TheNodeCommandsHideTheDatabaseMenuWhileTheDialogIsUp) {
  const struct Case {
    DialogMode mode;
    std::vector<size_t> buttons;  // after the node menus of a database with nodes
  } cases[] = {{DialogMode::NewNode, {}},
               {DialogMode::EditNode, {}},
               {DialogMode::DeleteNode, {}},
               {DialogMode::CopyNode, {0, 1, 4, 5, 6, 7, 8}},
               {DialogMode::Compare, {0, 1, 4, 5, 6, 7, 8}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    rules_.Menus().AddNodeMenu();
    rules_.Menus().ShowMainNodeToolButtons();
    session_.Edit.EditState = pgmedit::EditStage::ExitEditChosen;
    rules_.NodeCommandChosen(c.mode, note_);
    EXPECT_FALSE(View()[Command::Menu_Main_Node].shown);
    EXPECT_EQ(Buttons(View()), c.buttons);
    EXPECT_EQ(session_.Edit.EditState == pgmedit::EditStage::EditNodeChosen, c.mode == DialogMode::EditNode);
  }
}

TEST_F(MainCommandRulesTest, SaveAsLatestClosesTheDatabasesAndLeavesTheNoDatabaseMenus) {
  OpenDatabase();
  rules_.Menus().AddNodeMenu();
  EXPECT_NE(rules_.Caption(false, false), pgmedit::kPanelCaption);
  rules_.SaveAsLatest();
  EXPECT_FALSE(session_.Databases.MainDb.IsOpen());
  EXPECT_EQ(session_.Shell.Caption, pgmedit::kPanelCaption);
  EXPECT_EQ(DatabaseItems(View()), (std::vector<bool>{true, false, false, false}));
  EXPECT_EQ(Buttons(View()), (std::vector<size_t>{0, 1}));
}

TEST_F(MainCommandRulesTest, NewDatabaseGoesOnToNewNodeAndNothingChosenGivesTheDatabaseMenuBack) {
  script_.QueueFile("");
  DatabaseShown shown = rules_.NewDatabase(note_, dialog_);
  EXPECT_FALSE(shown.caption);
  EXPECT_FALSE(shown.dialog);
  EXPECT_TRUE(View()[Command::Menu_Main_Node].shown);

  script_.QueueFile(Path("new.mdb"));
  shown = rules_.NewDatabase(note_, dialog_);
  EXPECT_EQ(shown.caption, CaptionShows::Path);
  EXPECT_EQ(shown.dialog, DialogMode::NewNode);
  EXPECT_EQ(session_.Databases.MainDb.path, Path("new.mdb"));
  const MenuView view = View();
  EXPECT_FALSE(view[Command::Menu_Main_Node].shown);  // while the dialog is up for New Node
  EXPECT_TRUE(view[Command::Menu_Main_New].shown);
  EXPECT_FALSE(view[Command::Menu_Main_Edit].shown);
  EXPECT_EQ(dialog_.closes, 2);
}

TEST_F(MainCommandRulesTest, TheUploadDownloadProgramStartsWithTheDatabasesClosed) {
  session_.Shell.XLDR3_0Path = Path("current");
  session_.Shell.XLDRPath = Path("older");
  for (const auto& [release, folder] :
       {std::pair{pgmedit::Release::Current, "current"}, {pgmedit::Release::BeforeVersion3, "older"}}) {
    OpenDatabase();
    rules_.Menus().AddNodeMenu();
    rules_.StartUploadDownload(release);
    EXPECT_FALSE(session_.Databases.MainDb.IsOpen());
    EXPECT_EQ(DatabaseItems(View()), (std::vector<bool>{true, false, false, false}));
    const std::vector<prolarch::ui::Call> started = script_.CallsOf(prolarch::ui::Call::Kind::StartProgram);
    ASSERT_FALSE(started.empty());
    EXPECT_EQ(started.back().program, pgmedit::XldrProgram(Path(folder)));
  }
}

TEST_F(MainCommandRulesTest, ExitOffersTheCompactionThenClosesTheDialog) {
  script_.QueueAnswer(prolarch::ui::Answer::No);
  rules_.Exit(note_, dialog_);
  EXPECT_EQ(script_.Calls().at(0).message.title, "Compact Database");
  EXPECT_EQ(dialog_.closes, 1);
}

TEST_F(MainCommandRulesTest, ASaveAsThatDidNotHappenKeepsTheDatabaseOpen) {
  OpenDatabase();
  rules_.Menus().AddNodeMenu();
  EXPECT_FALSE(rules_.SaveAsVersion(1.5, [](const std::string&) {}));  // no such release
  EXPECT_TRUE(session_.Databases.MainDb.IsOpen());
  EXPECT_EQ(DatabaseItems(View()), (std::vector<bool>{true, true, true, true}));
}

class NodeDialogMenusTest : public SessionTest {
protected:
  MenuView View() const { return menus_.View(host_); }

  pgmedit::LibraryLoader libraries_{script_, PROLARCH_LIBRARY_FOLDER};
  pgmedit::MainMenuRules menus_{session_.Shell};
  pgmedit::NodeDialogRules rules_{session_, menus_, libraries_, script_};
};

TEST_F(NodeDialogMenusTest, DeletingTheLastNodeLeavesTheNoNodeMenus) {
  OpenDatabase();
  menus_.AddNodeMenu();
  menus_.ShowDatabaseMenu(false);
  menus_.HideMainNodeToolButtons();
  for (const auto& [site, node] : {std::pair{"1", "1"}, {"2", "1"}}) {
    ASSERT_EQ(rules_.Delete(site, node), pgmedit::Outcome::Done);
    EXPECT_EQ(DatabaseItems(View()), (std::vector<bool>{true, true, true, true}));
    EXPECT_EQ(Buttons(View()), (std::vector<size_t>{0, 1, 4, 5, 6, 7, 8}));
  }
  ASSERT_EQ(rules_.Delete("1", "2"), pgmedit::Outcome::Done);
  EXPECT_EQ(DatabaseItems(View()), (std::vector<bool>{true, true, false, true}));
  EXPECT_EQ(Buttons(View()), (std::vector<size_t>{0, 1, 6}));
}

// Who closed the dialog decides what comes back: its own command leaves the menus it set, a
// command of the main window sets them itself afterwards, and the user gets the menus of the open
// database, whatever the caption says.
TEST_F(NodeDialogMenusTest, ClosingThePairFrameGivesDatabaseBUpAndTheUserCloseGivesTheMenusBack) {
  using pgmedit::ClosedBy;
  const std::vector<size_t> nodeButtons = {0, 1, 4, 5, 6, 7, 8};
  const struct Case {
    bool pairFrame;
    ClosedBy by;
    bool databaseOpen;
    bool databaseMenu;
    std::vector<size_t> buttons;
  } cases[] = {
      {true, ClosedBy::ItsCommand, true, true, {}},
      {true, ClosedBy::User, true, true, nodeButtons},
      {true, ClosedBy::MainWindowCommand, true, false, {}},
      {false, ClosedBy::ItsCommand, true, false, {}},
      {false, ClosedBy::User, true, true, nodeButtons},
      {false, ClosedBy::MainWindowCommand, true, false, {}},
      {false, ClosedBy::User, false, false, {}},
  };
  // The cases with a database open come first.
  OpenDatabase();
  node_fixture::MakeDatabase(Path("b.mdb"));
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.pairFrame) + "/" + std::to_string(static_cast<int>(c.by)) + "/" +
                 std::to_string(c.databaseOpen));
    if (!c.databaseOpen) session_.Databases.MainDb.Clear();
    session_.Shell.Caption = pgmedit::kPanelCaption;  // read by nothing: the databases tell what is open
    session_.Databases.OtherDb.Take(prolarch::dao::Database::Open(Path("b.mdb")), Path("b.mdb"));
    menus_.AddNodeMenu();
    menus_.ShowDatabaseMenu(false);
    menus_.HideMainNodeToolButtons();
    rules_.Closed(c.pairFrame, c.by);
    EXPECT_EQ(session_.Databases.OtherDb.IsOpen(), !c.pairFrame);
    EXPECT_EQ(View()[Command::Menu_Main_Node].shown, c.databaseMenu);
    EXPECT_EQ(Buttons(View()), c.buttons);
    session_.Databases.OtherDb.Clear();
  }
}

TEST_F(NodeDialogMenusTest, CreateCancelAndThePickersLeaveTheMenusOfWhatTheyFound) {
  node_fixture::MakeDatabase(Path("nodes.mdb"));
  node_fixture::MakeEmptyDatabase(Path("empty.mdb"));
  const std::vector<size_t> nodeButtons = {0, 1, 4, 5, 6, 7, 8};

  // A database without nodes is no choice: the Database menu comes back, nothing is taken.
  menus_.ShowDatabaseMenu(false);
  EXPECT_EQ(rules_.PickMain(Path("empty.mdb")), pgmedit::PickResult::NoNodes);
  EXPECT_TRUE(View()[Command::Menu_Main_Node].shown);
  EXPECT_FALSE(View()[Command::Menu_Main_Edit].shown);
  menus_.ShowDatabaseMenu(false);
  EXPECT_EQ(rules_.PickDatabaseB(Path("empty.mdb"), DialogMode::Compare), pgmedit::PickResult::NoNodes);
  EXPECT_TRUE(View()[Command::Menu_Main_Node].shown);

  // A database with nodes shows the node items.
  EXPECT_EQ(rules_.PickMain(Path("nodes.mdb")), pgmedit::PickResult::Taken);
  EXPECT_TRUE(View()[Command::Menu_Main_Edit].shown);

  // A node made: the node items stay and the Database menu goes, for the edit that follows.
  menus_.ShowDatabaseMenu(true);
  ASSERT_EQ(rules_.Create("3", "9").outcome, pgmedit::Outcome::Done);
  EXPECT_EQ(DatabaseItems(View()), (std::vector<bool>{false, true, true, true}));

  // Cancel, or an edit that could not start: the menus of the database as its nodes stand.
  menus_.HideMainNodeToolButtons();
  rules_.RestoreNodeMenus();
  EXPECT_EQ(DatabaseItems(View()), (std::vector<bool>{true, true, true, true}));
  EXPECT_EQ(Buttons(View()), nodeButtons);
  session_.Databases.MainDb.Take(prolarch::dao::Database::Open(Path("empty.mdb")), Path("empty.mdb"));
  rules_.RestoreNodeMenus();
  EXPECT_EQ(DatabaseItems(View()), (std::vector<bool>{true, true, false, true}));
  EXPECT_EQ(Buttons(View()), (std::vector<size_t>{0, 1, 6}));
}

}  // namespace
