#include <algorithm>
#include <optional>
#include <string>

#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <prolarch/dao/database.h>
#include <prolarch/dao/recordset.h>

#include "database_dialog_fixture.h"
#include "node_fixture.h"
#include "shell/menu.h"

namespace {

using namespace node_fixture;
using prolarch::dao::Database;
using prolarch::dao::Value;
using prolarch::ui::Answer;

constexpr char kSelectNode[] = "Both the database and the node must be selected";

// The main window with site 1 node 1 and its neighbours open.
class NodeCommandTest : public DatabaseDialogTest {
protected:
  void SetUp() override {
    DatabaseDialogTest::SetUp();
    MakeDatabase(Path("nodes.mdb"));
    script_.QueueFile(Path("nodes.mdb"));
    Trigger(Command::Menu_Main_OpenDB);
    ASSERT_TRUE(session_.Databases.MainDb.IsOpen());
    before_ = Snapshot(Db(), 1, 1);
  }

  Database& Db() { return *session_.Databases.MainDb.db; }
  bool Editing() const { return Shown(Command::Menu_View); }

  // Database > Edit Node on the site and node typed into the dialog.
  void EditNode(const char* site, const char* node) {
    Trigger(Command::Menu_Main_Edit);
    Dialog()->Controls().SiteCombo->setEditText(QString::fromLatin1(site));
    Dialog()->Controls().NodeCombo->setEditText(QString::fromLatin1(node));
    Dialog()->DoFunction_Click(2);
  }

  // A fresh database named after `what`, opened; the caller then edits its node 1.
  std::string OpenAFreshDatabase(const char* what) {
    const std::string file = Path((std::string(what) + ".mdb").c_str());
    MakeDatabase(file);
    script_.QueueFile(file);
    Trigger(Command::Menu_Main_OpenDB);
    return file;
  }

