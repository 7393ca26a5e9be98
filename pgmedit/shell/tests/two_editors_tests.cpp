// Two copies of the editor on one site file (two users, or two machines on one shared folder):
// while one edits a node, the other opens, picks, edits, creates, deletes, copies into and compares the file,
// and then both end their edits. Here they are two connections of one process, which the file's
// edit lock tells apart as it tells two processes apart.
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <prolarch/dao/recordset.h>
#include <prolarch/platform/scripted_ui.h>

#include "database/database_file_rules.h"
#include "engine/library_loader.h"
#include "node_fixture.h"
#include "recording_host.h"
#include "session_fixture.h"
#include "shell/edit_lifecycle_rules.h"
#include "shell/node_dialog_rules.h"

namespace {

using namespace node_fixture;
using pgmedit::EditEnd;
using pgmedit::Outcome;
using prolarch::ui::Answer;

// One copy of the editor: its own session, user, host and rules.
class Editor {
public:
  pgmedit::OpenResult Open(const std::string& path) {
    return pgmedit::DatabaseFileRules(session.Databases, session.Options, script).OpenForEditing(path, flow_);
  }
  // Database > Edit Node, then the edit's start, as the dialog runs them.
  bool Edit(const char* site, const char* node) {
    return dialog.Edit(site, node) == Outcome::Done && edit.Start();
  }
  EditEnd End(Answer save) {
    script.QueueAnswer(save);
    return edit.End();
  }
  prolarch::dao::Database& Db() { return *session.Databases.MainDb.db; }
  std::string LastMessage() const {
    const auto messages = script.CallsOf(prolarch::ui::Call::Kind::Message);
    return messages.empty() ? std::string() : messages.back().message.text;
  }
  size_t Messages() const { return script.CallsOf(prolarch::ui::Call::Kind::Message).size(); }

