#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <prolarch/dao/database.h>
#include <prolarch/dao/error.h>
#include <prolarch/dao/recordset.h>
#include <prolarch/dao/refused_writes.h>
#include <prolarch/platform/scripted_ui.h>

#include "node_fixture.h"
#include "session/crash_recovery.h"
#include "session/node_data.h"
#include "session/session_options.h"
#include "session/node_edit_backup.h"
#include "session/node_edit_watch.h"

namespace {

using namespace node_fixture;
using prolarch::dao::Database;
using prolarch::dao::DaoError;
using prolarch::dao::Value;
using pgmedit::Recovery;
using prolarch::ui::Call;

class NodeEditTest : public ::testing::Test {
protected:
  void SetUp() override {
    MakeDatabase(folder_.Path("nodes.mdb"));
    db_ = OpenAsEditor(folder_.Path("nodes.mdb"));
    before_ = Snapshot(*db_, 1, 1);
    others_ = {Snapshot(*db_, 1, 2), Snapshot(*db_, 2, 1)};
  }

  void ExpectOthersUntouched() {
    EXPECT_EQ(Snapshot(*db_, 1, 2), others_[0]);
    EXPECT_EQ(Snapshot(*db_, 2, 1), others_[1]);
  }

  // The system row's [Job Name] of site 1 node 1.
  std::string JobName() {
    return db_->OpenRecordset("SELECT [Job Name] FROM [QX7391 System Data] WHERE [NetworkID] = 1 AND [Node ID] = 1")
        .Field(0)
        .AsTextOr("");
  }

  std::vector<Call> Messages() const { return script_.CallsOf(Call::Kind::Message); }

  // A database of its own for one case of a table, its path.
  std::string CaseDatabase(const char* what) {
    const std::string path = folder_.Path(std::string(what) + ".mdb");
    MakeDatabase(path);
    return path;
  }

  // Rows of the table for which `condition` holds are refused.
  void Refuse(const char* table, const char* condition) {
    prolarch::dao::test::RefuseRows(folder_.Path("nodes.mdb"), table, condition);
  }
  void RefuseDeletes(const char* table) { prolarch::dao::test::RefuseDeletes(folder_.Path("nodes.mdb"), table, "Node ID"); }
  void Allow(const char* table) { prolarch::dao::test::AllowWrites(folder_.Path("nodes.mdb"), table); }

