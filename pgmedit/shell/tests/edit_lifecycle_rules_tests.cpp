// The start and the end of a node edit at rules level: the backup, the question to save, the
// edit windows closed through the host, and the node kept, restored or still open for editing.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <prolarch/dao/recordset.h>
#include <prolarch/dao/refused_writes.h>

#include "session_fixture.h"
#include "host/edit_windows.h"
#include "session/crash_recovery.h"
#include "session/node_data.h"
#include "shell/edit_lifecycle_rules.h"

namespace {

using namespace node_fixture;
using pgmedit::EditEnd;
using pgmedit::EditorWindow;
using pgmedit::WindowId;
using prolarch::ui::Answer;

// The main window as the edit's rules see it: each call as one line.
class RecordingView final : public pgmedit::EditLifecycleView {
public:
  explicit RecordingView(const pgmedit::Session& session) : session_(session) {}
  void SetPanelCaption(int16_t showVersion, int16_t showSiteAndNode) override {
    calls.push_back("caption " + std::to_string(showVersion) + " " + std::to_string(showSiteAndNode));
  }
  void ShowCaption() override { calls.push_back("show " + session_.Shell.Caption); }
  void SetBusyPointer(bool busy) override { calls.push_back(busy ? "busy" : "normal"); }
  void EditWindowsClosed() override { calls.push_back("edit windows closed"); }
  void DatabasesClosed() override { calls.push_back("databases closed"); }

  std::vector<std::string> calls;

private:
  const pgmedit::Session& session_;
};

class EditLifecycleRulesTest : public SessionTest {
protected:
  prolarch::dao::Database& Db() { return *session_.Databases.MainDb.db; }
  std::string SystemText(const char* column) {
    return Db()
        .OpenRecordset(std::string("SELECT [") + column +
                       "] FROM [QX7391 System Data] WHERE [NetworkID] = 1 AND [Node ID] = 1")
        .Field(0)
        .AsTextOr("");
  }
  std::string DateStamp() { return SystemText("Date Stamp"); }
  std::string JobName() { return SystemText("Job Name"); }

