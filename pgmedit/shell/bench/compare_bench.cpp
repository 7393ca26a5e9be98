// The comparison of two full ten-loop nodes whose system settings all differ: the whole Compare of
// the node and database dialog (both nodes cleaned and copied, compared in the work file), and the
// system-data comparison alone on a work file holding both.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include <prolarch/dao/database.h>
#include <prolarch/dao/database_template.h>
#include <prolarch/dao/files.h>
#include <prolarch/platform/scripted_ui.h>

#include "compare/system_data_comparison.h"
#include "shell/node_dialog_rules.h"

namespace {

namespace dao = prolarch::dao;

// 10 loops of 99 detectors and 99 modules, 240 zones and 32 annunciators of 64 points, with blanks
// for the clean-up to take away.
void WriteFullNode(dao::Database& db, int node) {
  const std::string n = std::to_string(node);
  db.ExecuteScript(R"(
    INSERT INTO [QX7391 System Data] ([NetworkID], [Node ID], [Job Name]) VALUES (1, )" + n + R"(, 'FULL  ');
    WITH RECURSIVE L(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM L WHERE n < 10)
    INSERT INTO [QX7391 Loop Data] ([NetworkID], [Node ID], [Loop ID]) SELECT 1, )" + n + R"(, n FROM L;
    WITH RECURSIVE L(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM L WHERE n < 10),
                   D(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM D WHERE n < 99),
                   T(n) AS (SELECT 1 UNION ALL SELECT 2)
    INSERT INTO [QX7391 Device Data] ([NetworkID], [Node ID], [Loop ID], [Device ID], [Type], [Type ID], [CBE],
                                      [Device Label])
    SELECT 1, )" + n + R"(, L.n, D.n, T.n, CASE T.n WHEN 1 THEN 5 ELSE 14 END,
           '(Z' || (((L.n - 1) * 99 + D.n) % 200 + 1) || ' Z239 )', 'POINT ' || D.n || '  '
    FROM L, D, T;
    WITH RECURSIVE Z(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM Z WHERE n < 240)
    INSERT INTO [QX7391 Device Data] ([NetworkID], [Node ID], [Loop ID], [Device ID], [Type], [Type ID], [CBE])
    SELECT 1, )" + n + R"(, 0, n, 3, 22, '(L' || (n % 10 + 1) || 'M' || (n % 99 + 1) || ' )' FROM Z;
    WITH RECURSIVE A(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM A WHERE n < 32)
    INSERT INTO [QX7391 Annunciators] ([NetworkID], [Node ID], [Annunciator ID], [Label])
    SELECT 1, )" + n + R"(, n, 'PANEL ' FROM A;
    WITH RECURSIVE A(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM A WHERE n < 32),
                   P(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM P WHERE n < 64)
    INSERT INTO [QX7391 Annunciator Points] ([NetworkID], [Node ID], [Annunciator ID], [Point ID], [Type ID])
    SELECT 1, )" + n + R"(, A.n, P.n, 33 FROM A, P;
  )");
}

// Node 2's system settings all differ from node 1's where its columns allow: every Yes/No
// setting true and every number one, where node 1's are false and zero (in one file or two).
void MakeSettingsDiffer(dao::Database& db) {
  for (const dao::FieldInfo& field : db.Fields("QX7391 System Data")) {
    if (field.name == "NetworkID" || field.name == "Node ID") continue;
    const bool yesNo = field.declaredType == "YESNO";
    if (!yesNo && field.declaredType != "SMALLINT" && field.declaredType != "TINYINT" && field.declaredType != "INTEGER")
      continue;
    try {
      db.Execute("UPDATE [QX7391 System Data] SET [" + field.name + "] = 0 WHERE [Node ID] = 1");
      db.Execute("UPDATE [QX7391 System Data] SET [" + field.name + "] = " + (yesNo ? "-1" : "1") +
                 " WHERE [Node ID] = 2");
    } catch (const dao::DaoError&) {
      // A setting whose rule refuses these values stays as the template made it.
    }
  }
}

struct Files {
  Files() {
    folder = std::filesystem::temp_directory_path() / ("compare-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    ::setenv("XDG_DATA_HOME", (folder / "data").c_str(), 1);
    a = (folder / "a.mdb").string();
    b = (folder / "b.mdb").string();
    work = (folder / "work.mdb").string();
    for (const std::string& path : {a, b}) dao::CopyDatabaseFile(kTemplate, path, true);
    dao::Database databaseA = dao::Database::Open(a);
    dao::Database databaseB = dao::Database::Open(b);
    WriteFullNode(databaseA, 1);
    WriteFullNode(databaseB, 2);
    MakeSettingsDiffer(databaseA);
    MakeSettingsDiffer(databaseB);
    dao::CopyDatabaseFile(kTemplate, work, true);
    dao::Database both = dao::Database::Open(work);
    WriteFullNode(both, 1);
    WriteFullNode(both, 2);
    MakeSettingsDiffer(both);
  }
  ~Files() { std::filesystem::remove_all(folder); }

  static constexpr const char* kTemplate = PROLARCH_DATA_DIR "/runtime.dat";
  std::filesystem::path folder;
  std::string a, b, work;
};

Files& TheFiles() {
  static Files files;
  return files;
}

void WholeComparison(benchmark::State& state) {
  Files& files = TheFiles();
  prolarch::ui::ScriptedUi ui;
  pgmedit::Session session;
  session.Options.templateFolder = PROLARCH_DATA_DIR;
  static const auto heldAgainst = dao::DatabaseTemplate::Read(Files::kTemplate);
  session.Databases.MainDb.Take(dao::Database::Open(files.a), files.a, heldAgainst);
  session.Databases.OtherDb.Take(dao::Database::Open(files.b), files.b);
  pgmedit::LibraryLoader libraries(ui, UTILITY_FOLDER);
  pgmedit::MainMenuRules menus(session.Shell);
  pgmedit::NodeDialogRules rules(session, menus, libraries, ui);
  for (auto _ : state)
    if (!rules.Compare("1", "1", "1", "2")) state.SkipWithError("the comparison failed");
}
BENCHMARK(WholeComparison)->Unit(benchmark::kMillisecond);

void SystemDataComparison(benchmark::State& state) {
  dao::Database work = dao::Database::Open(TheFiles().work);
  for (auto _ : state) {
    state.PauseTiming();
    work.Execute("DROP TABLE IF EXISTS [Temp_Nodes]");
    state.ResumeTiming();
    pgmedit::CompareSystemData(work, 0);
  }
  state.counters["differences"] =
      work.OpenRecordset("SELECT COUNT(*) FROM [Temp_Nodes]").Field(0).AsInt32();
}
BENCHMARK(SystemDataComparison)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