  TemporaryFolder folder_;
  prolarch::ui::ScriptedUi script_;
  prolarch::ui::ScopedServices scope_{script_};
  const pgmedit::SessionOptions options_;
  std::optional<Database> db_;
  NodeRows before_;
  std::array<NodeRows, 2> others_;
};

TEST_F(NodeEditTest, ADiscardedEditLeavesTheNodeRowForRowAsBefore) {
  pgmedit::BackupNodeForEdit(*db_, EditLockOf(*db_), 1, 1, options_);
  EXPECT_EQ(Snapshot(*db_, 0, 0), Rekeyed(*db_, before_, 0, 0, 1, 1));
  EditNodeOne(*db_);
  ASSERT_NE(Snapshot(*db_, 1, 1), before_);

  EXPECT_EQ(pgmedit::DiscardNodeEdit(*db_, 1, 1, options_), pgmedit::PutBack::Done);
  EXPECT_EQ(Snapshot(*db_, 1, 1), before_);
  EXPECT_EQ(ScratchRows(*db_), 0);
  ExpectOthersUntouched();
  EXPECT_TRUE(Messages().empty());
}

TEST_F(NodeEditTest, ASavedEditKeepsTheChangesAndStampsTheNode) {
  pgmedit::BackupNodeForEdit(*db_, EditLockOf(*db_), 1, 1, options_);
  EditNodeOne(*db_);
  const NodeRows edited = Snapshot(*db_, 1, 1);

  pgmedit::KeepNodeEdit(script_, *db_, 1, 1, options_);
  NodeRows kept = Snapshot(*db_, 1, 1);
  EXPECT_EQ(JobName(), "ALPHA EDITED");
  EXPECT_EQ(ScratchRows(*db_), 0);
  // Only the stamps of the system row differ from the edited node.
  EXPECT_NE(kept[4][0], edited[4][0]);
  kept[4] = edited[4];
  EXPECT_EQ(kept, edited);
  EXPECT_NE(db_->OpenRecordset("SELECT [Date Stamp] FROM [QX7391 System Data] WHERE [NetworkID] = 1 AND [Node ID] = 1")
                .Field(0)
                .AsTextOr(""),
            "2020-05-06 00:00:00");
  ExpectOthersUntouched();
}

TEST_F(NodeEditTest, AnEditWhoseBackupFailsDoesNotStart) {
  // An old scratch node, left by an edit whose recovery did not run, is replaced only by a whole
  // new backup.
  pgmedit::DuplicateNode(*db_, 2, 0, 1, 0, options_);
  const NodeRows oldBackup = Snapshot(*db_, 0, 0);
  Refuse("QX7391 Annunciators", "[Node ID] = 0");
  EXPECT_THROW(pgmedit::BackupNodeForEdit(*db_, EditLockOf(*db_), 1, 1, options_), DaoError);
  EXPECT_EQ(Snapshot(*db_, 0, 0), oldBackup);
  EXPECT_EQ(Snapshot(*db_, 1, 1), before_);

  // A node that is not there has nothing to back up.
  Allow("QX7391 Annunciators");
  EXPECT_THROW(pgmedit::BackupNodeForEdit(*db_, EditLockOf(*db_), 7, 7, options_), DaoError);
  EXPECT_EQ(Snapshot(*db_, 0, 0), oldBackup);
}

TEST_F(NodeEditTest, ADiscardThatFailsKeepsTheBackup) {
  pgmedit::BackupNodeForEdit(*db_, EditLockOf(*db_), 1, 1, options_);
  EditNodeOne(*db_);
  const NodeRows edited = Snapshot(*db_, 1, 1);
  const NodeRows backup = Snapshot(*db_, 0, 0);
  // Deleting the backup's system row is the last step, the second delete from that table.
  int systemRowDeletes = 0;
  pgmedit::SessionOptions failLast;
  failLast.nodeStep = [&](const char* step) {
    if (std::string(step) == "DELETE QX7391 System Data" && ++systemRowDeletes == 2)
      throw DaoError(prolarch::dao::jet::kDiskError, "the last step fails");
  };
  EXPECT_THROW((void)pgmedit::DiscardNodeEdit(*db_, 1, 1, failLast), DaoError);
  EXPECT_EQ(systemRowDeletes, 2) << "never reached the last step";
  EXPECT_EQ(Snapshot(*db_, 1, 1), edited);
  EXPECT_EQ(Snapshot(*db_, 0, 0), backup);

  // The save fails at its delete of the backup and keeps the backup too.
  RefuseDeletes("QX7391 System Data");
  EXPECT_THROW(pgmedit::KeepNodeEdit(script_, *db_, 1, 1, options_), DaoError);
  EXPECT_EQ(Snapshot(*db_, 1, 1), edited);
  EXPECT_EQ(Snapshot(*db_, 0, 0), backup);
}

// The edit's watch tells another program's write of the node from the edit's own: the edit's own
// changes are its own, whichever rows they touch; another connection's write shows by a row the
// edit did not write, or by the node's stamp, which every program that saves a node renews.
TEST_F(NodeEditTest, TheWatchTellsAnotherProgramsWriteFromTheEditsOwn) {
  const std::string kNodeOne = " WHERE [NetworkID] = 1 AND [Node ID] = 1";
  const struct {
    const char* what;
    std::vector<std::string> byOthers;
    bool seen;
  } cases[] = {
      {"none", {}, false},
      {"an upload: rows and stamp",
       {"UPDATE [QX7391 System Data] SET [Job Name] = 'UPLOADED', [Time Stamp] = '1899-12-30 03:04:05', "
        "[Date Stamp] = '2021-01-02 00:00:00'" + kNodeOne,
        "UPDATE [QX7391 Device Data] SET [Device Label] = 'UPLOADED'" + kNodeOne},
       true},
      {"the stamp alone, of a row the edit wrote", {"UPDATE [QX7391 System Data] SET [Time Stamp] = NULL" + kNodeOne},
       true},
      {"a row the edit did not write", {"UPDATE [QX7391 Annunciators] SET [Label] = 'THEIRS'" + kNodeOne}, true},
      {"a row removed", {"DELETE FROM [QX7391 Annunciator Points]" + kNodeOne + " AND [Point ID] = 2"}, true},
      {"a row added",
       {"INSERT INTO [QX7391 Annunciators] ([NetworkID], [Node ID], [Annunciator ID], [Label]) VALUES (1, 1, 9, 'X')"},
       true},
      {"another node", {"UPDATE [QX7391 System Data] SET [Job Name] = 'THEIRS', [Time Stamp] = NULL WHERE [Node ID] = 2"},
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = CaseDatabase(c.what);
    Database db = OpenAsEditor(path);
    Database other = OpenAsEditor(path);
    const std::shared_ptr<pgmedit::NodeEditWatch> watch = pgmedit::BackupNodeForEdit(db, EditLockOf(db), 1, 1, options_);
    EditNodeOne(db);
    EXPECT_FALSE(watch->LookAt(db).writtenByOthers) << "the edit's own changes";
    for (const std::string& statement : c.byOthers) other.Execute(statement);
    EXPECT_EQ(watch->LookAt(db).writtenByOthers, c.seen);
  }
}

// The end of an edit is made on the node as the user's choice saw it: a write of another program
// between the look and the end leaves the node, its backup and the other write as they are, and
// the edit windows open.
TEST_F(NodeEditTest, AnEndChosenOnAnEarlierLookChangesNothing) {
  const std::shared_ptr<pgmedit::NodeEditWatch> watch = pgmedit::BackupNodeForEdit(*db_, EditLockOf(*db_), 1, 1, options_);
  EditNodeOne(*db_);
  const pgmedit::NodeEditWatch::Look seen = watch->LookAt(*db_);
  OpenAsEditor(folder_.Path("nodes.mdb"))
      .Execute("UPDATE [QX7391 Annunciators] SET [Label] = 'THEIRS' WHERE [NetworkID] = 1 AND [Node ID] = 1");
  const NodeRows written = Snapshot(*db_, 1, 1);
  const NodeRows backup = Snapshot(*db_, 0, 0);
  for (const pgmedit::NodeEditEnd how :
       {pgmedit::NodeEditEnd::Save, pgmedit::NodeEditEnd::PutBack, pgmedit::NodeEditEnd::Leave}) {
    EXPECT_EQ(pgmedit::EndNodeEdit(script_, *db_, *watch, how, seen, [] { ADD_FAILURE() << "the windows closed"; },
                                   options_),
              pgmedit::EndMade::NodeChanged);
    EXPECT_EQ(Snapshot(*db_, 1, 1), written);
    EXPECT_EQ(Snapshot(*db_, 0, 0), backup);
  }
  EXPECT_TRUE(Messages().empty());
}

// What the editor writes after the look the end was chosen on is its own: the edit windows writing
// what they hold as they close (a Job Name left in its box), before the end's transaction or in it,
// into the row the edit began with or into one that an upload put in its place. The end is made
// as chosen, with that write in the node.
TEST_F(NodeEditTest, TheEditorsOwnWritesAfterTheLookAreNoChangeToIt) {
  enum class When { BeforeTheEnd, InTheEnd };
  const struct {
    const char* what;
    bool uploaded;  // before the look
    When written;
  } cases[] = {
      {"before the end", false, When::BeforeTheEnd},
      {"in the end", false, When::InTheEnd},
      {"uploaded, before the end", true, When::BeforeTheEnd},
      {"uploaded, in the end", true, When::InTheEnd},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = CaseDatabase(c.what);
    Database db = OpenAsEditor(path);
    const std::shared_ptr<pgmedit::NodeEditWatch> watch = pgmedit::BackupNodeForEdit(db, EditLockOf(db), 1, 1, options_);
    if (c.uploaded) {
      Database upload = OpenAsEditor(path);
      UploadNodeOne(upload);
    }
    const pgmedit::NodeEditWatch::Look seen = watch->LookAt(db);
    EXPECT_EQ(seen.writtenByOthers, c.uploaded);
    const auto typedIn = [&] {
      db.Execute("UPDATE [QX7391 System Data] SET [Job Name] = 'TYPED IN' WHERE [NetworkID] = 1 AND [Node ID] = 1");
    };
    if (c.written == When::BeforeTheEnd) typedIn();

    EXPECT_EQ(pgmedit::EndNodeEdit(script_, db, *watch, pgmedit::NodeEditEnd::Save, seen,
                                   c.written == When::InTheEnd ? std::function<void()>(typedIn) : [] {}, options_),
              pgmedit::EndMade::AsChosen);
    EXPECT_EQ(db.OpenRecordset("SELECT [Job Name] FROM [QX7391 System Data] WHERE [NetworkID] = 1 AND [Node ID] = 1")
                  .Field(0)
                  .AsTextOr(""),
              "TYPED IN");
    EXPECT_EQ(ScratchRows(db), 0);
  }
}

// An end that the database refuses after the edit windows have closed keeps what they wrote as
// they closed, and the backup: the node stays open for editing as the windows left it.
TEST_F(NodeEditTest, AnEndRefusedAfterTheWindowsClosedKeepsWhatTheyWrote) {
  const std::shared_ptr<pgmedit::NodeEditWatch> watch = pgmedit::BackupNodeForEdit(*db_, EditLockOf(*db_), 1, 1, options_);
  const NodeRows backup = Snapshot(*db_, 0, 0);
  RefuseDeletes("QX7391 System Data");
  EXPECT_THROW((void)pgmedit::EndNodeEdit(script_, *db_, *watch, pgmedit::NodeEditEnd::Save, watch->LookAt(*db_),
                                          [&] {
                                            db_->Execute("UPDATE [QX7391 System Data] SET [Job Name] = 'TYPED IN' "
                                                         "WHERE [NetworkID] = 1 AND [Node ID] = 1");
                                          },
                                          options_),
               DaoError);
  EXPECT_EQ(JobName(), "TYPED IN");
  EXPECT_EQ(Snapshot(*db_, 0, 0), backup);
}

// The end of an edit puts back and removes its own backup alone: a scratch node that another
// program (one that took no edit lock) removed, or replaced by another node's backup, is left as
// it is, and a put-back without its backup changes nothing and leaves the edit windows open.
TEST_F(NodeEditTest, AnEndTouchesOnlyItsOwnBackup) {
  using pgmedit::EndMade;
  using pgmedit::NodeEditEnd;
  enum class Scratch { Removed, AnotherNodesBackup };
  const struct {
    const char* what;
    Scratch scratch;
    NodeEditEnd how;
    EndMade made;
  } cases[] = {
      {"removed, saved", Scratch::Removed, NodeEditEnd::Save, EndMade::AsChosen},
      {"removed, put back", Scratch::Removed, NodeEditEnd::PutBack, EndMade::NoBackup},
      {"removed, left", Scratch::Removed, NodeEditEnd::Leave, EndMade::AsChosen},
      {"another's, saved", Scratch::AnotherNodesBackup, NodeEditEnd::Save, EndMade::AsChosen},
      {"another's, put back", Scratch::AnotherNodesBackup, NodeEditEnd::PutBack, EndMade::NoBackup},
      {"another's, left", Scratch::AnotherNodesBackup, NodeEditEnd::Leave, EndMade::AsChosen},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = CaseDatabase(c.what);
    Database db = OpenAsEditor(path);
    const std::shared_ptr<pgmedit::NodeEditWatch> watch = pgmedit::BackupNodeForEdit(db, EditLockOf(db), 1, 1, options_);
    EditNodeOne(db);
    if (c.scratch == Scratch::Removed)
      pgmedit::DeleteNode(script_, db, 0, 0, options_);
    else
      pgmedit::BackupNodeForEdit(db, EditLockOf(db), 1, 2, options_);
    const NodeRows scratch = Snapshot(db, 0, 0);
    const NodeRows edited = Snapshot(db, 1, 1);

    bool closed = false;
    EXPECT_EQ(pgmedit::EndNodeEdit(script_, db, *watch, c.how, watch->LookAt(db), [&] { closed = true; }, options_),
              c.made);
    EXPECT_EQ(closed, c.made == EndMade::AsChosen) << "the windows close only for an end that is made";
    EXPECT_EQ(Snapshot(db, 0, 0), scratch);
    NodeRows node = Snapshot(db, 1, 1);
    node[4] = edited[4];  // a save stamps the node
    EXPECT_EQ(node, edited);
    EXPECT_EQ(Snapshot(db, 1, 2), others_[0]);
  }
}

// A database left by an edit that never ended: node 1 of site 1 half edited, its backup in the
// scratch node.
class CrashRecoveryTest : public NodeEditTest {
protected:
  void SetUp() override {
    NodeEditTest::SetUp();
    pgmedit::BackupNodeForEdit(*db_, EditLockOf(*db_), 1, 1, options_);
    EditNodeOne(*db_);
  }
};

TEST_F(CrashRecoveryTest, TheBackupReplacesTheHalfEditedNode) {
  EXPECT_EQ(pgmedit::RecoverUnfinishedEdit(script_, *db_, options_), Recovery::NoneLeft);
  // The rows added during the edit are gone, not merged with the backup.
  EXPECT_EQ(Snapshot(*db_, 1, 1), before_);
  EXPECT_EQ(ScratchRows(*db_), 0);
  ExpectOthersUntouched();
  const std::vector<Call> messages = Messages();
  ASSERT_EQ(messages.size(), 1u);
  const prolarch::ui::MessageRequest& warning = messages[0].message;
  EXPECT_EQ(warning.text, "Warning: Node  1 was not properly saved on last edit.  Restoring... ");
  EXPECT_EQ(warning.title, "Database Warning");
  EXPECT_EQ(warning.icon, prolarch::ui::Icon::Exclamation);
  EXPECT_EQ(warning.buttons, prolarch::ui::Buttons::Ok);

  // Nothing is left to recover.
  EXPECT_EQ(pgmedit::RecoverUnfinishedEdit(script_, *db_, options_), Recovery::NoneLeft);
  EXPECT_EQ(Messages().size(), 1u);
}

// While another copy of the editor holds the file's edit lock the scratch node is its live edit's
// backup: an opening leaves it and the node alone, and says which node is being edited. Once that
// edit is gone without an end, the backup is a leftover like any other.
TEST_F(CrashRecoveryTest, ALiveEditsBackupIsLeftAloneAndNamed) {
  const NodeRows edited = Snapshot(*db_, 1, 1);
  const NodeRows backup = Snapshot(*db_, 0, 0);
  {
    Database otherEditor = OpenAsEditor(folder_.Path("nodes.mdb"));
    const prolarch::dao::EditLock lock = EditLockOf(otherEditor);
    EXPECT_EQ(pgmedit::RecoverUnfinishedEdit(script_, *db_, options_), Recovery::EditedElsewhere);
    EXPECT_EQ(Snapshot(*db_, 1, 1), edited);
    EXPECT_EQ(Snapshot(*db_, 0, 0), backup);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].message.text.rfind("Node 1 of site 1 of the database " + folder_.Path("nodes.mdb") +
                                                   " is being edited in another copy of the editor",
                                               0),
              0u)
        << Messages()[0].message.text;
  }
  EXPECT_EQ(pgmedit::RecoverUnfinishedEdit(script_, *db_, options_), Recovery::NoneLeft);
  EXPECT_EQ(Snapshot(*db_, 1, 1), before_);
}