  pgmedit::MainMenuRules menus_{session_.Shell};
  RecordingView view_{session_};
  pgmedit::EditLifecycleRules rules_{session_, host_, menus_, view_, script_};
};

TEST_F(EditLifecycleRulesTest, TheStartBacksUpTheNodeAndClearsTheLastChecksResults) {
  OpenDatabase();
  Db().Execute("INSERT INTO [DaErrors] ([NetworkID], [Node ID], [Error Message]) VALUES (1, 1, 'old')");
  session_.Edit.Current = {1, 1};
  session_.Databases.OpenDbVersion = 2.82;  // opened from an older release: the caption shows the version
  session_.Edit.PointWindows.Alloc(3);
  const NodeRows before = Snapshot(Db(), 1, 1);

  ASSERT_TRUE(rules_.Start());
  EXPECT_TRUE(Snapshot(Db(), 0, 0) == Rekeyed(Db(), before, 0, 0, 1, 1));
  EXPECT_TRUE(Db().OpenRecordset("DaErrors").Eof());
  EXPECT_TRUE(menus_.Editing());
  EXPECT_EQ(session_.Edit.PointWindows.SlotOf(3), 0);
  EXPECT_EQ(view_.calls, (std::vector<std::string>{"caption -1 -1"}));
  EXPECT_TRUE(script_.Calls().empty());

  // The first edit given up without an end leaves its backup behind: the next start puts it back
  // first. A node that is not there cannot be backed up: no edit, and the user is told why.
  view_.calls.clear();
  session_.Edit.Lock.reset();
  menus_.EndEdit();
  EditNodeOne(Db());
  session_.Edit.Current = {1, 9};
  EXPECT_FALSE(rules_.Start());
  EXPECT_FALSE(menus_.Editing());
  EXPECT_TRUE(view_.calls.empty());
  EXPECT_TRUE(Snapshot(Db(), 1, 1) == before);
  ASSERT_EQ(script_.Calls().size(), 2u);
  EXPECT_EQ(script_.Calls()[0].message.text, "Warning: Node  1 was not properly saved on last edit.  Restoring... ");
  EXPECT_EQ(script_.Calls()[1].message.text.rfind("EditNodeLoad: ", 0), 0u) << script_.Calls()[1].message.text;
}

// The system-data window as the end of an edit sees it: a Job Name typed and not yet written,
// which the window writes as it closes unless the end told it to drop it, and which its check
// refuses or takes.
class TypedJobName final : public pgmedit::HostedWindow, public pgmedit::UnsavedValuesHolder {
public:
  void DropUnsavedValues() override { dropped = true; }
  pgmedit::UnsavedCheck CheckUnsavedValues() override {
    ++checks;
    return refuses ? pgmedit::UnsavedCheck::Refused : pgmedit::UnsavedCheck::Accepted;
  }
  void Closing(prolarch::dao::Database& db) {
    ++closings;
    if (!dropped)
      db.Execute("UPDATE [QX7391 System Data] SET [Job Name] = 'TYPED IN' WHERE [NetworkID] = 1 AND [Node ID] = 1");
  }
  bool refuses = false;
  bool dropped = false;
  int checks = 0;
  int closings = 0;
};

// Yes keeps the changes and stamps the node, No puts the backup back; both close the edit windows
// first, in the host's order. Cancel changes nothing and closes nothing. Only Yes asks the windows
// to check what they would write, before anything is closed: a value the system-data window
// refuses holds the end, that window comes forward, and nothing is closed or written; No discards
// it all the same.
TEST_F(EditLifecycleRulesTest, TheEndKeepsOrDiscardsAfterClosingTheEditWindows) {
  const struct {
    Answer answer;
    bool refused;  // the system-data window refuses what it holds
    EditEnd end;
  } cases[] = {{Answer::Yes, false, EditEnd::Kept},
               {Answer::No, false, EditEnd::Discarded},
               {Answer::Cancel, false, EditEnd::Continued},
               {Answer::Yes, true, EditEnd::Held},
               {Answer::No, true, EditEnd::Discarded}};
  const std::vector<std::string> closed = {"Close Device 3", "Close Device 0", "Close SysData", "Close Checks"};
  const std::vector<std::string> ended = {"busy", "edit windows closed", "normal", "show Prolarch-KX40"};
  TypedJobName sysData;
  host_.Provide(WindowId::Of(EditorWindow::SysData), &sysData);
  int edits = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.answer)) + (c.refused ? " refused" : ""));
    OpenDatabase(true, "edit" + std::to_string(++edits) + ".mdb");
    session_.Edit.Current = {1, 1};
    const NodeRows before = Snapshot(Db(), 1, 1);
    const std::string stamp = DateStamp();
    ASSERT_TRUE(rules_.Start());
    EditNodeOne(Db());
    const NodeRows edited = Snapshot(Db(), 1, 1);
    for (const WindowId& id : {WindowId::Of(EditorWindow::Checks), WindowId::Point(0), WindowId::Point(3),
                               WindowId::Of(EditorWindow::SysData)})
      host_.Open(id);
    host_.ClearRequests();
    view_.calls.clear();
    sysData.refuses = c.refused;
    sysData.checks = 0;
    script_.QueueAnswer(c.answer);
    const size_t asked = script_.Calls().size();

    EXPECT_EQ(rules_.End(), c.end);
    ASSERT_EQ(script_.Calls().size(), asked + 1);
    const prolarch::ui::MessageRequest& question = script_.Calls()[asked].message;
    EXPECT_EQ(question.title, "Save Changes");
    EXPECT_EQ(question.text, "Do you wish to save all changes?");
    EXPECT_EQ(question.buttons, prolarch::ui::Buttons::YesNoCancel);
    EXPECT_EQ(sysData.checks, c.answer == Answer::Yes ? 1 : 0);
    const bool ends = c.end != EditEnd::Continued && c.end != EditEnd::Held;
    const std::vector<std::string> held = {"Open SysData"};
    EXPECT_EQ(host_.Requests(), ends ? closed : c.end == EditEnd::Held ? held : std::vector<std::string>{});
    EXPECT_EQ(view_.calls, ends ? ended : std::vector<std::string>{});
    EXPECT_EQ(menus_.Editing(), !ends);
    EXPECT_EQ(ScratchRows(Db()) == 0, ends);
    // The save stamps the node, so only a node kept differs from both.
    const NodeRows after = Snapshot(Db(), 1, 1);
    EXPECT_EQ(after == before, c.end == EditEnd::Discarded);
    EXPECT_EQ(after == edited, !ends);
    EXPECT_EQ(JobName(), c.end == EditEnd::Discarded ? "ALPHA" : "ALPHA EDITED");
    EXPECT_EQ(DateStamp() != stamp, c.end == EditEnd::Kept);

    if (!ends) {
      script_.QueueAnswer(Answer::No);
      rules_.End();
    }
  }
}

