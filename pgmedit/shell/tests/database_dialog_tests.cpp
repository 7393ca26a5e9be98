#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QLabel>
#include <QLineEdit>

#include <prolarch/dao/database.h>
#include <prolarch/dao/files.h>
#include <prolarch/dao/recordset.h>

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

// Every row of every table and view definition, to compare whole databases.
std::vector<std::vector<prolarch::dao::Value>> Contents(const std::string& path) {
  Database db = Database::Open(path, {.readOnly = true});
  std::vector<std::vector<prolarch::dao::Value>> contents;
  std::vector<std::string> tables;
  for (prolarch::dao::Recordset schema = db.OpenRecordset(
           "SELECT type, name, sql FROM sqlite_master ORDER BY type, name", prolarch::dao::RecordsetType::Snapshot);
       !schema.Eof(); schema.MoveNext()) {
    contents.push_back({schema.Field(0), schema.Field(1), schema.Field(2)});
    if (schema.Field(0).AsTextOr("") == "table") tables.push_back(schema.Field(1).AsTextOr(""));
  }
  for (const std::string& table : tables) {
    prolarch::dao::Recordset rows = db.OpenRecordset("SELECT * FROM [" + table + "] ORDER BY 1, 2",
                                                     prolarch::dao::RecordsetType::Snapshot);
    const auto columns = static_cast<int32_t>(rows.Fields().size());
    for (; !rows.Eof(); rows.MoveNext()) {
      std::vector<prolarch::dao::Value> row{table};
      for (int32_t c = 0; c < columns; ++c) row.push_back(rows.Field(c));
      contents.push_back(std::move(row));
    }
  }
  return contents;
}

TEST_F(DatabaseDialogTest, WhatOpeningADatabaseGives) {
  struct Case {
    const char* what;
    std::function<void(const std::string&)> make;
    int16_t result;
    bool opened;
    const char* message;  // the start of the one message shown, or nothing
  };
  const auto withGlobals = [](const char* create) {
    return [create](const std::string& path) {
      Database db = Database::Create(path);
      db.ExecuteScript(create);
    };
  };
  const Case cases[] = {
      {"a database without nodes", MakeEmptyDatabase, 0, true, nullptr},
      {"a database with nodes", MakeDatabase, 1, true, nullptr},
      {"a database holding only a backup",
       [](const std::string& path) {
         MakeEmptyDatabase(path);
         Database db = Database::Open(path);
         db.Execute("INSERT INTO [QX7391 System Data] ([NetworkID], [Node ID], [Backup Network], [Backup Node]) "
                    "VALUES (0, 0, 3, 5)");
       },
       1, true, "Warning: Node  5 was not properly saved on last edit.  Restoring... "},
      {"nothing chosen", nullptr, 2, false, nullptr},
      {"a missing file", [](const std::string&) {}, 2, false, nullptr},
      {"an empty file", [](const std::string& path) { WriteFile(path, ""); }, 2, false, nullptr},
      {"no version record", withGlobals("CREATE TABLE Nodes (Id SMALLINT)"), 3, false,
       "The version record of the selected database can not be read (3078 "},
      {"older than 2.77", withGlobals("CREATE TABLE Globals (Revision SMALLINT); INSERT INTO Globals VALUES (1)"), 3,
       false, "The selected database is pre 2.77"},
      {"another template revision",
       [](const std::string& path) {
         MakeEmptyDatabase(path);
         Database(Database::Open(path)).Execute("UPDATE Globals SET [Last Update] = '1999-01-01 00:00:00'");
       },
       0, true, "The Selected Database will be converted to the latest Prolarch KX40 template."},
      {"not a database", [](const std::string& path) { WriteFile(path, "Standard Jet DB, not really"); }, 3, false,
       "PickFileNodeb: 3343 "},
      {"a database with a damaged page",
       [](const std::string& path) {
         MakeDatabase(path);
         std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
         file.seekp(static_cast<std::streamoff>(fs::file_size(path) / 2 / 4096 * 4096));
         file << std::string(8192, 'x');
       },
       3, false, "PickFileNodeb: 3049 The database '"},
  };
  int index = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    session_ = pgmedit::Session{};
    const size_t before = Messages().size();
    const std::string path = Path(("case" + std::to_string(++index) + ".mdb").c_str());
    if (c.make) c.make(path);
    EXPECT_EQ(Pick(c.make ? path : ""), c.result);
    const pgmedit::Session& state = session_;
    EXPECT_EQ(state.MainDb.IsOpen(), c.opened);
    EXPECT_EQ(state.MainDb.path, c.opened ? path : "");
    const std::vector<std::string> texts = MessageTexts();
    if (c.message) {
      ASSERT_EQ(texts.size(), before + 1);
      EXPECT_TRUE(texts.back().starts_with(c.message)) << texts.back();
    } else {
      EXPECT_EQ(texts.size(), before);
    }
    if (c.result == 0) {
      EXPECT_EQ(ShownDatabaseItems(),
                (std::vector<std::string>{"Menu_Main_New", "Menu_Main_OpenDB", "Menu_Main_NewDB", "Menu_Main_SaveAs",
                                          "Menu_Seperator1", "Menu_Seperator3", "Menu_Main_Exit"}));
    }
    if (c.result == 1) {
      EXPECT_TRUE(Shown(Command::Menu_Main_Edit));
    }
  }
  // The backup was put back as the node it names.
  Database restored = Database::Open(Path("case3.mdb"));
  EXPECT_EQ(ScratchRows(restored), 0);
  EXPECT_EQ(CountRows(restored, "QX7391 System Data", 3, 5), 1);
}

