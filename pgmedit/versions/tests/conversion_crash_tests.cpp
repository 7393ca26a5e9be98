// A conversion killed at any moment loses nothing: the path holds the old database or the
// converted one, and it opens. A forked child converts a fixture, stops at a status caption or at
// the NFPA 72A box, and is killed there with SIGKILL.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include <prolarch/dao/database.h>
#include <prolarch/platform/scripted_ui.h>

#include "old_fixture.h"
#include "versions/database_conversion.h"
#include "versions/version_check.h"

namespace {

namespace fs = std::filesystem;
using prolarch::dao::Database;
using namespace pgmedit::versions;

// A status caption, or "NFPA 72A" for the box of the node that has it.
struct KillPoint {
  const char* step;
  int16_t expectedVersion;  // what the path holds afterwards
};

int reportTo = -1;

void Report(const char* line) {
  const std::string text = std::string(line) + "\n";
  [[maybe_unused]] const ssize_t written = ::write(reportTo, text.data(), text.size());
}

void StopAt(const KillPoint& point, const std::string& step) {
  if (step != point.step) return;
  Report("stopped");
  while (true) ::pause();
}

[[noreturn]] void RunConversion(const std::string& path, const KillPoint& point) {
  try {
    prolarch::ui::ScriptedUi script;
    script.onCall = [&](const prolarch::ui::Call& call) {
      if (call.message.text.starts_with("Node: ")) StopAt(point, "NFPA 72A");
    };
    const VersionContext context{.ui = script,
                                 .setNote = [&](const std::string& text) { StopAt(point, text); },
                                 .now = [] { return prolarch::dao::DateTime{}; },
                                 .templatePath = PROLARCH_TEMPLATE,
                                 .oldTemplateFolder = PROLARCH_TEMPLATE_DIR};
    Database db = Database::Open(path);
    Report(ConvertDatabase(db, context) == 0 ? "finished" : "failed");
  } catch (const std::exception& error) {
    Report(error.what());
  }
  ::_exit(0);
}

std::string RunAndKill(const std::string& path, const KillPoint& point) {
  int pipe[2];
  if (::pipe(pipe) != 0) return "no pipe";
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipe[0]);
    reportTo = pipe[1];
    RunConversion(path, point);
  }
  ::close(pipe[1]);
  std::string line;
  char c = 0;
  while (::read(pipe[0], &c, 1) == 1 && c != '\n') line += c;
  ::close(pipe[0]);
  ::kill(child, SIGKILL);
  int status = 0;
  ::waitpid(child, &status, 0);
  return line;
}

TEST(ConversionCrashTest, AfterAKillThePathHoldsTheOldOrTheConvertedDatabase) {
  const KillPoint points[] = {
      {"Copying Node Data ... ", kOldSchema},
      {"NFPA 72A", kOldSchema},
      {"Copying Device Data ... ", kOldSchema},
      {"Copying Annunciator Point Data ... ", kOldSchema},
      {"Database Update Complete.", kCurrent},
  };
  const fs::path folder = fs::temp_directory_path() / ("pgmedit-conversion-crash-" + std::to_string(::getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  const std::string path = (folder / "site.mdb").string();
  prolarch::ui::ScriptedUi script;
  prolarch::ui::ScopedServices scope(script);

  for (const KillPoint& point : points) {
    SCOPED_TRACE(point.step);
    fs::remove(path);
    old_fixture::MakeOldDatabase(PROLARCH_TEMPLATE_DIR, "qx7391_277.dat", path);
    const std::string before = old_fixture::Contents(path);

    ASSERT_EQ(RunAndKill(path, point), "stopped");

    {
      Database db = Database::Open(path);
      EXPECT_EQ(CheckDatabaseVersion(db, PROLARCH_TEMPLATE), point.expectedVersion);
    }
    if (point.expectedVersion == kOldSchema) {
      EXPECT_EQ(old_fixture::Contents(path), before);
      // The next conversion clears what the killed one left and completes.
      Database db = Database::Open(path);
      const VersionContext context{.ui = script,
                                   .setNote = [](const std::string&) {},
                                   .now = [] { return prolarch::dao::DateTime{}; },
                                   .templatePath = PROLARCH_TEMPLATE,
                                   .oldTemplateFolder = PROLARCH_TEMPLATE_DIR};
      EXPECT_EQ(ConvertDatabase(db, context), 0);
    }
    EXPECT_EQ(old_fixture::FolderNames(folder), std::vector<std::string>{"site.mdb"});
  }
  fs::remove_all(folder);
}

}  // namespace
