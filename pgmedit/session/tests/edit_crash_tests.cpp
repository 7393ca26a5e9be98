// An editor killed at any moment of a node edit loses nothing: the next opening gives back the
// node exactly as it was before the edit; while the editor lives, its backup is its own. A forked
// child edits node 1 of site 1 the way the editor does, stops at a named step, and is killed there
// with SIGKILL.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include <prolarch/dao/database.h>
#include <prolarch/dao/kill_at_step.h>
#include <prolarch/platform/scripted_ui.h>

#include "node_fixture.h"
#include "session/crash_recovery.h"
#include "session/node_data.h"
#include "session/node_edit_backup.h"
#include "session/session.h"

namespace {

using namespace node_fixture;
using prolarch::dao::Database;
using prolarch::dao::crash_test::ReportLine;

// A step of the node operations, or "EDIT n" after the first n changes of the edit; the
// occurrence counts the steps of that name from the start of the session.
struct KillPoint {
  const char* session;  // "discard" or "save": a whole edit; "recover": the recovery of one;
                        // "copy": node 1 of site 1 copied into "<file>.dest" over and over
  const char* step;
  int occurrence;
};

const KillPoint* stopAt = nullptr;
int stopSeen = 0;

void Step(const char* step) {
  if (std::string(step) == stopAt->step && ++stopSeen == stopAt->occurrence) prolarch::dao::crash_test::StopHere();
}

// The child's whole life: it never returns into the test.
[[noreturn]] void RunSession(const std::string& path) {
  prolarch::ui::ScriptedUi script;
  pgmedit::Session session;
  session.Options.nodeStep = Step;
  try {
    Database db = node_fixture::OpenAsEditor(path);
    if (std::string(stopAt->session) == "copy") {
      Database destination = node_fixture::OpenAsEditor(path + ".dest", {.mode = prolarch::dao::OpenMode::Exclusive});
      while (true) pgmedit::CopyNode(*node_fixture::TheTemplate(), db, destination, 1, 1, 1, 1, session.Options);
    }
    if (std::string(stopAt->session) == "recover") {
      pgmedit::RecoverUnfinishedEdit(script, db, session.Options);
    } else {
      // Held for the rest of the child's life, as by an edit: the kill ends it.
      const prolarch::dao::EditLock lock = EditLockOf(db);
      pgmedit::BackupNodeForEdit(db, lock, 1, 1, session.Options);
      const std::vector<std::string> edits = NodeOneEdits();
      for (size_t done = 0; done <= edits.size(); ++done) {
        Step(("EDIT " + std::to_string(done)).c_str());
        if (done < edits.size()) db.Execute(edits[done]);
      }
      if (std::string(stopAt->session) == "save")
        pgmedit::KeepNodeEdit(script, db, 1, 1, session.Options);
      else if (pgmedit::DiscardNodeEdit(db, 1, 1, session.Options) != pgmedit::PutBack::Done)
        ReportLine("no backup");
    }
    ReportLine("finished");
  } catch (const std::exception& error) {
    ReportLine(error.what());
  }
  ::_exit(0);
}

// Runs a child until it reports, runs `whileReported` while the child waits at its step, kills
// the child, and gives what it reported.
std::string RunAndKill(const std::string& path, const KillPoint& point,
                       const std::function<void()>& whileReported = {}) {
  return prolarch::dao::crash_test::RunAndKill(
      [&] {
        stopAt = &point;
        RunSession(path);
      },
      whileReported);
}

bool HasSuperJournal(const std::string& folder) {
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.path().filename().string().find("-mj") != std::string::npos) return true;
  return false;
}