TEST_F(DatabaseDialogTest, AnOldSchemaDatabaseOpensConvertedWithItsLevel) {
  const std::string path = Path("old.mdb");
  prolarch::dao::CopyDatabaseFile((fs::path(PROLARCH_TEMPLATE).parent_path() / "qx7391_277.dat").string(), path, true);
  Database(Database::Open(path)).Execute("INSERT INTO [Nodes] ([Node ID], [Job Name]) VALUES (4, 'Hall')");

  EXPECT_EQ(Pick(path), 1);
  EXPECT_EQ(MessageTexts(),
            std::vector<std::string>{"The Selected Database will be converted to the latest Prolarch KX40 template.\r\n"});
  EXPECT_DOUBLE_EQ(session_.OpenDbVersion, 2.77);
  EXPECT_EQ(CountRows(*session_.MainDb.db, "QX7391 System Data", 0, 4), 1);
}

TEST_F(DatabaseDialogTest, AFileThatFailsLeavesTheOpenDatabaseOpen) {
  MakeDatabase(Path("nodes.mdb"));
  ASSERT_EQ(Pick(Path("nodes.mdb")), 1);
  WriteFile(Path("junk.mdb"), "not a database at all");
  // Another revision whose tables cannot be updated.
  Database::Create(Path("old.mdb"))
      .ExecuteScript("CREATE TABLE Globals (DbVersion SMALLINT, [Last Update] DATETIME); "
                     "INSERT INTO Globals VALUES (1, '1999-01-01 00:00:00')");
  for (const char* name : {"junk.mdb", "old.mdb", "missing.mdb"}) {
    SCOPED_TRACE(name);
    EXPECT_GE(Pick(Path(name)), 2);
    pgmedit::Session& state = session_;
    EXPECT_TRUE(state.MainDb.IsOpen());
    EXPECT_EQ(state.MainDb.path, Path("nodes.mdb"));
    EXPECT_EQ(CountRows(*state.MainDb.db, "QX7391 System Data", 1, 1), 1);
    EXPECT_TRUE(Shown(Command::Menu_Main_Edit));
  }
}