TEST_F(CrashRecoveryTest, ANodeSortedBeforeTheScratchNodeDoesNotHideIt) {
  db_->Execute("INSERT INTO [QX7391 System Data] ([NetworkID], [Node ID]) VALUES (-5, 3)");
  EXPECT_EQ(pgmedit::RecoverUnfinishedEdit(script_, *db_, options_), Recovery::NoneLeft);
  EXPECT_EQ(Snapshot(*db_, 1, 1), before_);
  EXPECT_EQ(ScratchRows(*db_), 0);
}

TEST_F(CrashRecoveryTest, WhatTheBackupNamesDecides) {
  struct Case {
    const char* what;
    Value network;
    Value node;
    Recovery result;
    bool scratchKept;
    size_t messages;
  };
  const Case cases[] = {
      {"node 0: only removed", 1, 0, Recovery::NoneLeft, false, 0},
      {"a negative node: only removed", 1, -4, Recovery::NoneLeft, false, 0},
      {"no site", Value(), 1, Recovery::BackupKept, true, 1},
      {"no node", 1, Value(), Recovery::BackupKept, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const size_t before = Messages().size();
    pgmedit::BackupNodeForEdit(*db_, EditLockOf(*db_), 1, 2, options_);
    db_->Execute("UPDATE [QX7391 System Data] SET [Backup Network] = ?, [Backup Node] = ? WHERE [Node ID] = 0",
                 {c.network, c.node});
    EXPECT_EQ(pgmedit::RecoverUnfinishedEdit(script_, *db_, options_), c.result);
    EXPECT_EQ(ScratchRows(*db_) > 0, c.scratchKept);
    EXPECT_EQ(Messages().size() - before, c.messages);
    EXPECT_EQ(Snapshot(*db_, 1, 2), others_[0]);
  }
}

TEST_F(CrashRecoveryTest, ARestoreThatFailsKeepsTheNodeAndItsBackup) {
  const NodeRows edited = Snapshot(*db_, 1, 1);
  const NodeRows backup = Snapshot(*db_, 0, 0);
  Refuse("QX7391 Annunciator Points", "[Node ID] = 1");
  EXPECT_EQ(pgmedit::RecoverUnfinishedEdit(script_, *db_, options_), Recovery::BackupKept);
  EXPECT_EQ(Snapshot(*db_, 1, 1), edited);
  EXPECT_EQ(Snapshot(*db_, 0, 0), backup);
  ASSERT_EQ(Messages().size(), 2u);
  EXPECT_TRUE(Messages()[1].message.text.starts_with("FixDB: 3316 ")) << Messages()[1].message.text;

  Allow("QX7391 Annunciator Points");
  EXPECT_EQ(pgmedit::RecoverUnfinishedEdit(script_, *db_, options_), Recovery::NoneLeft);
  EXPECT_EQ(Snapshot(*db_, 1, 1), before_);
}

}  // namespace