  pgmedit::Session session;
  prolarch::ui::ScriptedUi script;
  RecordingHost host;
  pgmedit::MainMenuRules menus{session.Shell};
  pgmedit::LibraryLoader libraries{script, PROLARCH_LIBRARY_FOLDER};
  pgmedit::NodeDialogRules dialog{session, menus, libraries, script};

private:
  struct : pgmedit::EditLifecycleView {
    void SetPanelCaption(int16_t, int16_t) override {}
    void ShowCaption() override {}
    void SetBusyPointer(bool) override {}
    void EditWindowsClosed() override {}
    void DatabasesClosed() override {}
  } view_;
  struct : pgmedit::DatabaseFlowWindow {
    void SetNote(const std::string&) override {}
    void ShowMenus(pgmedit::DatabaseMenus) override {}
  } flow_;

public:
  pgmedit::EditLifecycleRules edit{session, host, menus, view_, script};
};

// Node 2 of site 1 as the other editor changes it.
void EditNodeTwo(prolarch::dao::Database& db) {
  db.Execute("UPDATE [QX7391 System Data] SET [Job Name] = 'B EDITED' WHERE [NetworkID] = 1 AND [Node ID] = 2");
}

std::string JobName(prolarch::dao::Database& db, int16_t node) {
  return db.OpenRecordset("SELECT [Job Name] FROM [QX7391 System Data] WHERE [NetworkID] = 1 AND [Node ID] = ?",
                          prolarch::dao::RecordsetType::Snapshot, std::vector<prolarch::dao::Value>{node})
      .Field(0)
      .AsTextOr("");
}

class TwoEditorsTest : public SessionTest {};

// Editor A edits node 1 of site 1; meanwhile editor B, on the same file, tries one thing. B may
// read the file, but leaves A's backup and node alone and is told by name which node is being
// edited; its changes of the file's nodes wait. Then A ends its edit, B edits node 2 and ends: each
// end acts on its own node alone, and no node loses or gains a row it should not.
TEST_F(TwoEditorsTest, WhileOneEditsANodeTheOtherLeavesItsBackupAloneAndIsToldWhichNode) {
  enum class Try { Open, PickNodeFrame, EditAnotherNode, CreateANode, DeleteANode, CopyIntoIt, CompareWithIt };
  const struct {
    const char* what;
    Try what_b_tries;
    Answer aEnds, bEnds;
    const char* refusal;  // how B's message begins; none: B is told only that the file is edited elsewhere
  } cases[] = {
      {"open, A saves, B discards", Try::Open, Answer::Yes, Answer::No, nullptr},
      {"open, A discards, B saves", Try::Open, Answer::No, Answer::Yes, nullptr},
      {"pick, A discards, B discards", Try::PickNodeFrame, Answer::No, Answer::No, nullptr},
      {"edit, A discards, B discards", Try::EditAnotherNode, Answer::No, Answer::No, "Node 2 of site 1 cannot be edited now."},
      {"edit, A saves, B saves", Try::EditAnotherNode, Answer::Yes, Answer::Yes, "Node 2 of site 1 cannot be edited now."},
      {"create, A discards, B saves", Try::CreateANode, Answer::No, Answer::Yes, "Node 5 of site 1 cannot be created now."},
      {"delete, A saves, B discards", Try::DeleteANode, Answer::Yes, Answer::No, "Node 2 of site 1 cannot be deleted now."},
      {"copy into, A discards, B saves", Try::CopyIntoIt, Answer::No, Answer::Yes, nullptr},
      {"compare, A saves, B discards", Try::CompareWithIt, Answer::Yes, Answer::No,
       "The trailing blanks could not be removed from"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string file = std::string(c.what) + ".mdb";
    const std::string path = Path(file);
    Editor a;
    Editor b;
    MakeDatabase(path);
    MakeDatabase(Path("source.mdb"));
    ASSERT_EQ(a.Open(path), pgmedit::OpenResult::OpenedWithNodes);
    const NodeRows nodeOne = Snapshot(a.Db(), 1, 1);
    const NodeRows nodeTwo = Snapshot(a.Db(), 1, 2);
    const NodeRows siteTwo = Snapshot(a.Db(), 2, 1);
    const std::string jobTwo = JobName(a.Db(), 2);
    ASSERT_TRUE(a.Edit("1", "1"));
    EditNodeOne(a.Db());
    // Trailing blanks, which a comparison cleans from the nodes it compares where it may.
    a.Db().Execute("UPDATE [QX7391 System Data] SET [Job Name] = 'A EDITED  ' WHERE [NetworkID] = 1 AND [Node ID] = 1");
    const NodeRows nodeOneEdited = Snapshot(a.Db(), 1, 1);
    const NodeRows backup = Snapshot(a.Db(), 0, 0);

    const std::string edited = "Node 1 of site 1 of the database " + path + " is being edited in another copy";
    switch (c.what_b_tries) {
      case Try::Open: EXPECT_EQ(b.Open(path), pgmedit::OpenResult::OpenedWithNodes); break;
      case Try::PickNodeFrame: EXPECT_EQ(b.dialog.PickMain(path), pgmedit::PickResult::Taken); break;
      case Try::EditAnotherNode:
        ASSERT_EQ(b.Open(path), pgmedit::OpenResult::OpenedWithNodes);
        EXPECT_FALSE(b.Edit("1", "2"));
        EXPECT_FALSE(b.menus.Editing());
        break;
      case Try::CreateANode:
        ASSERT_EQ(b.Open(path), pgmedit::OpenResult::OpenedWithNodes);
        EXPECT_EQ(b.dialog.Create("1", "5").outcome, Outcome::StaysOpen);
        break;
      case Try::DeleteANode:
        ASSERT_EQ(b.Open(path), pgmedit::OpenResult::OpenedWithNodes);
        EXPECT_EQ(b.dialog.Delete("1", "2"), Outcome::StaysOpen);
        break;
      case Try::CopyIntoIt:
        ASSERT_EQ(b.dialog.PickMain(Path("source.mdb")), pgmedit::PickResult::Taken);
        EXPECT_EQ(b.dialog.PickDatabaseB(path, pgmedit::DialogMode::CopyNode), pgmedit::PickResult::Refused);
        EXPECT_FALSE(b.session.Databases.OtherDb.IsOpen()) << "the file is not held while A edits";
        break;
      case Try::CompareWithIt:
        ASSERT_EQ(b.dialog.PickMain(Path("source.mdb")), pgmedit::PickResult::Taken);
        ASSERT_EQ(b.dialog.PickDatabaseB(path, pgmedit::DialogMode::Compare), pgmedit::PickResult::Taken);
        EXPECT_TRUE(b.dialog.Compare("1", "1", "1", "1").has_value()) << b.LastMessage();
        break;
    }
    if (b.session.Databases.MainDb.path == path) {
      for (const pgmedit::NodeListRow& row : b.dialog.NodeList(pgmedit::NodeListOf::Data1))
        EXPECT_NE(row.node, 0) << "A's backup offered as a node";
    }
    const std::string told = b.LastMessage();
    EXPECT_NE(told.find(edited), std::string::npos) << told;
    if (c.refusal) {
      EXPECT_TRUE(told.starts_with(c.refusal)) << told;
    }
    if (c.what_b_tries == Try::CopyIntoIt) {
      EXPECT_EQ(b.dialog.Copy("1", "1", "1", "2"), Outcome::StaysOpen);
    }
    EXPECT_EQ(Snapshot(a.Db(), 1, 1), nodeOneEdited);
    EXPECT_EQ(Snapshot(a.Db(), 0, 0), backup);
    EXPECT_EQ(Snapshot(a.Db(), 1, 2), nodeTwo);
    EXPECT_EQ(CountRows(a.Db(), "QX7391 System Data", 1, 5), 0);

    // A's end, told nothing of another program: B wrote nothing of its node.
    const size_t aAsked = a.Messages();
    EXPECT_EQ(a.End(c.aEnds), c.aEnds == Answer::Yes ? EditEnd::Kept : EditEnd::Discarded);
    EXPECT_EQ(a.Messages(), aAsked + 1);
    EXPECT_EQ(ScratchRows(a.Db()), 0);
    if (c.aEnds == Answer::No) {
      EXPECT_EQ(Snapshot(a.Db(), 1, 1), nodeOne);
    }
    const NodeRows nodeOneEnded = Snapshot(a.Db(), 1, 1);

    // Now B's edit of node 2 starts, and its end acts on node 2 alone.
    if (!b.session.Databases.MainDb.IsOpen() || b.session.Databases.MainDb.path != path) {
      ASSERT_EQ(b.Open(path), pgmedit::OpenResult::OpenedWithNodes);
    }
    ASSERT_TRUE(b.Edit("1", "2")) << b.LastMessage();
    EditNodeTwo(b.Db());
    EXPECT_EQ(b.End(c.bEnds), c.bEnds == Answer::Yes ? EditEnd::Kept : EditEnd::Discarded);
    EXPECT_EQ(ScratchRows(b.Db()), 0);
    EXPECT_EQ(Snapshot(b.Db(), 1, 1), nodeOneEnded);
    EXPECT_EQ(Snapshot(b.Db(), 2, 1), siteTwo);
    if (c.bEnds == Answer::No) {
      EXPECT_EQ(Snapshot(b.Db(), 1, 2), nodeTwo);
    }
    EXPECT_EQ(JobName(b.Db(), 2), c.bEnds == Answer::Yes ? "B EDITED" : jobTwo);
  }
}

}  // namespace