TEST_F(DatabaseDialogTest, OpeningKeepsTheOriginalVersionAndClearsFireAlarmTracking) {
  MakeDatabase(Path("converted.mdb"));
  {
    Database db = Database::Open(Path("converted.mdb"));
    db.Execute("UPDATE Globals SET OriginalVersion = 2.82");
    db.Execute("UPDATE [QX7391 Device Data] SET [Tracking] = -1 WHERE [Device Label] = 'LOBBY'");
  }
  script_.QueueFile(Path("converted.mdb"));
  Trigger(Command::Menu_Main_OpenDB);
  EXPECT_EQ(session_.OpenDbVersion, 2.82);
  EXPECT_EQ(panel_->windowTitle().toStdString(), "Prolarch-KX40  -  File: " + Path("converted.mdb") + "  Version:2.82");
  EXPECT_EQ(Dialog(), nullptr);
  ASSERT_EQ(MessageTexts(), std::vector<std::string>{
                                "The tracking option is no longer available for Fire Alarm points.\r\nTracking has "
                                "been disabled for all Fire Alarm points found in the database."});
  EXPECT_TRUE(session_.MainDb.db->OpenRecordset("qryCheckForAlarmPointTracking").Eof());
}

TEST_F(DatabaseDialogTest, PickingTheDatabaseOfTheNodeFrame) {
  MakeDatabase(Path("nodes.mdb"));
  MakeEmptyDatabase(Path("empty.mdb"));
  MakeEmptyDatabase(Path("other.mdb"));
  Database(Database::Open(Path("other.mdb"))).Execute("UPDATE Globals SET [Last Update] = '1999-01-01 00:00:00'");
  MakeDatabase(Path("unfinished.mdb"));
  {
    Database db = Database::Open(Path("unfinished.mdb"));
    pgmedit::BackupNodeForEdit(db, 1, 2, session_.Options);
    db.Execute("DELETE FROM [QX7391 Device Data] WHERE [Node ID] = 2");
  }
  Database(Database::Open(Path("nodes.mdb"))).Execute("UPDATE Globals SET OriginalVersion = 3.0");
  ASSERT_EQ(Pick(Path("nodes.mdb")), 1);
  Trigger(Command::Menu_Main_Edit);
  Menu& menu = *Dialog();
  pgmedit::Session& state = session_;
  ASSERT_EQ(state.OpenDbVersion, 3.0);

  const struct {
    const char* file;
    int16_t result;
    const char* message;
  } refusals[] = {{"", 0, nullptr},
                  {"missing.mdb", 2, nullptr},
                  {"other.mdb", 3, "Database is not current.  Please manually update the database before using it."},
                  {"empty.mdb", 0, "Database has no nodes defined."}};
  for (const auto& r : refusals) {
    SCOPED_TRACE(r.file);
    const size_t before = Messages().size();
    script_.QueueFile(*r.file ? Path(r.file) : "");
    EXPECT_EQ(menu.PickFileNode(), r.result);
    EXPECT_EQ(state.MainDb.path, Path("nodes.mdb"));
    EXPECT_TRUE(state.MainDb.IsOpen());
    EXPECT_EQ(CountRows(*state.MainDb.db, "QX7391 System Data", 1, 1), 1);
    EXPECT_EQ(Messages().size(), before + (r.message ? 1 : 0));
    if (r.message) {
      EXPECT_EQ(MessageTexts().back(), r.message);
    }
  }
  EXPECT_EQ(Messages()[0].message.title, "Open Database");
  EXPECT_EQ(Messages()[1].message.title, "No Nodes Found!");
  EXPECT_TRUE(state.PickCancelled);

  // A database with nodes is taken, and an unfinished edit in it recovered.
  script_.QueueFile(Path("unfinished.mdb"));
  menu.DBNameShow_Click();
  EXPECT_EQ(state.MainDb.path, Path("unfinished.mdb"));
  EXPECT_EQ(menu.Controls().DBNameShow->text().toStdString(), Path("unfinished.mdb"));
  EXPECT_EQ(MessageTexts().back(), "Warning: Node  2 was not properly saved on last edit.  Restoring... ");
  EXPECT_EQ(CountRows(*state.MainDb.db, "QX7391 Device Data", 1, 2), 1);
  EXPECT_EQ(ScratchRows(*state.MainDb.db), 0);
  EXPECT_EQ(menu.Controls().SiteCombo->currentText().toStdString(), "1");
  EXPECT_EQ(menu.Controls().NodeCombo->currentText().toStdString(), "1");
  // The version shown is the new database's, not the one before.
  EXPECT_EQ(state.OpenDbVersion, 0.0);
}

