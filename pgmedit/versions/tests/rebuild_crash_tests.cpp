// A conversion, an update or a Save As killed at any moment loses nothing: the path holds the
// database as it was or the rebuilt one, and it opens. A forked child converts, updates or saves a
// fixture, stops at a status caption or at the NFPA 72A box, and is killed there with SIGKILL.
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include <prolarch/dao/database.h>
#include <prolarch/dao/kill_at_step.h>
#include <prolarch/platform/scripted_ui.h>

#include "old_fixture.h"
#include "revision_fixture.h"
#include "versions/database_conversion.h"
#include "versions/save_as_version.h"
#include "versions/version_check.h"

namespace {

namespace fs = std::filesystem;
using prolarch::dao::Database;
using prolarch::dao::crash_test::ReportLine;
using prolarch::dao::crash_test::StopHere;
using namespace pgmedit::versions;

enum class Operation { Convert, Update, SaveAs282 };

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
    case Operation::SaveAs282: return SaveAsVersion(db, 2.82, context);
  }
  return false;
}

const char* Name(Operation operation) {
  switch (operation) {
    case Operation::Convert: return "convert";
    case Operation::Update: return "update";
    case Operation::SaveAs282: return "save as 2.82";
  }
  return "";
}

void StopAt(const KillPoint& point, const std::string& step) {
  if (step == point.step) StopHere();
}

std::string RunAndKill(const std::string& path, const KillPoint& point) {
  return prolarch::dao::crash_test::RunAndKill([&] {
    prolarch::ui::ScriptedUi script;
    script.onCall = [&](const prolarch::ui::Call& call) {
      if (call.message.text.starts_with("Node: ")) StopAt(point, "NFPA 72A");
    };
    const VersionContext context = Context(script, [&](const std::string& text) { StopAt(point, text); });
    ReportLine(Rebuild(point.operation, path, context) ? "finished" : "failed");
  });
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
      {Operation::SaveAs282, "Copying Node Data ... ", false},
      {Operation::SaveAs282, "Copying Device Data ... ", false},
      {Operation::SaveAs282, "Database Update Complete.", true},
  };
  const fs::path folder = fs::temp_directory_path() / ("pgmedit-rebuild-crash-" + std::to_string(::getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  const std::string path = (folder / "site.mdb").string();
  prolarch::ui::ScriptedUi script;
  prolarch::ui::ScopedServices scope(script);

  for (const KillPoint& point : points) {
    SCOPED_TRACE(std::string(Name(point.operation)) + " at " + point.step);
    fs::remove(path);
    if (point.operation == Operation::Convert)
      old_fixture::MakeOldDatabase(PROLARCH_TEMPLATE_DIR, "qx7391_277.dat", path);
    else if (point.operation == Operation::Update)
      revision_fixture::MakeEarlierRevision(PROLARCH_TEMPLATE, path);
    else
      revision_fixture::MakeCurrentDatabase(PROLARCH_TEMPLATE, path);
    const std::string before = old_fixture::Contents(path);

    ASSERT_EQ(RunAndKill(path, point), "stopped");

    if (point.replaced) {
      Database db = Database::Open(path);
      EXPECT_EQ(CheckDatabaseVersion(script, db, PROLARCH_TEMPLATE).status,
                point.operation == Operation::SaveAs282 ? VersionStatus::OldSchema : VersionStatus::Current);
    } else {
      EXPECT_EQ(old_fixture::Contents(path), before);
      // The next run clears what the killed one left and completes.
      EXPECT_TRUE(Rebuild(point.operation, path, Context(script, [](const std::string&) {})));
    }
    EXPECT_EQ(old_fixture::FolderNames(folder), std::vector<std::string>{"site.mdb"});
  }
  fs::remove_all(folder);
}

}  // namespace