  NodeRows before_;
};

TEST_F(NodeCommandTest, OnlyANodeThatIsThereCanBeEdited) {
  for (const auto& [site, node] : {std::pair{"1", "3"}, {"2", "2"}, {"1", "0.4"}, {"1", "256"}, {"", "x"}}) {
    SCOPED_TRACE(std::string(site) + "/" + node);
    EditNode(site, node);
    EXPECT_FALSE(Editing());
    EXPECT_EQ(MessageTexts().back(), kSelectNode);
    EXPECT_EQ(ScratchRows(Db()), 0);
    // Closed from its title bar, the dialog gives the menus back.
    CloseDialog();
    EXPECT_TRUE(Shown(Command::Menu_Main_Node));
  }
}

TEST_F(NodeCommandTest, AnEditDiscardedLeavesTheNodeAsItWas) {
  // The results of an earlier program check go when an edit starts; the check's state stays.
  Db().Execute("INSERT INTO [DaErrors] ([NetworkID], [Node ID], [Error Message]) VALUES (1, 1, 'old')");
  Db().Execute("INSERT INTO [AnnunciatorErrors] ([NetworkID], [Node ID], [Annun ID]) VALUES (1, 1, 1)");
  session_.ProgramCheck.ChecksUpToDate = pgmedit::CheckState::UpToDate;
  EditNode("1", "1");
  EXPECT_TRUE(Db().OpenRecordset("DaErrors").Eof());
  EXPECT_TRUE(Db().OpenRecordset("AnnunciatorErrors").Eof());
  EXPECT_EQ(session_.ProgramCheck.ChecksUpToDate, pgmedit::CheckState::UpToDate);
  ASSERT_TRUE(Editing());
  EXPECT_EQ(Dialog(), nullptr);
  EXPECT_FALSE(Shown(Command::Menu_Main_Node));
  EXPECT_FALSE(Enabled(Command::Menu_System));
  EXPECT_EQ(panel_->windowTitle().toStdString(), "Prolarch-KX40  -  File: " + Path("nodes.mdb") + "  Site: 1 Node: 1");
  EXPECT_EQ(Snapshot(Db(), 0, 0), Rekeyed(Db(), before_, 0, 0, 1, 1));
  EditNodeOne(Db());

  // Cancel keeps the edit going; No throws the changes away.
  script_.QueueAnswer(Answer::Cancel);
  Trigger(Command::Menu_Exit_Edit);
  EXPECT_TRUE(Editing());
  EXPECT_NE(Snapshot(Db(), 1, 1), before_);
  script_.QueueAnswer(Answer::No);
  Trigger(Command::Menu_Exit_Edit);
  EXPECT_FALSE(Editing());
  EXPECT_EQ(Snapshot(Db(), 1, 1), before_);
  EXPECT_EQ(ScratchRows(Db()), 0);
  EXPECT_TRUE(Shown(Command::Menu_Main_Node));
  EXPECT_TRUE(Enabled(Command::Menu_System));
  EXPECT_EQ(session_.Edit.EditState, pgmedit::EditStage::ExitEditChosen);
  EXPECT_EQ(panel_->windowTitle().toStdString(), "Prolarch-KX40  -  File: " + Path("nodes.mdb"));
}

// The edit windows leave their help and progress texts behind; once they are gone the line is
// clear again. A cancelled end keeps the windows and their text.
TEST_F(NodeCommandTest, TheEndOfAnEditClearsTheStatusLineItsWindowsLeft) {
  EditNode("1", "1");
  ASSERT_TRUE(Editing());
  for (const Answer answer : {Answer::Cancel, Answer::Yes}) {
    panel_->Note()->setText(QStringLiteral("Double click any row to edit device"));
    script_.QueueAnswer(answer);
    Trigger(Command::Menu_Exit_Edit);
    EXPECT_EQ(panel_->Note()->text().isEmpty(), answer == Answer::Yes);
  }
  EXPECT_FALSE(Editing());
}

TEST_F(NodeCommandTest, APendingBoundaryThatCannotBeCheckedStopsTheEndOfTheEdit) {
  EditNode("1", "1");
  ASSERT_TRUE(Editing());
  EditNodeOne(Db());
  const auto edited = Snapshot(Db(), 1, 1);
  // No system-data window can take the focus out of the boundary: the edit must not end.
  EXPECT_TRUE(panel_->Host().Close(pgmedit::WindowId::Of(pgmedit::EditorWindow::SysData)));
  session_.Edit.BoundaryEditPending = true;
  const size_t asked = script_.Calls().size();
  Trigger(Command::Menu_Exit_Edit);
  EXPECT_TRUE(Editing());
  EXPECT_EQ(Snapshot(Db(), 1, 1), edited);
  EXPECT_NE(ScratchRows(Db()), 0);
  ASSERT_EQ(script_.Calls().size(), asked + 1);  // the message, and no question to save
  EXPECT_EQ(script_.Calls().back().message.text,
            "Please ensure zone boundary has been set correctly and exit edit normally.");
  session_.Edit.BoundaryEditPending = false;
}

// A boundary typed into the system-data window and left there is checked and asked about by Exit
// Edit, or by the closing of the main window, which then stop with the focus on "Terminal Superv.":
// moved on OK, put back on Cancel. Only the next Exit Edit asks to save.
TEST_F(NodeCommandTest, ABoundaryStillInItsBoxIsAskedAboutAndStopsTheEndOfTheEdit) {
  const struct {
    Answer caution;
    const char* typed;
    int64_t stored;  // the boundary afterwards
    bool byClosing;  // the main window's close instead of Exit Edit
  } cases[] = {{Answer::Ok, "50", 50, false}, {Answer::Cancel, "60", 50, false}, {Answer::Cancel, "70", 50, true}};
  for (const auto& [caution, typed, stored, byClosing] : cases) {
    SCOPED_TRACE(typed);
    EditNode("1", "1");
    ASSERT_TRUE(Editing());
    EXPECT_EQ(panel_->Note()->text(), QString()) << "the system data are loaded";
    QWidget* sysData = panel_->Host().Widget(pgmedit::WindowId::Of(pgmedit::EditorWindow::SysData));
    ASSERT_NE(sysData, nullptr);
    auto* boundary = sysData->findChild<QLineEdit*>(QStringLiteral("Boundary"));
    ASSERT_NE(boundary, nullptr);
    boundary->setFocus();
    boundary->selectAll();
    QTest::keyClicks(boundary, QString::fromLatin1(typed));
    ASSERT_EQ(boundary->text().toStdString(), typed);
    script_.QueueAnswer(caution);
    const size_t asked = script_.Calls().size();
    if (byClosing)
      EXPECT_FALSE(panel_->close());
    else
      Trigger(Command::Menu_Exit_Edit);
    QApplication::processEvents();
    EXPECT_TRUE(Editing());
    ASSERT_EQ(script_.Calls().size(), asked + 1) << "the caution and no question to save";
    EXPECT_EQ(script_.Calls()[asked].message.title, "CAUTION");
    EXPECT_FALSE(session_.Edit.BoundaryEditPending);
    EXPECT_EQ(QApplication::focusWidget(), sysData->findChild<QWidget*>(QStringLiteral("Ext_Equip_0")));
    EXPECT_EQ(boundary->text().toStdString(), std::to_string(stored));
    EXPECT_EQ(
        Db().OpenRecordset("SELECT [Zone Boundary] FROM [QX7391 System Data] WHERE [NetworkID] = 1 AND [Node ID] = 1")
            .Field(0)
            .AsInt64(),
        stored);

    script_.QueueAnswer(Answer::Yes);  // save the edit
    Trigger(Command::Menu_Exit_Edit);
    EXPECT_FALSE(Editing());
    ASSERT_EQ(script_.Calls().size(), asked + 2);
    EXPECT_EQ(script_.Calls()[asked + 1].message.title, "Save Changes");
  }
}

TEST_F(NodeCommandTest, AnEditSavedKeepsTheChangesAndStampsTheNode) {
  EditNode("1", "1");
  ASSERT_TRUE(Editing());
  EditNodeOne(Db());
  script_.QueueAnswer(Answer::Yes);
  Trigger(Command::Menu_Exit_Edit);
  EXPECT_FALSE(Editing());
  EXPECT_EQ(ScratchRows(Db()), 0);
  prolarch::dao::Recordset node =
      Db().OpenRecordset("SELECT [Job Name], [Date Stamp] FROM [QX7391 System Data] WHERE [NetworkID] = 1 AND [Node ID] = 1");
  EXPECT_EQ(node.Field(0).AsTextOr(""), "ALPHA EDITED");
  EXPECT_NE(node.Field(1).AsTextOr(""), "2020-05-06 00:00:00");
}

// A Job Name typed into the system-data window and left in its box (no Tab), then node 1 written by
// another program (an upload: every row replaced, and the stamp). Each Exit Edit brings one box
// about that write, whatever the answer, and the node is as the answer says: what is still in the
// box reaches the node only when the user saves; a discard never leaves it there, whether the node
// is put back or kept as the other program wrote it. Going on editing finds the window and its box
// as the user left them, nothing written, and a later Exit Edit ends the edit.
TEST_F(NodeCommandTest, AValueLeftInABoxIsWrittenOnlyWhenTheEditIsKept) {
  enum class Left { AsBefore, AsUploaded, UploadedWithTheTypedName };
  struct Exit {
    Answer save;  // to "Do you wish to save all changes?"
    Answer told;  // to the box about the other program's write
  };
  const struct {
    const char* what;
    Exit exit;
    std::optional<Exit> later;  // the first went on editing
    Left left;
  } cases[] = {
      {"save as it now stands", {Answer::Yes, Answer::Yes}, std::nullopt, Left::UploadedWithTheTypedName},
      {"keep as it now stands", {Answer::No, Answer::No}, std::nullopt, Left::AsUploaded},
      {"put back as before the edit", {Answer::No, Answer::Yes}, std::nullopt, Left::AsBefore},
      {"saving, go on editing, then save", {Answer::Yes, Answer::No}, Exit{Answer::Yes, Answer::Yes},
       Left::UploadedWithTheTypedName},
      {"saving, go on editing, then keep", {Answer::Yes, Answer::No}, Exit{Answer::No, Answer::No}, Left::AsUploaded},
      {"not saving, go on editing, then put back", {Answer::No, Answer::Cancel}, Exit{Answer::No, Answer::Yes},
       Left::AsBefore},
  };
  const auto jobName = [&] {
    return Db()
        .OpenRecordset("SELECT [Job Name] FROM [QX7391 System Data] WHERE [NetworkID] = 1 AND [Node ID] = 1")
        .Field(0)
        .AsTextOr("");
  };
  // The system row's columns that a save writes: the name typed in and the stamp.
  const std::vector<prolarch::dao::FieldInfo> systemColumns = Db().Fields("QX7391 System Data");
  const auto column = [&](const char* name) {
    return static_cast<size_t>(std::find_if(systemColumns.begin(), systemColumns.end(),
                                            [&](const auto& field) { return field.name == name; }) -
                               systemColumns.begin());
  };
  const size_t name = column("Job Name"), date = column("Date Stamp"), time = column("Time Stamp");
  const auto stamp = [&](const NodeRows& rows) {
    return std::vector<Value>{rows[4].at(0).at(date), rows[4].at(0).at(time)};
  };
  const auto withoutNameAndStamp = [&](NodeRows rows) {
    for (const size_t c : {name, date, time}) rows[4].at(0).at(c) = Value();
    return rows;
  };
  const auto boxesAboutTheWrite = [&] {
    size_t boxes = 0;
    for (const std::string& text : MessageTexts())
      if (text.starts_with("Node 1 of site 1 was written by another program")) ++boxes;
    return boxes;
  };
  const auto exitEdit = [&](const Exit& exit) {
    const size_t boxes = boxesAboutTheWrite();
    script_.QueueAnswer(exit.save);
    script_.QueueAnswer(exit.told);
    Trigger(Command::Menu_Exit_Edit);
    EXPECT_EQ(boxesAboutTheWrite(), boxes + 1);
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string file = OpenAFreshDatabase(c.what);
    const NodeRows before = Snapshot(Db(), 1, 1);
    EditNode("1", "1");
    ASSERT_TRUE(Editing());
    QWidget* sysData = panel_->Host().Widget(pgmedit::WindowId::Of(pgmedit::EditorWindow::SysData));
    ASSERT_NE(sysData, nullptr);
    auto* job = sysData->findChild<QLineEdit*>(QStringLiteral("Job_Name"));
    ASSERT_NE(job, nullptr);
    job->setFocus();
    job->selectAll();
    QTest::keyClicks(job, QStringLiteral("typed in"));
    {
      Database upload = OpenAsEditor(file);
      UploadNodeOne(upload);
    }
    const NodeRows uploaded = Snapshot(Db(), 1, 1);

    exitEdit(c.exit);
    if (c.later) {
      // Back to editing: the window, its box and the caption as they were, and nothing written.
      ASSERT_TRUE(Editing());
      EXPECT_EQ(panel_->Host().Widget(pgmedit::WindowId::Of(pgmedit::EditorWindow::SysData)), sysData);
      EXPECT_EQ(job->text(), QStringLiteral("TYPED IN"));
      EXPECT_TRUE(panel_->windowTitle().endsWith(QStringLiteral("Site: 1 Node: 1")));
      EXPECT_EQ(Snapshot(Db(), 1, 1), uploaded);
      EXPECT_NE(ScratchRows(Db()), 0);
      exitEdit(*c.later);
    }
    EXPECT_FALSE(Editing());
    EXPECT_FALSE(panel_->Host().IsOpen(pgmedit::WindowId::Of(pgmedit::EditorWindow::SysData)));
    EXPECT_EQ(ScratchRows(Db()), 0);
    const NodeRows after = Snapshot(Db(), 1, 1);
    switch (c.left) {
      case Left::AsBefore: EXPECT_EQ(after, before); break;
      case Left::AsUploaded: EXPECT_EQ(after, uploaded); break;
      case Left::UploadedWithTheTypedName:
        EXPECT_EQ(jobName(), "TYPED IN");
        EXPECT_NE(stamp(after), stamp(uploaded)) << "saved";
        EXPECT_EQ(withoutNameAndStamp(after), withoutNameAndStamp(uploaded));
        break;
    }
  }
}

// A value left in its box that the box refuses (the alarm verification time, 5 to 50 seconds, at
// 99 with the caret still in it) stops the end of the edit after Yes, by Exit Edit, after an upload
// or by the closing of the main window: the box's message comes once, and the edit stays open as
// after Tab, nothing closed or written, the system-data window in front with the focus back in the
// box. A value the box takes then ends the edit as any other, and is written with the node.
TEST_F(NodeCommandTest, AValueItsBoxRefusesStopsTheEndOfTheEditForTheUserToTryAgain) {
  enum class Way { ExitEdit, ExitEditAfterAnUpload, ClosingTheMainWindow };
  const struct {
    const char* what;
    Way way;
  } cases[] = {
      {"Exit Edit", Way::ExitEdit},
      {"Exit Edit after an upload", Way::ExitEditAfterAnUpload},
      {"closing the main window", Way::ClosingTheMainWindow},  // last: the main window closes
  };
  const pgmedit::WindowId sysDataId = pgmedit::WindowId::Of(pgmedit::EditorWindow::SysData);
  const auto alarmVerification = [](Database& db) {
    return db
        .OpenRecordset("SELECT [Alarm Verification Time] FROM [QX7391 System Data] WHERE [NetworkID] = 1 AND "
                       "[Node ID] = 1")
        .Field(0)
        .AsInt64();
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string file = OpenAFreshDatabase(c.what);
    EditNode("1", "1");
    ASSERT_TRUE(Editing());
    QWidget* sysData = panel_->Host().Widget(sysDataId);
    ASSERT_NE(sysData, nullptr);
    auto* alarm = sysData->findChild<QLineEdit*>(QStringLiteral("Alarm_Ver"));
    ASSERT_NE(alarm, nullptr);
    const std::string stored = alarm->text().toStdString();
    sysData->findChild<QTabWidget*>(QStringLiteral("SSTabMain"))->setCurrentIndex(3);
    alarm->setFocus();
    alarm->selectAll();
    QTest::keyClicks(alarm, QStringLiteral("99"));
    if (c.way == Way::ExitEditAfterAnUpload) {
      Database upload = OpenAsEditor(file);
      UploadNodeOne(upload);
    }
    const NodeRows atTheEnd = Snapshot(Db(), 1, 1);
    const size_t asked = script_.Calls().size();
    script_.QueueAnswer(Answer::Yes);  // save all changes
    script_.QueueAnswer(Answer::Ok);   // the range box
    if (c.way == Way::ClosingTheMainWindow)
      EXPECT_FALSE(panel_->close());
    else
      Trigger(Command::Menu_Exit_Edit);
    QApplication::processEvents();

    const std::vector<prolarch::ui::Call>& calls = script_.Calls();
    ASSERT_EQ(calls.size(), asked + 2);
    EXPECT_EQ(calls[asked].message.title, "Save Changes");
    EXPECT_EQ(calls[asked + 1].message.title, "System Edit");
    EXPECT_EQ(calls[asked + 1].message.text, "Entered value is not within range.  Please try again.");
    ASSERT_TRUE(Editing());
    EXPECT_EQ(panel_->Host().Widget(sysDataId), sysData);
    EXPECT_EQ(panel_->Host().ActiveWindow(), sysDataId);
    EXPECT_EQ(QApplication::focusWidget(), alarm);
    EXPECT_EQ(alarm->text().toStdString(), stored);
    EXPECT_TRUE(panel_->windowTitle().endsWith(QStringLiteral("Site: 1 Node: 1")));
    EXPECT_EQ(Snapshot(Db(), 1, 1), atTheEnd);
    EXPECT_NE(ScratchRows(Db()), 0);

    // Tried again with a value the box takes, the edit ends and the value is the node's.
    alarm->selectAll();
    QTest::keyClicks(alarm, QStringLiteral("20"));
    script_.QueueAnswer(Answer::Yes);
    if (c.way == Way::ExitEditAfterAnUpload) script_.QueueAnswer(Answer::Yes);  // save as it now stands
    if (c.way == Way::ClosingTheMainWindow) {
      EXPECT_TRUE(panel_->close());
      EXPECT_FALSE(session_.Databases.MainDb.IsOpen());
      Database closed = OpenAsEditor(file);
      EXPECT_EQ(alarmVerification(closed), 20);
      EXPECT_EQ(ScratchRows(closed), 0);
      continue;
    }
    Trigger(Command::Menu_Exit_Edit);
    EXPECT_FALSE(Editing());
    EXPECT_FALSE(panel_->Host().IsOpen(sysDataId));
    EXPECT_EQ(alarmVerification(Db()), 20);
    EXPECT_EQ(ScratchRows(Db()), 0);
  }
}

TEST_F(NodeCommandTest, DeletingTheLastNodeLeavesADatabaseWithoutNodes) {
  for (const auto& [site, node] : {std::pair{"1", "1"}, {"1", "2"}, {"2", "1"}}) {
    Trigger(Command::Menu_Main_Delete);
    Dialog()->Controls().SiteCombo->setEditText(QString::fromLatin1(site));
    Dialog()->Controls().NodeCombo->setEditText(QString::fromLatin1(node));
    Dialog()->DoFunction_Click(0);
  }
  EXPECT_EQ(CountRows(Db(), "QX7391 System Data", 1, 1), 0);
  EXPECT_EQ(CountRows(Db(), "QX7391DiagMain", 1, 1), 0);
  EXPECT_EQ(CountRows(Db(), "QX7391DiagMain", 2, 1), 0);
  EXPECT_FALSE(Shown(Command::Menu_Main_Edit));
  EXPECT_TRUE(Shown(Command::Menu_Main_New));
  EXPECT_TRUE(MessageTexts().empty());
}

TEST_F(NodeCommandTest, CreatingANode) {
  struct Case {
    const char* site;
    const char* node;
    const char* message;  // nullptr: created
  };
  const Case cases[] = {
      {"0", "241", "Node number must be less than 241"},
      {"101", "5", "Site number must be 100 or less"},
      {"-1", "5", "Site number must be 0 to 100"},
      {"0", "0", kSelectNode},
      {"0", "0.4", kSelectNode},
      {"100", "240", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.site) + "/" + c.node);
    Trigger(Command::Menu_Main_New);
    Dialog()->Controls().NewSiteNumber->setText(QString::fromLatin1(c.site));
    Dialog()->Controls().NewNodeNumber->setText(QString::fromLatin1(c.node));
    const size_t messages = Messages().size();
    Dialog()->DoFunction_Click(5);
    if (c.message) {
      EXPECT_EQ(MessageTexts().back(), c.message);
      EXPECT_FALSE(Editing());
      Dialog()->DoFunction_Click(1);
    } else {
      EXPECT_EQ(Messages().size(), messages);
      EXPECT_TRUE(Editing());
    }
  }
  prolarch::dao::Recordset node = Db().OpenRecordset(
      "SELECT [Zone Boundary], [DaylightSaving], [AsrLanFail], [Device Blink], [Job Name] FROM [QX7391 System Data] "
      "WHERE [NetworkID] = 100 AND [Node ID] = 240");
  ASSERT_FALSE(node.Eof());
  EXPECT_EQ(node.Field(0).AsInt32(), 200);
  EXPECT_TRUE(node.Field(1).AsBool());
  EXPECT_TRUE(node.Field(2).AsBool());
  EXPECT_TRUE(node.Field(3).AsBool());
  EXPECT_TRUE(node.Field(4).IsNull());
}