TEST_F(DatabaseDialogTest, PickingTheDatabaseToCompareWith) {
  MakeDatabase(Path("nodes.mdb"));
  MakeEmptyDatabase(Path("empty.mdb"));
  ASSERT_EQ(Pick(Path("nodes.mdb")), 1);
  Menu& menu = *Dialog();
  menu.Controls().Copy_Node_Box->show();
  menu.Controls().Node2Dest->hide();
  const pgmedit::Session& state = session_;

  // Database B may be the open database's own file.
  script_.QueueFile(Path("nodes.mdb"));
  menu.DB2NameShow_Click();
  EXPECT_TRUE(state.OtherDb.IsOpen());
  EXPECT_EQ(menu.Controls().DB2NameShow->text().toStdString(), Path("nodes.mdb"));
  EXPECT_EQ(menu.Controls().cmboDestNetwork->currentText().toStdString(), "1");
  EXPECT_EQ(menu.Controls().NodeSourceCombo2->currentText().toStdString(), "1");

  // One without nodes is refused and the dialog closes.
  script_.QueueFile(Path("empty.mdb"));
  menu.DB2NameShow_Click();
  EXPECT_EQ(MessageTexts(), std::vector<std::string>{"Database has no nodes defined."});
  EXPECT_FALSE(state.OtherDb.IsOpen());
  EXPECT_FALSE(state.OtherDb.IsOpen());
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

TEST_F(DatabaseDialogTest, ANewDatabaseIsACopyOfTheTemplate) {
  // Over an existing file too, once the user has agreed to replace it.
  WriteFile(Path("new.mdb"), "an old file");
  script_.QueueFile(Path("new.mdb"));
  Trigger(Command::Menu_Main_NewDB);
  const pgmedit::Session& state = session_;
  EXPECT_EQ(state.MainDb.path, Path("new.mdb"));
  EXPECT_TRUE(state.MainDb.IsOpen());
  EXPECT_EQ(state.OpenDbVersion, 0.0);
  EXPECT_EQ(Contents(Path("new.mdb")), Contents(pgmedit::TemplatePath(state.Options)));
  const prolarch::ui::Call save = script_.CallsOf(prolarch::ui::Call::Kind::ChooseFile).at(0);
  EXPECT_EQ(save.file.title, "Create Database");
  EXPECT_EQ(save.file.filter, "QX7391  Files (.mdb)|*.mdb");
  EXPECT_TRUE(save.file.confirmOverwrite);
  // Straight on to the first node.
  ASSERT_NE(Dialog(), nullptr);
  EXPECT_EQ(Dialog()->Controls().NodeBoxLabel->text().toStdString(), "New Node");
  EXPECT_TRUE(MessageTexts().empty());
}

TEST_F(DatabaseDialogTest, ANewDatabaseIsNotMadeOverAFileItCannotReplace) {
  MakeDatabase(Path("open.mdb"));
  ASSERT_EQ(Pick(Path("open.mdb")), 1);
  const auto openContents = Contents(Path("open.mdb"));
  WriteFile(Path("keep.mdb"), "the user's file");

  // The template is looked for before anything else happens.
  session_.Options.templateFolder = Path("nowhere");
  script_.QueueFile(Path("keep.mdb"));
  EXPECT_EQ(OpenDialog().newdb(), 0);
  session_.Options.templateFolder.clear();
  // The file of the open database.
  script_.QueueFile(Path("open.mdb"));
  EXPECT_EQ(OpenDialog().newdb(), 0);

  const std::vector<prolarch::ui::Call> messages = Messages();
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0].message.text, "Cannot find file QX7391.dat New Database not created.");
  EXPECT_EQ(messages[0].message.title, "File not found Error");
  EXPECT_EQ(messages[0].message.icon, prolarch::ui::Icon::Exclamation);
  EXPECT_EQ(messages[1].message.text, "Database file in use. Cannot Delete! New Database not created.");
  EXPECT_EQ(messages[1].message.title, "File Delete Error");
  std::ifstream kept(Path("keep.mdb"));
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "the user's file");
  EXPECT_EQ(Contents(Path("open.mdb")), openContents);
  EXPECT_EQ(session_.MainDb.path, Path("open.mdb"));
  EXPECT_TRUE(Shown(Command::Menu_Main_Node));
}

