#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QHelpEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolTip>

#include <prolarch/dao/database.h>
#include <prolarch/dao/files.h>
#include <prolarch/dao/recordset.h>

#include "database_contents.h"
#include "database_dialog_fixture.h"
#include "node_fixture.h"
#include "shell/menu.h"
#include "session/node_edit_backup.h"
#include "session/template_file.h"

namespace {

namespace fs = std::filesystem;
using namespace node_fixture;
using prolarch::dao::Database;
using prolarch::ui::Answer;

void WriteFile(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

TEST_F(DatabaseDialogTest, OpeningKeepsTheOriginalVersionAndClearsFireAlarmTracking) {
  MakeDatabase(Path("converted.mdb"));
  {
    Database db = Database::Open(Path("converted.mdb"));
    db.Execute("UPDATE Globals SET OriginalVersion = 2.82");
    db.Execute("UPDATE [QX7391 Device Data] SET [Tracking] = -1 WHERE [Device Label] = 'LOBBY'");
  }
  script_.QueueFile(Path("converted.mdb"));
  Trigger(Command::Menu_Main_OpenDB);
  EXPECT_EQ(session_.Databases.OpenDbVersion, 2.82);
  EXPECT_EQ(panel_->windowTitle().toStdString(), "Prolarch-KX40  -  File: " + Path("converted.mdb") + "  Version:2.82");
  EXPECT_EQ(Dialog(), nullptr);
  ASSERT_EQ(MessageTexts(), std::vector<std::string>{
                                "The tracking option is no longer available for Fire Alarm points.\r\nTracking has "
                                "been disabled for all Fire Alarm points found in the database."});
  EXPECT_TRUE(session_.Databases.MainDb.db->OpenRecordset("qryCheckForAlarmPointTracking").Eof());
}

TEST_F(DatabaseDialogTest, PickingTheDatabaseOfTheNodeFrame) {
  MakeDatabase(Path("nodes.mdb"));
  MakeEmptyDatabase(Path("empty.mdb"));
  MakeDatabase(Path("unfinished.mdb"));
  {
    Database db = OpenAsEditor(Path("unfinished.mdb"));
    pgmedit::BackupNodeForEdit(db, EditLockOf(db), 1, 2, session_.Options);
    db.Execute("DELETE FROM [QX7391 Device Data] WHERE [Node ID] = 2");
  }
  ASSERT_EQ(Pick(Path("nodes.mdb")), pgmedit::OpenResult::OpenedWithNodes);
  Trigger(Command::Menu_Main_Edit);
  Menu& menu = *Dialog();
  pgmedit::Session& state = session_;

  // One without nodes is refused and the Database menu comes back.
  script_.QueueFile(Path("empty.mdb"));
  menu.DBNameShow_Click();
  EXPECT_EQ(MessageTexts(), std::vector<std::string>{"Database has no nodes defined."});
  EXPECT_EQ(state.Databases.MainDb.path, Path("nodes.mdb"));
  EXPECT_EQ(menu.Controls().DBNameShow->text().toStdString(), Path("nodes.mdb"));
  panel_->DrawMenus();  // as after the click
  EXPECT_TRUE(Shown(Command::Menu_Main_Node));

  // A database with nodes is taken, and an unfinished edit in it recovered.
  script_.QueueFile(Path("unfinished.mdb"));
  menu.DBNameShow_Click();
  EXPECT_EQ(state.Databases.MainDb.path, Path("unfinished.mdb"));
  EXPECT_EQ(menu.Controls().DBNameShow->text().toStdString(), Path("unfinished.mdb"));
  EXPECT_EQ(MessageTexts().back(), "Warning: Node  2 was not properly saved on last edit.  Restoring... ");
  EXPECT_EQ(menu.Controls().SiteCombo->currentText().toStdString(), "1");
  EXPECT_EQ(menu.Controls().NodeCombo->currentText().toStdString(), "1");
  EXPECT_EQ(menu.Controls().NodeSourceCombo->count(), 3);
  EXPECT_TRUE(panel_->windowTitle().toStdString().find(Path("unfinished.mdb")) != std::string::npos);
}

TEST_F(DatabaseDialogTest, TheCopySourceWithoutNodesEndsTheCopyAndAnEarlierRefusalIsForgotten) {
  MakeDatabase(Path("nodes.mdb"));
  MakeEmptyDatabase(Path("empty.mdb"));
  ASSERT_EQ(Pick(Path("nodes.mdb")), pgmedit::OpenResult::OpenedWithNodes);
  // A database without nodes refused in the node frame leaves the dialog up ...
  Trigger(Command::Menu_Main_Edit);
  script_.QueueFile(Path("empty.mdb"));
  Dialog()->DBNameShow_Click();
  ASSERT_NE(Dialog(), nullptr);
  CloseDialog();

  // ... and has no say over a later source picked for a copy.
  Trigger(Command::Menu_Main_Copy);
  script_.QueueFile(Path("nodes.mdb"));
  Dialog()->DB1NameShow_Click();
  ASSERT_NE(Dialog(), nullptr);
  EXPECT_EQ(Dialog()->Controls().DB1NameShow->text().toStdString(), Path("nodes.mdb"));

  // A source without nodes ends the copy: the dialog closes and the Database menu is back.
  script_.QueueFile(Path("empty.mdb"));
  Dialog()->DB1NameShow_Click();
  EXPECT_EQ(Dialog(), nullptr);
  EXPECT_EQ(session_.Databases.MainDb.path, Path("nodes.mdb"));
  EXPECT_TRUE(Shown(Command::Menu_Main_Node));
}

TEST_F(DatabaseDialogTest, PickingTheDatabaseToCompareWith) {
  MakeDatabase(Path("nodes.mdb"));
  MakeEmptyDatabase(Path("empty.mdb"));
  ASSERT_EQ(Pick(Path("nodes.mdb")), pgmedit::OpenResult::OpenedWithNodes);
  Menu& menu = OpenDialog();
  menu.SetUp(Menu::Mode::Compare);
  const pgmedit::Session& state = session_;

  // Database B may be the open database's own file.
  script_.QueueFile(Path("nodes.mdb"));
  menu.DB2NameShow_Click();
  EXPECT_TRUE(state.Databases.OtherDb.IsOpen());
  EXPECT_EQ(menu.Controls().DB2NameShow->text().toStdString(), Path("nodes.mdb"));
  EXPECT_EQ(menu.Controls().cmboDestNetwork->currentText().toStdString(), "1");
  EXPECT_EQ(menu.Controls().NodeSourceCombo2->currentText().toStdString(), "1");

  // One without nodes is refused and the dialog closes.
  script_.QueueFile(Path("empty.mdb"));
  menu.DB2NameShow_Click();
  EXPECT_EQ(MessageTexts(), std::vector<std::string>{"Database has no nodes defined."});
  EXPECT_FALSE(state.Databases.OtherDb.IsOpen());
  EXPECT_FALSE(state.Databases.OtherDb.IsOpen());
  EXPECT_EQ(Dialog(), nullptr);
  EXPECT_TRUE(Shown(Command::Menu_Main_Node));
}

TEST_F(DatabaseDialogTest, AnOpenedDatabaseWithoutNodesLeadsToTheFirstNode) {
  MakeEmptyDatabase(Path("empty.mdb"));
  script_.QueueFile(Path("empty.mdb"));
  Trigger(Command::Menu_Main_OpenDB);
  Menu* menu = Dialog();
  ASSERT_NE(menu, nullptr);
  EXPECT_FALSE(menu->Controls().Node_Box->isHidden());
  EXPECT_EQ(menu->Controls().NodeBoxLabel->text().toStdString(), "New Node");
  EXPECT_EQ(menu->Controls().NewNodeNumber->text().toStdString(), "1");
  EXPECT_EQ(menu->Controls().NewSiteNumber->text().toStdString(), "0");
  EXPECT_FALSE(Shown(Command::Menu_Main_Node));
}

// Over a database open before: closing the dialog puts the node buttons back, which this open turns off.
TEST_F(DatabaseDialogTest, AnOpenedDatabaseWithOnlyDiagnosticsShowsTheNoNodeMenus) {
  MakeDatabase(Path("nodes.mdb"));
  MakeEmptyDatabase(Path("diagnostics.mdb"));
  Database::Open(Path("diagnostics.mdb"))
      .Execute("INSERT INTO [QX7391DiagMain] ([NetworkID], [NodeID]) VALUES (0, 1)");
  for (const char* name : {"nodes.mdb", "diagnostics.mdb"}) {
    script_.QueueFile(Path(name));
    Trigger(Command::Menu_Main_OpenDB);
  }
  EXPECT_EQ(session_.Databases.MainDb.path, Path("diagnostics.mdb"));
  EXPECT_EQ(Dialog(), nullptr);
  EXPECT_TRUE(Shown(Command::Menu_Main_Node));
  EXPECT_TRUE(Shown(Command::Menu_Main_New));
  EXPECT_FALSE(Shown(Command::Menu_Main_Edit));
  EXPECT_EQ(EnabledButtons(), (std::vector<int>{0, 1, 6}));  // Open, New Database and New Node
  EXPECT_TRUE(MessageTexts().empty());
}

// A file of another template revision is updated on opening, and the status line says so until
// the user chooses the next Database command: the note is about that file's opening alone.
TEST_F(DatabaseDialogTest, TheUpdateNoteStaysUntilTheNextDatabaseCommand) {
  const auto makeOlder = [this](const char* name, void (*make)(const std::string&)) {
    make(Path(name));
    Database::Open(Path(name)).Execute("UPDATE Globals SET [Last Update] = '1999-01-01 00:00:00'");
  };
  makeOlder("older.mdb", MakeDatabase);
  makeOlder("older-empty.mdb", MakeEmptyDatabase);
  const auto note = [this] { return panel_->Note()->text().toStdString(); };

  script_.QueueFile(Path("older.mdb"));
  Trigger(Command::Menu_Main_OpenDB);
  EXPECT_EQ(note(), "Database Update Complete.");
  Trigger(Command::Menu_Main_New);
  EXPECT_EQ(note(), "");
  CloseDialog();

  // An empty file goes straight on to its first node, with the note of its update.
  script_.QueueFile(Path("older-empty.mdb"));
  Trigger(Command::Menu_Main_OpenDB);
  ASSERT_NE(Dialog(), nullptr);
  EXPECT_EQ(note(), "Database Update Complete.");
  CloseDialog();
  script_.QueueFile(Path("new.mdb"));
  Trigger(Command::Menu_Main_NewDB);
  EXPECT_EQ(session_.Databases.MainDb.path, Path("new.mdb"));
  EXPECT_EQ(note(), "");

  // Open Database starts afresh too, whatever it then opens.
  panel_->SetNote("Compact Completed.");
  script_.QueueFile("");
  Trigger(Command::Menu_Main_OpenDB);
  EXPECT_EQ(note(), "");
}

// A job name of forty wide letters does not fit beside its node: hovering shows it whole. A name
// that fits shows no tooltip.
TEST_F(DatabaseDialogTest, AJobNameCutBesideItsNodeShowsWholeOnHover) {
  const std::string wide(40, 'W');
  MakeDatabase(Path("nodes.mdb"));
  Database::Open(Path("nodes.mdb"))
      .Execute("UPDATE [QX7391 System Data] SET [Job Name] = '" + wide + "' WHERE [NetworkID] = 1 AND [Node ID] = 1");
  ASSERT_EQ(Pick(Path("nodes.mdb")), pgmedit::OpenResult::OpenedWithNodes);
  Trigger(Command::Menu_Main_Copy);
  QLabel* name = Dialog()->Controls().NodeSourceDescription;
  ASSERT_TRUE(QTest::qWaitForWindowExposed(name->window()));
  const auto hover = [name] {
    QToolTip::hideText();  // which hides it a moment later
    EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 2000));
    QHelpEvent help(QEvent::ToolTip, QPoint(4, 4), name->mapToGlobal(QPoint(4, 4)));
    QApplication::sendEvent(name, &help);
    return QToolTip::isVisible() ? QToolTip::text().toStdString() : std::string();
  };
  ASSERT_EQ(name->text().toStdString(), wide);
  // The name that fits first: no tooltip is up yet, so none has to be waited out.
  name->setText(QStringLiteral("BRAVO"));
  EXPECT_EQ(hover(), "");
  name->setText(QString::fromStdString(wide));
  EXPECT_EQ(hover(), wide);
  QToolTip::hideText();
}