// Enter in a field runs the command of the mode the dialog shows; Enter on Cancel cancels.
TEST_F(NodeCommandTest, EnterInTheDialogRunsItsCommand) {
  Trigger(Command::Menu_Main_New);
  Dialog()->Controls().NewNodeNumber->setText(QStringLiteral("7"));
  QTest::keyClick(Dialog()->Controls().NewNodeNumber, Qt::Key_Return);
  ASSERT_TRUE(Editing());
  EXPECT_TRUE(panel_->windowTitle().endsWith(QStringLiteral("Site: 0 Node: 7")));
  script_.QueueAnswer(Answer::No);
  Trigger(Command::Menu_Exit_Edit);

  Trigger(Command::Menu_Main_Edit);
  const size_t messages = Messages().size();
  Dialog()->Controls().SiteCombo->setEditText(QStringLiteral("1"));
  Dialog()->Controls().NodeCombo->setEditText(QStringLiteral("x"));
  QTest::keyClick(Dialog()->Controls().NodeCombo, Qt::Key_Return);
  ASSERT_EQ(Messages().size(), messages + 1);
  EXPECT_EQ(MessageTexts().back(), kSelectNode);
  Dialog()->Controls().DoFunction[1]->setFocus();
  QTest::keyClick(Dialog()->Controls().DoFunction[1], Qt::Key_Return);
  EXPECT_EQ(Dialog(), nullptr);
}