TEST_F(DatabaseDialogTest, CompactingTwiceInOneRun) {
  MakeDatabase(Path("big.mdb"));
  {
    // Space to win back.
    Database db = Database::Open(Path("big.mdb"));
    db.Execute("CREATE TABLE Filler (Text TEXT)");
    for (int i = 0; i < 50; ++i) db.Execute("INSERT INTO Filler VALUES (?)", {std::string(4000, 'x')});
    db.Execute("DROP TABLE Filler");
  }
  ASSERT_EQ(Pick(Path("big.mdb")), 1);
  const auto contents = Contents(Path("big.mdb"));
  const auto before = fs::file_size(Path("big.mdb"));
  for (int run = 0; run < 2; ++run) {
    script_.QueueAnswer(Answer::Yes);
    script_.QueueFile(Path("big.mdb"));
    script_.QueueAnswer(Answer::Ok);  // the report
  }
  script_.QueueAnswer(Answer::No);
  OpenDialog().CompactFile();

  EXPECT_FALSE(session_.MainDb.IsOpen());
  const auto after = fs::file_size(Path("big.mdb"));
  EXPECT_LT(after, before);
  EXPECT_EQ(Contents(Path("big.mdb")), contents);
  const std::vector<prolarch::ui::Call> messages = Messages();
  ASSERT_EQ(messages.size(), 5u) << ::testing::PrintToString(MessageTexts());
  EXPECT_EQ(messages[0].message.text, "Do you want to Compact a Database?");
  EXPECT_EQ(messages[0].message.buttons, prolarch::ui::Buttons::YesNo);
  EXPECT_EQ(messages[0].message.defaultButton, 2);
  EXPECT_EQ(messages[2].message.text, "Do you want to Compact another Database?");
  const std::string file = "\n\r\n\rFile:       " + Path("big.mdb") + "\n\r";
  EXPECT_EQ(messages[1].message.text,
            "Compact Complete." + file + "Before: " + std::to_string(before) + " bytes.\n\rAfter:    " +
                std::to_string(after) + " bytes.");
  EXPECT_EQ(messages[3].message.text, "Compact Complete." + file + "Before: " + std::to_string(after) +
                                          " bytes.\n\rAfter:    " + std::to_string(after) + " bytes.");
  EXPECT_EQ(panel_->Note()->text().toStdString(), "Compact Completed.");
  // No work file is left beside it.
  for (const fs::directory_entry& entry : fs::directory_iterator(folder_.path().toStdString()))
    EXPECT_TRUE(entry.path().filename() == "big.mdb" || entry.path().filename() == "registry.ini") << entry.path();
}

TEST_F(DatabaseDialogTest, AFileThatCannotBeCompactedStaysAsItWas) {
  WriteFile(Path("junk.mdb"), "not a database at all");
  script_.QueueAnswer(Answer::Yes);
  script_.QueueFile(Path("junk.mdb"));
  OpenDialog().CompactFile();
  const std::vector<std::string> texts = MessageTexts();
  ASSERT_EQ(texts.size(), 4u);
  EXPECT_EQ(texts[1], "Error Compacting Database " + Path("junk.mdb"));
  EXPECT_TRUE(texts[2].starts_with("Error: ")) << texts[2];
  EXPECT_EQ(panel_->Note()->text().toStdString(), "Compacting " + Path("junk.mdb"));
  std::ifstream kept(Path("junk.mdb"));
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "not a database at all");
}

}  // namespace
