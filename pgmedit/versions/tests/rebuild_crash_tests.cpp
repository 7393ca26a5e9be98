// A conversion, an update, a rebuild or a Save As killed at any moment loses nothing: the path
// holds the database as it was or the rebuilt one, and it opens. A forked child converts, updates,
// rebuilds or saves a fixture, stops at a status caption or at one of its boxes, and is killed there with SIGKILL, or
// pauses there while a second editor works on the same file.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include <prolarch/dao/database.h>
#include <prolarch/dao/error.h>
#include <prolarch/dao/kill_at_step.h>
#include <prolarch/dao/recordset.h>
#include <prolarch/dao/scratch_folder.h>
#include <prolarch/dao/template_tables.h>
#include <prolarch/platform/scripted_ui.h>

#include "old_fixture.h"
#include "revision_fixture.h"
#include "versions/database_conversion.h"
#include "versions/save_as_version.h"
#include "versions/version_check.h"

namespace {

using prolarch::dao::Database;
using prolarch::dao::crash_test::ReportLine;
using prolarch::dao::crash_test::StopHere;
using prolarch::dao::test::JetErrorOf;
using prolarch::dao::test::ScratchFolder;
using namespace pgmedit::versions;

enum class Operation { Convert, Update, RebuildCurrent, SaveAs282 };

// A status caption, or "NFPA 72A" for the box of the node that has it.
struct KillPoint {
  Operation operation;
  const char* step;
  bool replaced;  // whether the path holds the rebuilt database afterwards
};

VersionContext Context(prolarch::ui::Services& ui, std::function<void(const std::string&)> setNote) {
  return {.ui = ui,
          .setNote = std::move(setNote),
          .now = [] { return prolarch::dao::DateTime{}; },
          .templatePath = PROLARCH_TEMPLATE,
          .oldTemplateFolder = PROLARCH_TEMPLATE_DIR};
}

// True when the operation completed on the database at `path`.
bool Rebuild(Operation operation, const std::string& path, const VersionContext& context) {
  std::optional<Database> db = Database::Open(path);
  switch (operation) {
    case Operation::Convert: return ConvertDatabase(*db, context) == RebuildResult::Done;
    case Operation::Update: return UpdateDatabase(*db, context) == RebuildResult::Done;
    case Operation::RebuildCurrent: {
      const auto databaseTemplate = ReadTemplate(PROLARCH_TEMPLATE);
      const auto difference = prolarch::dao::MatchTemplateTables(*db, *databaseTemplate);
      return difference && RebuildCurrentDatabase(*db, *databaseTemplate, *difference, context) == RebuildResult::Done;
    }
    case Operation::SaveAs282: return SaveAsVersion(db, 2.82, context);
  }
  return false;
}

const char* Name(Operation operation) {
  switch (operation) {
    case Operation::Convert: return "convert";
    case Operation::Update: return "update";
    case Operation::RebuildCurrent: return "rebuild";
    case Operation::SaveAs282: return "save as 2.82";
  }
  return "";
}

// The step that a box stands for: "NFPA 72A" for the box of the node that has it, the title of the
// box that announces a conversion or an update or asks for a rebuild, the start of Save As's box of what will be lost.
std::string StepOf(const prolarch::ui::Call& call) {
  if (call.message.text.starts_with("Node: ")) return "NFPA 72A";
  if (call.message.text.starts_with("Version 2.82 cannot hold")) return "Version 2.82 cannot hold";
  return call.message.title;
}

// Runs the operation in the child, calling `atStep` at each status caption and box.
void RunSteps(Operation operation, const std::string& path, const std::function<void(const std::string&)>& atStep) {
  prolarch::ui::ScriptedUi script;
  script.onCall = [&](const prolarch::ui::Call& call) { atStep(StepOf(call)); };
  ReportLine(Rebuild(operation, path, Context(script, atStep)) ? "finished" : "failed");
}

std::string RunAndKill(const std::string& path, const KillPoint& point) {
  return prolarch::dao::crash_test::RunAndKill([&] {
    RunSteps(point.operation, path, [&](const std::string& step) {
      if (step == point.step) StopHere();
    });
  });
}

void MakeFixture(Operation operation, const std::string& path) {
  std::filesystem::remove(path);
  if (operation == Operation::Convert)
    old_fixture::MakeOldDatabase(PROLARCH_TEMPLATE_DIR, "qx7391_277.dat", path);
  else if (operation == Operation::Update)
    revision_fixture::MakeEarlierRevision(PROLARCH_TEMPLATE, path);
  else
    revision_fixture::MakeCurrentDatabase(PROLARCH_TEMPLATE, path);
  // A column of its own makes the current file's tables other than the template's.
  if (operation == Operation::RebuildCurrent)
    Database::Open(path).ExecuteScript("ALTER TABLE [QX7391 Device Data] ADD COLUMN [Install Note] VARCHAR(40);"
                                       "CREATE TABLE [Site Notes] ([Note] TEXT)");
}

// A second editor's change: the job name of every node, in the schema the file has.
constexpr char kSecondEditor[] = "second editor";
void ChangeJobNames(Database& db) {
  db.Execute(std::string("UPDATE ") + (db.TableExists("Nodes") ? "[Nodes]" : "[QX7391 System Data]") +
             " SET [Job Name] = ?", {prolarch::dao::Value(kSecondEditor)});
}
int32_t SecondEditorsNodes(Database& db) {
  return db.OpenRecordset(std::string("SELECT * FROM ") + (db.TableExists("Nodes") ? "[Nodes]" : "[QX7391 System Data]") +
                              " WHERE [Job Name] = ?",
                          prolarch::dao::RecordsetType::Snapshot, std::vector<prolarch::dao::Value>{kSecondEditor})
      .RecordCount();
}

TEST(RebuildCrashTest, AfterAKillThePathHoldsTheDatabaseAsItWasOrRebuilt) {
  const KillPoint points[] = {
      {Operation::Convert, "Copying Node Data ... ", false},
      {Operation::Convert, "NFPA 72A", false},
      {Operation::Convert, "Copying Device Data ... ", false},
      {Operation::Convert, "Copying Annunciator Point Data ... ", false},
      {Operation::Convert, "Database Update Complete.", true},
      {Operation::Update, "Copying Node Data ... ", false},
      {Operation::Update, "NFPA 72A", false},
      {Operation::Update, "Copying Diagnostic Data ... ", false},
      {Operation::Update, "Database Update Complete.", true},
      {Operation::RebuildCurrent, "Rebuild Database", false},
      {Operation::RebuildCurrent, "Copying QX7391 Device Data ... ", false},
      {Operation::RebuildCurrent, "Database Update Complete.", true},
      {Operation::SaveAs282, "Copying Node Data ... ", false},
      {Operation::SaveAs282, "Copying Device Data ... ", false},
      {Operation::SaveAs282, "Database Update Complete.", true},
  };
  const ScratchFolder folder;
  const std::string path = folder.File("site.mdb");
  prolarch::ui::ScriptedUi script;
  prolarch::ui::ScopedServices scope(script);

  for (const KillPoint& point : points) {
    SCOPED_TRACE(std::string(Name(point.operation)) + " at " + point.step);
    MakeFixture(point.operation, path);
    const std::string before = old_fixture::Contents(path);

    ASSERT_EQ(RunAndKill(path, point), "stopped");

    if (point.replaced) {
      Database db = Database::Open(path);
      EXPECT_EQ(CheckDatabaseVersion(script, db, ReadTemplate(PROLARCH_TEMPLATE).get()).status,
                point.operation == Operation::SaveAs282 ? VersionStatus::OldSchema : VersionStatus::Current);
    } else {
      EXPECT_EQ(old_fixture::Contents(path), before);
      // The next run clears what the killed one left and completes.
      EXPECT_TRUE(Rebuild(point.operation, path, Context(script, [](const std::string&) {})));
    }
    EXPECT_EQ(old_fixture::FolderNames(folder.Path()), std::vector<std::string>{"site.mdb"});
  }
}

// Two editors on one file. The first converts, updates or saves it, paused at one of its steps while
// a second editor opens the file and writes to it, and writes through a connection it had opened
// before the first began. While the first holds the file the second is refused, told that the file
// is in use and which; once the new file is in place, the earlier connection is refused and a new one
// writes to the new file. Every change of the second that was not refused is in the file at the end.
TEST(RebuildCrashTest, ASecondEditorIsRefusedWhileTheFileIsRebuiltAndLosesNoChange) {
  struct PausePoint {
    Operation operation;
    const char* step;
    bool held;  // whether the first holds the file there
  };
  const PausePoint points[] = {
      {Operation::Convert, "Convert Database", true},
      {Operation::Convert, "Copying Node Data ... ", true},
      {Operation::Convert, "NFPA 72A", true},
      {Operation::Convert, "Copying Annunciator Point Data ... ", true},
      {Operation::Convert, "Database Update Complete.", false},
      {Operation::Update, "Update Database", true},
      {Operation::Update, "NFPA 72A", true},
      {Operation::Update, "Copying Diagnostic Data ... ", true},
      {Operation::Update, "Database Update Complete.", false},
      {Operation::RebuildCurrent, "Rebuild Database", true},
      {Operation::RebuildCurrent, "Copying QX7391 Device Data ... ", true},
      {Operation::RebuildCurrent, "Database Update Complete.", false},
      {Operation::SaveAs282, "Version 2.82 cannot hold", true},
      {Operation::SaveAs282, "Copying Device Data ... ", true},
      {Operation::SaveAs282, "Database Update Complete.", false},
  };
  const ScratchFolder folder;
  const std::string path = folder.File("site.mdb");
  prolarch::ui::ScriptedUi script;
  prolarch::ui::ScopedServices scope(script);

  for (const PausePoint& point : points) {
    SCOPED_TRACE(std::string(Name(point.operation)) + " at " + point.step);
    MakeFixture(point.operation, path);
    Database earlier = Database::Open(path, {.busyTimeoutMs = 100});
    bool paused = false;
    bool changed = false;
    const std::string line = prolarch::dao::crash_test::RunWithPause(
        [&] {
          RunSteps(point.operation, path, [&](const std::string& step) {
            if (step == point.step) prolarch::dao::crash_test::PauseHere();
          });
        },
        [&] {
          paused = true;
          const int32_t byEarlier = JetErrorOf([&] { ChangeJobNames(earlier); });
          if (point.held) {
            EXPECT_TRUE(byEarlier == prolarch::dao::jet::kTableLocked || byEarlier == prolarch::dao::jet::kRecordLocked)
                << byEarlier;
            try {
              Database::Open(path, {.busyTimeoutMs = 100});
              ADD_FAILURE() << "the second editor opened the file";
            } catch (const prolarch::dao::DaoError& error) {
              EXPECT_EQ(error.Number(), prolarch::dao::jet::kTableLocked);
              EXPECT_NE(std::string(error.Description()).find(path), std::string::npos) << error.Description();
            }
          } else {
            EXPECT_EQ(byEarlier, prolarch::dao::jet::kDataChanged) << "written to the file that was replaced";
            Database second = Database::Open(path, {.busyTimeoutMs = 100});
            EXPECT_EQ(JetErrorOf([&] { ChangeJobNames(second); }), 0);
            changed = true;
          }
        });
    EXPECT_TRUE(paused) << "never reached the step";
    EXPECT_EQ(line, "finished");
    earlier.Close();
    Database db = Database::Open(path);
    EXPECT_EQ(CheckDatabaseVersion(script, db, ReadTemplate(PROLARCH_TEMPLATE).get()).status,
              point.operation == Operation::SaveAs282 ? VersionStatus::OldSchema : VersionStatus::Current);
    const int32_t nodes = SecondEditorsNodes(db);
    EXPECT_EQ(nodes > 0, changed) << nodes << " nodes with the second editor's job name";
    EXPECT_EQ(old_fixture::FolderNames(folder.Path()), std::vector<std::string>{"site.mdb"});
  }
}

}  // namespace