// Deleting asks no question, so a stray Enter must not delete: only the focused Delete button does.
TEST_F(NodeCommandTest, EnterDeletesANodeOnlyFromTheFocusedDeleteButton) {
  Trigger(Command::Menu_Main_Delete);
  Dialog()->Controls().SiteCombo->setEditText(QStringLiteral("1"));
  Dialog()->Controls().NodeCombo->setEditText(QStringLiteral("1"));
  QTest::keyClick(Dialog()->Controls().NodeCombo, Qt::Key_Return);
  ASSERT_NE(Dialog(), nullptr);
  EXPECT_EQ(Snapshot(Db(), 1, 1), before_);
  Dialog()->Controls().DoFunction[0]->setFocus();
  QTest::keyClick(Dialog()->Controls().DoFunction[0], Qt::Key_Return);
  EXPECT_EQ(Snapshot(Db(), 1, 1)[4].size(), 0u);
}

TEST_F(NodeCommandTest, ANodeCreatedOverAnotherReplacesItOnlyWhenConfirmed) {
  Trigger(Command::Menu_Main_New);
  Dialog()->Controls().NewSiteNumber->setText(QStringLiteral("1"));
  Dialog()->Controls().NewNodeNumber->setText(QStringLiteral("1"));
  script_.QueueAnswer(Answer::Cancel);
  Dialog()->DoFunction_Click(5);
  EXPECT_EQ(MessageTexts().back(), "Node 1 already exists.  All data it contains will be lost!");
  EXPECT_EQ(Snapshot(Db(), 1, 1), before_);
  script_.QueueAnswer(Answer::Ok);
  Dialog()->DoFunction_Click(5);
  EXPECT_TRUE(Editing());
  const NodeRows created = Snapshot(Db(), 1, 1);
  EXPECT_EQ(created[0].size(), 0u);  // no points
  EXPECT_EQ(created[4].size(), 1u);
  EXPECT_EQ(CountRows(Db(), "QX7391DiagMain", 1, 1), 1);
}