TEST_F(DatabaseDialogTest, ANewDatabaseIsACopyOfTheTemplate) {
  // Over an existing file too, once the user has agreed to replace it.
  WriteFile(Path("new.mdb"), "an old file");
  script_.QueueFile(Path("new.mdb"));
  Trigger(Command::Menu_Main_NewDB);
  const pgmedit::Session& state = session_;
  EXPECT_EQ(state.Databases.MainDb.path, Path("new.mdb"));
  EXPECT_TRUE(state.Databases.MainDb.IsOpen());
  EXPECT_EQ(state.Databases.OpenDbVersion, 0.0);
  EXPECT_EQ(DatabaseContents(Path("new.mdb")), DatabaseContents(pgmedit::TemplatePath(state.Options)));
  const prolarch::ui::Call save = script_.CallsOf(prolarch::ui::Call::Kind::ChooseFile).at(0);
  EXPECT_EQ(save.file.title, "Create Database");
  EXPECT_EQ(save.file.filter, "QX7391  Files (.mdb)|*.mdb");
  EXPECT_TRUE(save.file.confirmOverwrite);
  // Straight on to the first node.
  ASSERT_NE(Dialog(), nullptr);
  EXPECT_EQ(Dialog()->Controls().NodeBoxLabel->text().toStdString(), "New Node");
  EXPECT_TRUE(MessageTexts().empty());
}

TEST_F(DatabaseDialogTest, ExitClosesTheDatabasesBeforeOfferingToCompactThem) {
  MakeDatabase(Path("nodes.mdb"));
  ASSERT_EQ(Pick(Path("nodes.mdb")), pgmedit::OpenResult::OpenedWithNodes);
  script_.QueueAnswer(Answer::Yes);
  script_.QueueFile(Path("nodes.mdb"));
  script_.QueueAnswer(Answer::Ok);  // the report
  script_.QueueAnswer(Answer::No);
  Trigger(Command::Menu_Main_Exit);
  EXPECT_FALSE(session_.Databases.MainDb.IsOpen());
  const std::vector<std::string> texts = MessageTexts();
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[0], "Do you want to Compact a Database?");
  EXPECT_TRUE(texts[1].starts_with("Compact Complete.")) << texts[1];
  EXPECT_EQ(texts[2], "Do you want to Compact another Database?");
  EXPECT_EQ(panel_->Note()->text().toStdString(), "Compact Completed.");
  EXPECT_EQ(panel_->windowTitle().toStdString(), pgmedit::kPanelCaption);
}

}  // namespace