// Another program writes the node while it is edited, a Job Name still in the system-data
// window's box: an upload (every row replaced, and the stamp, in one transaction), or a row alone.
// Neither Yes nor No to "Save Changes" puts anything back or over that write without a box that
// names the node and each answer in its button's words, and that box comes once: the window's own
// write as it closes is never taken for another program's. What the user then chooses is what
// happens, and the default keeps the other program's write. The window closes only once the end
// is decided, writing what it holds only into a node that is saved; going on editing finds it
// open, nothing written. Only a node written again while the box is up is asked about again. A
// backup that another program removed cannot be put back: the user is told, and the node stays
// as it stands. A write of another node asks nothing. A value the window refuses holds a Yes
// before that box comes: nothing is asked about the write, closed or written.
TEST_F(EditLifecycleRulesTest, AnotherProgramsWriteIsNeverUndoneWithoutABoxNamingTheNode) {
  enum class Write { Upload, RowAlone, AnotherNode, UploadAgainWhileAsked, UploadAndBackupRemoved };
  enum class Left { AsBefore, AsItStands, SavedAsItStands };
  const std::string kNodeOne = " WHERE [NetworkID] = 1 AND [Node ID] = 1";
  const struct {
    const char* what;
    Write write;
    Answer save;               // to "Do you wish to save all changes?"
    std::vector<Answer> told;  // to each box that names the node
    EditEnd end;
    Left left;
    bool refused = false;  // the system-data window refuses what it holds
  } cases[] = {
      {"upload, Yes, saved", Write::Upload, Answer::Yes, {Answer::Yes}, EditEnd::Kept, Left::SavedAsItStands},
      {"upload, Yes, a value refused", Write::Upload, Answer::Yes, {}, EditEnd::Held, Left::AsItStands, true},
      {"upload, Yes, back to editing", Write::Upload, Answer::Yes, {Answer::No}, EditEnd::Continued, Left::AsItStands},
      {"upload, No, kept", Write::Upload, Answer::No, {Answer::No}, EditEnd::LeftAsWritten, Left::AsItStands},
      {"upload, No, put back", Write::Upload, Answer::No, {Answer::Yes}, EditEnd::Discarded, Left::AsBefore},
      {"upload, No, back to editing", Write::Upload, Answer::No, {Answer::Cancel}, EditEnd::Continued, Left::AsItStands},
      {"row alone, No, kept", Write::RowAlone, Answer::No, {Answer::No}, EditEnd::LeftAsWritten, Left::AsItStands},
      {"row alone, Yes, saved", Write::RowAlone, Answer::Yes, {Answer::Yes}, EditEnd::Kept, Left::SavedAsItStands},
      {"another node, No", Write::AnotherNode, Answer::No, {}, EditEnd::Discarded, Left::AsBefore},
      {"upload again while asked, Yes, saved", Write::UploadAgainWhileAsked, Answer::Yes, {Answer::Yes, Answer::Yes},
       EditEnd::Kept, Left::SavedAsItStands},
      {"upload again while asked, No, put back", Write::UploadAgainWhileAsked, Answer::No, {Answer::Yes, Answer::Yes},
       EditEnd::Discarded, Left::AsBefore},
      {"backup removed, No, put back", Write::UploadAndBackupRemoved, Answer::No, {Answer::Yes}, EditEnd::LeftAsWritten,
       Left::AsItStands},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string file = std::string(c.what) + ".mdb";
    OpenDatabase(true, file);
    session_.Edit.Current = {1, 1};
    const NodeRows before = Snapshot(Db(), 1, 1);
    const NodeRows anotherNodeBefore = Snapshot(Db(), 1, 2);
    ASSERT_TRUE(rules_.Start());
    EditNodeOne(Db());
    prolarch::dao::Database other = OpenAsEditor(Path(file));
    switch (c.write) {
      case Write::Upload:
      case Write::UploadAgainWhileAsked: UploadNodeOne(other); break;
      case Write::UploadAndBackupRemoved:
        UploadNodeOne(other);
        for (const char* table : pgmedit::kNodeTables)
          other.Execute("DELETE FROM [" + std::string(table) + "] WHERE [NetworkID] = 0 AND [Node ID] = 0");
        break;
      case Write::RowAlone:
        other.Execute("UPDATE [QX7391 Annunciators] SET [Label] = 'THEIRS'" + kNodeOne + " AND [Annunciator ID] = 1");
        break;
      case Write::AnotherNode:
        other.Execute("UPDATE [QX7391 System Data] SET [Job Name] = 'THEIRS', [Time Stamp] = NULL WHERE [NetworkID] = 1 "
                      "AND [Node ID] = 2");
        break;
    }
    NodeRows asItStands = Snapshot(Db(), 1, 1);
    const NodeRows anotherNode = Snapshot(Db(), 1, 2);
    std::string stampAsItStands = DateStamp();
    // While the first box is up, the other program writes the node again.
    if (c.write == Write::UploadAgainWhileAsked)
      script_.onCall = [&, again = true](const prolarch::ui::Call& call) mutable {
        if (!again || !call.message.text.starts_with("Node 1 of site 1 was written by another program")) return;
        again = false;
        other.Execute("UPDATE [QX7391 Annunciators] SET [Label] = 'AGAIN'" + kNodeOne + " AND [Annunciator ID] = 1");
        asItStands = Snapshot(Db(), 1, 1);
        stampAsItStands = DateStamp();
      };
    TypedJobName sysData;
    sysData.refuses = c.refused;
    const WindowId sysDataId = WindowId::Of(EditorWindow::SysData);
    host_.Provide(sysDataId, &sysData);
    host_.OnClose(sysDataId, [&] { sysData.Closing(Db()); });
    host_.Open(sysDataId);
    script_.QueueAnswer(c.save);
    for (const Answer answer : c.told) script_.QueueAnswer(answer);
    const size_t asked = script_.Calls().size();

    EXPECT_EQ(rules_.End(), c.end);
    script_.onCall = nullptr;
    const bool backupGone = c.write == Write::UploadAndBackupRemoved;
    ASSERT_EQ(script_.Calls().size(), asked + 1 + c.told.size() + (backupGone ? 1 : 0));
    for (size_t i = 0; i < c.told.size(); ++i) {
      const prolarch::ui::MessageRequest& box = script_.Calls()[asked + 1 + i].message;
      EXPECT_TRUE(box.text.starts_with("Node 1 of site 1 was written by another program")) << box.text;
      EXPECT_EQ(box.title, "KX40 Prolarch");
      EXPECT_EQ(box.icon, prolarch::ui::Icon::Exclamation);
      // The choice offered first keeps the other program's write.
      EXPECT_EQ(box.buttons, c.save == Answer::Yes ? prolarch::ui::Buttons::YesNo : prolarch::ui::Buttons::YesNoCancel);
      EXPECT_EQ(prolarch::ui::DefaultAnswer(box), c.save == Answer::Yes ? Answer::Yes : Answer::No);
      const std::vector<std::string> saving = {"Save as it now stands", "Go on editing"};
      const std::vector<std::string> notSaving = {"Put back as before the edit", "Keep as it now stands",
                                                  "Go on editing"};
      EXPECT_EQ(box.buttonTexts, c.save == Answer::Yes ? saving : notSaving);
      // Each says what becomes of the Job Name still in the window, typed before that write.
      const std::string unsaved = c.save == Answer::Yes
                                      ? "what the edit windows still hold unsaved is written with it, typed before"
                                      : "what the edit windows still hold unsaved is not written";
      EXPECT_NE(box.text.find(unsaved), std::string::npos) << box.text;
    }
    if (backupGone) {
      EXPECT_TRUE(script_.Calls().back().message.text.starts_with("Node 1 of site 1 cannot be put back as it was"))
          << script_.Calls().back().message.text;
    }
    const bool continued = c.end == EditEnd::Continued || c.end == EditEnd::Held;
    EXPECT_EQ(host_.IsOpen(sysDataId), continued);
    EXPECT_EQ(sysData.closings, continued ? 0 : 1);
    EXPECT_EQ(sysData.dropped, c.end != EditEnd::Kept && !continued);
    const NodeRows after = Snapshot(Db(), 1, 1);
    switch (c.left) {
      case Left::AsBefore: EXPECT_TRUE(after == before); break;
      case Left::AsItStands: EXPECT_TRUE(after == asItStands); break;
      case Left::SavedAsItStands:
        for (size_t table = 0; table < 4; ++table) EXPECT_TRUE(after[table] == asItStands[table]) << table;
        EXPECT_EQ(JobName(), "TYPED IN");
        EXPECT_NE(DateStamp(), stampAsItStands);
        break;
    }
    EXPECT_TRUE(Snapshot(Db(), 1, 2) == (c.write == Write::AnotherNode ? anotherNode : anotherNodeBefore));
    EXPECT_EQ(ScratchRows(Db()) == 0, !continued);
    EXPECT_EQ(menus_.Editing(), continued);
    if (continued) {
      script_.QueueAnswer(Answer::No);
      script_.QueueAnswer(Answer::No);
      EXPECT_EQ(rules_.End(), EditEnd::LeftAsWritten);
      EXPECT_TRUE(Snapshot(Db(), 1, 1) == asItStands);
    }
  }
}