// Database > Copy Node into a destination chosen through the dialog.
class CopyCommandTest : public NodeCommandTest {
protected:
  void SetUp() override {
    NodeCommandTest::SetUp();
    MakeEmptyDatabase(Path("destination.mdb"));
    Trigger(Command::Menu_Main_Copy);
    script_.QueueFile(Path("destination.mdb"));
    Dialog()->DB2NameShow_Click();
    ASSERT_TRUE(session_.Databases.OtherDb.IsOpen());
  }

  Menu& Copy() { return *Dialog(); }
};

TEST_F(CopyCommandTest, ACopyLeavesNoBackupRowsInEitherFile) {
  EXPECT_EQ(Copy().Controls().cmboSourceNetwork->currentText().toStdString(), "1");
  EXPECT_EQ(Copy().Controls().NodeSourceCombo->currentText().toStdString(), "1");
  EXPECT_EQ(Copy().Controls().DB2NameShow->text().toStdString(), Path("destination.mdb"));
  // The destination site defaults to the source's; a number is read from the start of the text.
  Copy().Controls().Network2Dest->clear();
  Copy().Controls().Node2Dest->setText(QStringLiteral("7abc"));
  Copy().DoFunction_Click(3);
  EXPECT_EQ(Dialog(), nullptr);
  EXPECT_FALSE(session_.Databases.OtherDb.IsOpen());
  EXPECT_TRUE(MessageTexts().empty());

  Database destination = Database::Open(Path("destination.mdb"));
  EXPECT_EQ(Snapshot(destination, 1, 7), Rekeyed(destination, before_, 1, 7, 0, 0));
  EXPECT_EQ(ScratchRows(destination), 0);
  EXPECT_EQ(ScratchRows(Db()), 0);
  EXPECT_EQ(Snapshot(Db(), 1, 1), before_);
}