TEST(EditCrashTest, ReopeningAfterAKillRecoversTheNodeAsItWasBeforeTheEdit) {
  const KillPoint points[] = {
      {"discard", "CopyLoops", 1},                  // taking the backup
      {"discard", "EDIT 0", 1},                     // the edit has started
      {"discard", "EDIT 3", 1},                     // half the changes made
      {"discard", "EDIT 6", 1},                     // all the changes made
      {"discard", "DELETE QX7391 System Data", 2},  // discarding: the node deleted
      {"discard", "CopyDevices", 2},                // discarding: half restored
      {"discard", "DELETE QX7391 Loop Data", 3},    // discarding: deleting the backup
      {"save", "STAMP", 1},                         // saving: stamped
      {"save", "DELETE QX7391 Annunciators", 2},    // saving: deleting the backup
      {"recover", "DELETE QX7391 System Data", 1},  // recovering: the node deleted
      {"recover", "CopyAnnunciatorPoints", 1},      // recovering: half restored
  };
  TemporaryFolder folder;
  prolarch::ui::ScriptedUi script;
  prolarch::ui::ScopedServices scope(script);
  const pgmedit::Session session;
  // The database before the edit, and one left by an edit that never ended.
  const std::string fresh = folder.Path("fresh.mdb");
  const std::string unfinished = folder.Path("unfinished.mdb");
  MakeDatabase(fresh);
  NodeRows before;
  NodeRows other;
  {
    Database db = node_fixture::OpenAsEditor(fresh);
    before = Snapshot(db, 1, 1);
    other = Snapshot(db, 1, 2);
  }
  std::filesystem::copy_file(fresh, unfinished);
  {
    Database db = node_fixture::OpenAsEditor(unfinished);
    pgmedit::BackupNodeForEdit(db, EditLockOf(db), 1, 1, session.Options);
    EditNodeOne(db);
  }

  for (const KillPoint& point : points) {
    SCOPED_TRACE(std::string(point.session) + " at " + point.step + " #" + std::to_string(point.occurrence));
    const std::string path = folder.Path("crash.mdb");
    std::filesystem::copy_file(std::string(point.session) == "recover" ? unfinished : fresh, path,
                               std::filesystem::copy_options::overwrite_existing);

    // Between two changes of the edit, the editor alive: an opening leaves its backup alone.
    const bool betweenChanges = std::string(point.step).starts_with("EDIT ");
    ASSERT_EQ(RunAndKill(path, point,
                         [&] {
                           if (!betweenChanges) return;
                           Database live = node_fixture::OpenAsEditor(path);
                           const NodeRows backup = Snapshot(live, 0, 0);
                           EXPECT_EQ(pgmedit::RecoverUnfinishedEdit(script, live, session.Options),
                                     pgmedit::Recovery::EditedElsewhere);
                           EXPECT_EQ(Snapshot(live, 0, 0), backup);
                         }),
              "stopped");

    Database db = node_fixture::OpenAsEditor(path);
    EXPECT_EQ(pgmedit::RecoverUnfinishedEdit(script, db, session.Options), pgmedit::Recovery::NoneLeft);
    EXPECT_EQ(Snapshot(db, 1, 1), before);
    EXPECT_EQ(ScratchRows(db), 0);
    EXPECT_EQ(Snapshot(db, 1, 2), other);
  }
}

// A node copy reads its source through a read-only attachment: while it runs, others may still
// start writing the source, and a copy killed at any moment leaves no super-journal behind and
// the destination node whole.
TEST(EditCrashTest, AKilledCopyLeavesNoSuperJournalAndNeverLockedTheSourceForWriting) {
  TemporaryFolder folder;
  prolarch::ui::ScriptedUi script;
  prolarch::ui::ScopedServices scope(script);
  const std::string source = folder.Path("source.mdb");
  MakeDatabase(source);
  MakeEmptyDatabase(source + ".dest");
  NodeRows copied;
  {
    Database db = node_fixture::OpenAsEditor(source);
    copied = Rekeyed(db, Snapshot(db, 1, 1), 1, 1, 0, 0);
  }
  const auto destinationNode = [&] {
    Database destination = node_fixture::OpenAsEditor(source + ".dest");
    return Snapshot(destination, 1, 1);
  };

  for (const KillPoint& point : {KillPoint{"copy", "DELETE QX7391 Loop Data", 1},
                                 KillPoint{"copy", "COPY QX7391 Device Data", 1},
                                 KillPoint{"copy", "COPY QX7391 Annunciators", 3}}) {
    SCOPED_TRACE(std::string(point.step) + " #" + std::to_string(point.occurrence));
    const std::string reported = RunAndKill(source, point, [&] {
      Database other = node_fixture::OpenAsEditor(source, {.busyTimeoutMs = 0});
      EXPECT_NO_THROW(other.BeginTrans()) << "the copy holds the source's write lock";
      if (other.TransactionLevel() > 0) other.Rollback();
    });
    ASSERT_EQ(reported, "stopped");
    EXPECT_FALSE(HasSuperJournal(folder.Path("")));
    const NodeRows node = destinationNode();
    EXPECT_TRUE(node == copied || node == NodeRows{}) << "a node half copied";
  }

  // Killed at moments no step names, inside the commit included.
  const KillPoint never{"copy", "no such step", 1};
  for (int kill = 0; kill < 30; ++kill) {
    const pid_t child = ::fork();
    if (child == 0) {
      stopAt = &never;
      RunSession(source);
    }
    std::this_thread::sleep_for(std::chrono::microseconds(20000 + 1777 * kill));
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    ASSERT_FALSE(HasSuperJournal(folder.Path(""))) << "after kill " << kill;
  }
  EXPECT_EQ(destinationNode(), copied);
}

}  // namespace