// A database that refuses the end leaves the node open for editing with its backup, says why, and
// gives the pointer back; the caption goes on naming the node. Closing the main window then offers
// to close without ending the edit: its backup stays, for the next opening to put back.
TEST_F(EditLifecycleRulesTest, AnEndTheDatabaseRefusesLeavesTheEditOpen) {
  OpenDatabase();
  session_.Edit.Current = {1, 1};
  session_.Databases.OpenDbVersion = 0;
  ASSERT_TRUE(rules_.Start());
  EditNodeOne(Db());
  const NodeRows edited = Snapshot(Db(), 1, 1);
  prolarch::dao::test::RefuseDeletes(session_.Databases.MainDb.path, "QX7391 System Data", "Node ID");
  view_.calls.clear();
  script_.QueueAnswer(Answer::Yes);

  rules_.ExitEdit();
  EXPECT_EQ(session_.Edit.EditState, pgmedit::EditStage::ExitEditChosen);
  EXPECT_TRUE(menus_.Editing());
  EXPECT_NE(ScratchRows(Db()), 0);
  EXPECT_TRUE(Snapshot(Db(), 1, 1) == edited);
  EXPECT_EQ(view_.calls, (std::vector<std::string>{"busy", "edit windows closed", "normal"}));
  ASSERT_EQ(script_.Calls().size(), 2u);
  EXPECT_EQ(script_.Calls()[1].message.text.rfind("EditUnload: ", 0), 0u) << script_.Calls()[1].message.text;
  EXPECT_NE(script_.Calls()[1].message.text.find("refused"), std::string::npos);

  for (const Answer closeWithoutEnding : {Answer::No, Answer::Yes}) {
    script_.QueueAnswer(Answer::Yes);  // save
    script_.QueueAnswer(Answer::Ok);   // the refusal
    script_.QueueAnswer(closeWithoutEnding);
    const size_t asked = script_.Calls().size();
    EXPECT_EQ(rules_.CloseProgram(),
              closeWithoutEnding == Answer::Yes ? pgmedit::ProgramClose::Closes : pgmedit::ProgramClose::Stays);
    ASSERT_EQ(script_.Calls().size(), asked + 3);
    const prolarch::ui::MessageRequest& offer = script_.Calls()[asked + 2].message;
    EXPECT_TRUE(offer.text.starts_with("The edit of Node 1 of site 1 could not be ended")) << offer.text;
    EXPECT_EQ(offer.buttonTexts, (std::vector<std::string>{"Close without ending it", "Go on editing"}));
    EXPECT_EQ(prolarch::ui::DefaultAnswer(offer), Answer::No);
    EXPECT_EQ(menus_.Editing(), closeWithoutEnding == Answer::No);
  }
  EXPECT_FALSE(session_.Databases.MainDb.IsOpen());
  EXPECT_FALSE(session_.Edit.Lock);
  prolarch::dao::test::AllowWrites(session_.Databases.MainDb.path, "QX7391 System Data");
  prolarch::dao::Database again = OpenAsEditor(session_.Databases.MainDb.path);
  EXPECT_TRUE(Snapshot(again, 1, 1) == edited);
  EXPECT_EQ(pgmedit::RecoverUnfinishedEdit(script_, again, session_.Options), pgmedit::Recovery::NoneLeft);
  EXPECT_EQ(ScratchRows(again), 0);
}