TEST_F(CopyCommandTest, ADestinationNodeIsReplacedOnlyWhenConfirmed) {
  session_.Databases.OtherDb.db->Execute(
      "INSERT INTO [QX7391 System Data] ([NetworkID], [Node ID], [Job Name]) VALUES (5, 9, 'THERE')");
  Copy().Controls().Network2Dest->setText(QStringLiteral("5"));
  Copy().Controls().Node2Dest->setText(QStringLiteral("9"));
  script_.QueueAnswer(Answer::Cancel);
  Copy().DoFunction_Click(3);
  const prolarch::ui::Call question = Messages().back();
  EXPECT_EQ(question.message.text, "Node 9 already exists and all data it contains will be lost!");
  EXPECT_EQ(question.message.title, "Caution - Do you really want to do this?");
  EXPECT_EQ(question.message.buttons, prolarch::ui::Buttons::OkCancel);
  ASSERT_NE(Dialog(), nullptr);
  EXPECT_EQ(CountRows(*session_.Databases.OtherDb.db, "QX7391 Device Data", 5, 9), 0);

  script_.QueueAnswer(Answer::Ok);
  Copy().DoFunction_Click(3);
  Database destination = Database::Open(Path("destination.mdb"));
  EXPECT_EQ(Snapshot(destination, 5, 9), Rekeyed(destination, before_, 5, 9, 0, 0));
}

