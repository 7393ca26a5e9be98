// A comparison killed at any moment of its work on the work file leaves nothing that stops the next
// one: a forked child compares node 1 of site 1 of two databases the way the editor does, stops at
// a named step of the copies into the work file (or is killed at a moment no step names), and the
// comparison that follows succeeds with the marks of one that was never killed.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include <prolarch/dao/database.h>
#include <prolarch/dao/kill_at_step.h>
#include <prolarch/platform/scripted_ui.h>

#include "comparison_marks.h"
#include "node_fixture.h"
#include "shell/node_dialog_rules.h"

namespace {

using namespace node_fixture;
using prolarch::dao::Database;

// A step of the node copies, by its name and the count of its occurrences so far.
struct KillPoint {
  const char* step;
  int occurrence;
};

class CompareCrashTest : public ::testing::Test {
protected:
  void SetUp() override {
    for (const std::string& path : {a_, b_}) {
      MakeDatabase(path);
      // Three more loops of points: the copies into the work file make it grow.
      Database::Open(path).ExecuteScript(R"(
        WITH RECURSIVE L(n) AS (SELECT 3 UNION ALL SELECT n + 1 FROM L WHERE n < 5),
                       D(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM D WHERE n < 99),
                       T(n) AS (SELECT 1 UNION ALL SELECT 2)
        INSERT INTO [QX7391 Device Data] ([NetworkID], [Node ID], [Loop ID], [Device ID], [Type], [Type ID], [CBE],
                                          [Device Label])
        SELECT 1, 1, L.n, D.n, T.n, CASE T.n WHEN 1 THEN 5 ELSE 14 END, '(Z1 Z2)', 'POINT ' || D.n FROM L, D, T)");
    }
    Database b = Database::Open(b_);
    EditNodeOne(b);
    ::setenv("XDG_DATA_HOME", folder_.Path("data").c_str(), 1);
  }
  void TearDown() override { ::unsetenv("XDG_DATA_HOME"); }

  // Compares node 1 of site 1 of both databases as the node dialog does, in a session of its own:
  // the marks of the comparison (the differing settings, then the differing points), or the texts
  // of the boxes that stopped it.
  std::vector<std::string> Compare(const pgmedit::NodeStepHook& step = {}) const {
    prolarch::ui::ScriptedUi script;
    pgmedit::Session session;
    session.Options.nodeStep = step;
    session.Databases.MainDb.Take(Database::Open(a_), a_, node_fixture::TheTemplate());
    session.Databases.OtherDb.Take(Database::Open(b_), b_);
    pgmedit::MainMenuRules menus(session.Shell);
    pgmedit::LibraryLoader libraries(script, PROLARCH_LIBRARY_FOLDER);
    pgmedit::NodeDialogRules rules(session, menus, libraries, script);
    const std::optional<pgmedit::Comparison> comparison = rules.Compare("1", "1", "1", "1");
    if (comparison) return ComparisonMarks(comparison->workFile);
    std::vector<std::string> boxes;
    for (const prolarch::ui::Call& call : script.Calls()) boxes.push_back("box: " + call.message.text);
    return boxes;
  }

  TemporaryFolder folder_;
  std::string a_ = folder_.Path("a.mdb");
  std::string b_ = folder_.Path("b.mdb");
};

TEST_F(CompareCrashTest, AComparisonAfterAKilledOneSucceeds) {
  const std::vector<std::string> marks = Compare();
  ASSERT_FALSE(marks.empty());
  ASSERT_FALSE(marks.front().starts_with("box: ")) << marks.front();

  // Node A is copied into the work file as node 1, then node B as node 2, each first deleting what
  // the work file holds of that node.
  const KillPoint points[] = {
      {"DELETE QX7391 System Data", 1}, {"COPY QX7391 System Data", 1}, {"COPY QX7391 Device Data", 1},
      {"COPY QX7391 Annunciator Points", 1}, {"DELETE QX7391 Device Data", 2}, {"COPY QX7391 Loop Data", 2},
      {"COPY QX7391 Annunciator Points", 2},
  };
  for (const KillPoint& point : points) {
    SCOPED_TRACE(std::string(point.step) + " #" + std::to_string(point.occurrence));
    int seen = 0;
    const std::string line = prolarch::dao::crash_test::RunAndKill([&] {
      prolarch::dao::crash_test::SpillChangesEarly();
      Compare([&](const char* step) {
        if (point.step == std::string(step) && ++seen == point.occurrence) prolarch::dao::crash_test::StopHere();
      });
    });
    ASSERT_EQ(line, "stopped");
    EXPECT_EQ(Compare(), marks);
  }

  // Killed at moments no step names: making the work file, inside a commit, comparing.
  for (int kill = 0; kill < 10; ++kill) {
    SCOPED_TRACE("kill " + std::to_string(kill));
    const pid_t child = ::fork();
    if (child == 0) {
      // The child never returns into the test, whatever stops it.
      try {
        prolarch::dao::crash_test::SpillChangesEarly();
        while (true) Compare();
      } catch (...) {
      }
      ::_exit(1);
    }
    std::this_thread::sleep_for(std::chrono::microseconds(30000 + 2371 * kill));
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    ASSERT_EQ(Compare(), marks);
  }
}

}  // namespace