// The file under the edit moved away, removed or replaced, before Exit Edit or while its question
// to save is up, then Exit Edit (Yes or No) or the closing of the main window: the edit ends at the
// first try, with one box that names the file and says where the changes made so far are, and the
// database is closed. A file moved back ends as any other.
TEST_F(EditLifecycleRulesTest, AnEditWhoseFileWentEndsWithoutItSayingWhereItsChangesAre) {
  enum class Change { MovedAway, MovedAwayAnotherInItsPlace, Removed, AnotherRenamedOverIt, MovedAwayAndBack };
  enum class Way { ExitEditYes, ExitEditNo, Close };
  const struct {
    const char* what;
    Change change;
    bool whileAsked;  // the file goes while "Do you wish to save all changes?" is up
    Way way;
    const char* says;  // in the box; none: the edit ends as any other
  } cases[] = {
      {"moved, Exit Edit", Change::MovedAway, false, Way::ExitEditYes, "in the moved file, together with the node's backup"},
      {"moved, close", Change::MovedAway, false, Way::Close, "in the moved file, together with the node's backup"},
      {"moved while asked, Yes", Change::MovedAway, true, Way::ExitEditYes, "is no longer there: it was moved or renamed"},
      {"moved while asked, No", Change::MovedAway, true, Way::ExitEditNo, "is no longer there: it was moved or renamed"},
      {"another in its place", Change::MovedAwayAnotherInItsPlace, false, Way::ExitEditNo, "is another file now"},
      {"removed, Exit Edit", Change::Removed, false, Way::ExitEditYes, "was removed while Node 1 of site 1"},
      {"removed while asked, close", Change::Removed, true, Way::Close, "are gone with it"},
      {"replaced", Change::AnotherRenamedOverIt, false, Way::ExitEditYes, "gone with the file it replaced"},
      {"replaced, close", Change::AnotherRenamedOverIt, false, Way::Close, "was replaced by another file"},
      {"moved back, Yes", Change::MovedAwayAndBack, false, Way::ExitEditYes, nullptr},
      {"moved back, close", Change::MovedAwayAndBack, true, Way::Close, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string file = std::string(c.what) + ".mdb";
    const std::string path = Path(file);
    const std::string away = Path(std::string(c.what) + " away.mdb");
    OpenDatabase(true, file);
    std::filesystem::copy_file(path, Path("another.mdb"), std::filesystem::copy_options::overwrite_existing);
    session_.Edit.Current = {1, 1};
    ASSERT_TRUE(rules_.Start());
    EditNodeOne(Db());
    const NodeRows edited = Snapshot(Db(), 1, 1);
    const WindowId sysData = WindowId::Of(EditorWindow::SysData);
    host_.Open(sysData);
    const auto change = [&] {
      switch (c.change) {
        case Change::MovedAway: std::filesystem::rename(path, away); break;
        case Change::MovedAwayAnotherInItsPlace:
          std::filesystem::rename(path, away);
          std::filesystem::copy_file(Path("another.mdb"), path);
          break;
        case Change::Removed: std::filesystem::remove(path); break;
        case Change::AnotherRenamedOverIt: std::filesystem::rename(Path("another.mdb"), path); break;
        case Change::MovedAwayAndBack:
          std::filesystem::rename(path, away);
          std::filesystem::rename(away, path);
          break;
      }
    };
    if (c.whileAsked)
      script_.onCall = [&](const prolarch::ui::Call& call) {
        if (call.message.title == "Save Changes") change();
      };
    else
      change();
    const size_t asked = script_.Calls().size();
    script_.QueueAnswer(c.way == Way::ExitEditNo ? Answer::No : Answer::Yes);
    view_.calls.clear();

    const bool gone = c.says != nullptr;
    if (c.way == Way::Close)
      EXPECT_EQ(rules_.CloseProgram(), pgmedit::ProgramClose::Closes);
    else
      rules_.ExitEdit();
    script_.onCall = nullptr;
    EXPECT_FALSE(menus_.Editing());
    EXPECT_FALSE(host_.IsOpen(sysData));
    EXPECT_FALSE(session_.Edit.Lock);
    EXPECT_EQ(session_.Databases.MainDb.IsOpen(), !gone && c.way != Way::Close);
    const std::vector<prolarch::ui::Call>& calls = script_.Calls();
    const size_t questions = c.whileAsked || !gone ? 1 : 0;
    ASSERT_EQ(calls.size(), asked + questions + (gone ? 1 : 0));
    if (!gone) continue;
    const prolarch::ui::MessageRequest& box = calls.back().message;
    EXPECT_NE(box.text.find("The database " + path), std::string::npos) << box.text;
    EXPECT_NE(box.text.find(c.says), std::string::npos) << box.text;
    EXPECT_NE(box.text.find("The edit ends here, and the database is closed."), std::string::npos) << box.text;
    EXPECT_EQ(view_.calls.back(), "databases closed");
    EXPECT_TRUE(menus_.View(host_)[pgmedit::Command::Menu_Main_OpenDB].shown);
    // A moved file holds the changes and the backup, which its next opening puts back.
    if (c.change == Change::MovedAway || c.change == Change::MovedAwayAnotherInItsPlace) {
      prolarch::dao::Database moved = OpenAsEditor(away);
      EXPECT_TRUE(Snapshot(moved, 1, 1) == edited);
      EXPECT_EQ(pgmedit::RecoverUnfinishedEdit(script_, moved, session_.Options), pgmedit::Recovery::NoneLeft);
      EXPECT_EQ(ScratchRows(moved), 0);
    }
  }
}

// The system-data window as the end of an edit sees it: what it was asked, and whether its
// check settles the boundary and its "Terminal Superv." box can take the focus.
class BoundaryHolder final : public pgmedit::HostedWindow, public pgmedit::ZoneBoundaryHolder {
public:
  BoundaryHolder(pgmedit::Session& session, bool settles, bool focusable)
      : session_(session), settles_(settles), focusable_(focusable) {}
  bool FocusExtEquip() override {
    asked.push_back("focus");
    return focusable_;
  }
  bool SettleBoundary() override {
    asked.push_back("settle");
    if (settles_) session_.Edit.BoundaryEditPending = false;
    return settles_;
  }
  std::vector<std::string> asked;

private:
  pgmedit::Session& session_;
  bool settles_;
  bool focusable_;
};

// A pending boundary stops Exit Edit whatever its check answers: settled, the focus goes to
// "Terminal Superv." and the user ends the edit again; one that stays pending, or no window to
// settle it, is told. Nothing is asked about saving, and Exit Edit is not yet chosen.
TEST_F(EditLifecycleRulesTest, APendingBoundaryIsSettledAndStopsExitEdit) {
  constexpr char kFinishBoundary[] = "Please ensure zone boundary has been set correctly and exit edit normally.";
  const struct {
    const char* what;
    bool window, settles, focusable;
    std::vector<std::string> asked;
    bool told;
  } cases[] = {
      {"settled", true, true, true, {"settle", "focus"}, false},
      {"settled, box disabled", true, true, false, {"settle", "focus"}, false},
      {"refused", true, false, true, {"settle", "focus"}, false},
      {"refused, box disabled", true, false, false, {"settle", "focus"}, true},
      {"no window", false, false, false, {}, true},
  };
  OpenDatabase();
  session_.Edit.Current = {1, 1};
  ASSERT_TRUE(rules_.Start());
  const WindowId sysDataId = WindowId::Of(EditorWindow::SysData);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    BoundaryHolder sysData(session_, c.settles, c.focusable);
    if (c.window) {
      host_.Provide(sysDataId, &sysData);
      host_.Open(sysDataId);
    } else {
      host_.Close(sysDataId);
    }
    session_.Edit.BoundaryEditPending = true;
    session_.Edit.EditState = pgmedit::EditStage::EditNodeChosen;
    const size_t calls = script_.Calls().size();

    rules_.ExitEdit();
    EXPECT_EQ(sysData.asked, c.asked);
    EXPECT_TRUE(menus_.Editing());
    EXPECT_EQ(session_.Edit.EditState, pgmedit::EditStage::EditNodeChosen);
    ASSERT_EQ(script_.Calls().size(), calls + (c.told ? 1 : 0));
    if (c.told) {
      EXPECT_EQ(script_.Calls().back().message.text, kFinishBoundary);
    }
    host_.Close(sysDataId);
  }
  session_.Edit.BoundaryEditPending = false;
  EXPECT_EQ(rules_.HoldForPendingBoundary(), pgmedit::BoundaryGate::Open);
}

}  // namespace