TEST_F(CopyCommandTest, ACopyNeedsASourceNodeThatIsThereAndADestinationInRange) {
  const struct {
    const char* sourceNode;
    const char* destSite;
    const char* destNode;
  } cases[] = {{"3", "1", "7"}, {"1", "101", "7"}, {"1", "1", "250"}, {"1", "-1", "7"}, {"1", "1", "0"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.sourceNode) + " to " + c.destSite + "/" + c.destNode);
    Copy().Controls().NodeSourceCombo->setEditText(QString::fromLatin1(c.sourceNode));
    Copy().Controls().Network2Dest->setText(QString::fromLatin1(c.destSite));
    Copy().Controls().Node2Dest->setText(QString::fromLatin1(c.destNode));
    Copy().DoFunction_Click(3);
    EXPECT_EQ(MessageTexts().back(), "Both the source and destination databases, and sites nodes must be selected.");
  }
  EXPECT_EQ(CountRows(*session_.Databases.OtherDb.db, "QX7391 System Data", 1, 7), 0);
}

TEST_F(CopyCommandTest, AChoiceOfDestinationThatIsCancelledOrRefusedLeavesNoneOpen) {
  const auto expectNone = [this] {
    const pgmedit::Session& state = session_;
    EXPECT_FALSE(state.Databases.OtherDb.IsOpen());
    EXPECT_FALSE(state.Databases.OtherDb.IsOpen());
    EXPECT_EQ(state.Databases.OtherDb.path, "");
    EXPECT_EQ(Copy().Controls().DB2NameShow->text().toStdString(), "");
  };
  script_.QueueFile("");
  Copy().DB2NameShow_Click();
  expectNone();

  // The open database's own file.
  script_.QueueFile(Path("nodes.mdb"));
  Copy().DB2NameShow_Click();
  expectNone();
  EXPECT_TRUE(MessageTexts().back().starts_with("Pick2FilesNode: 3262 ")) << MessageTexts().back();
  EXPECT_EQ(CountRows(Db(), "QX7391 System Data", 1, 1), 1);

  // With no destination the copy is refused.
  Copy().Controls().Node2Dest->setText(QStringLiteral("7"));
  Copy().DoFunction_Click(3);
  EXPECT_EQ(MessageTexts().back(), "Both the source and destination databases, and sites nodes must be selected.");
}

}  // namespace
