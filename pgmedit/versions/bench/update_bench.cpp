// Updating a database of 240 full nodes into a fresh copy of the template, beside the same rows
// copied between the same two files by the stock sqlite3 client's INSERT ... SELECT.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include <benchmark/benchmark.h>

#include <prolarch/dao/database.h>
#include <prolarch/dao/files.h>
#include <prolarch/platform/ui.h>

#include "full_node.h"
#include "versions/database_conversion.h"

namespace {

namespace fs = std::filesystem;
using prolarch::dao::Database;

const fs::path kFolder = fs::temp_directory_path() / ("pgmedit-update-bench-" + std::to_string(::getpid()));

// 240 full nodes of an earlier revision of the template, made once.
const std::string& Source() {
  static const std::string path = [] {
    fs::create_directories(kFolder);
    const std::string file = (kFolder / "full.mdb").string();
    prolarch::dao::CopyDatabaseFile(PROLARCH_TEMPLATE, file, true);
    Database db = Database::Open(file);
    prolarch::dao::Transaction transaction(db);
    for (int node = 1; node <= 240; ++node) prolarch::schema::test::WriteFullNode(db, 1, node);
    db.Execute("UPDATE Globals SET [Last Update] = '2001-01-01 00:00:00'");
    transaction.Commit();
    return file;
  }();
  return path;
}

void UpdateDatabase(benchmark::State& state) {
  const std::string path = (kFolder / "site.mdb").string();
  // No one is there: every box gets its default answer.
  const pgmedit::versions::VersionContext context{.ui = prolarch::ui::Current(),
                                                  .setNote = [](const std::string&) {},
                                                  .now = [] { return prolarch::dao::DateTime{}; },
                                                  .templatePath = PROLARCH_TEMPLATE,
                                                  .oldTemplateFolder = {}};
  for (auto _ : state) {
    state.PauseTiming();
    fs::copy_file(Source(), path, fs::copy_options::overwrite_existing);
    Database db = Database::Open(path);
    state.ResumeTiming();
    if (pgmedit::versions::UpdateDatabase(db, context) != pgmedit::versions::RebuildResult::Done) state.SkipWithError("the update failed");
  }
}

void SqliteClientCopy(benchmark::State& state) {
  const std::string target = (kFolder / "copy.mdb").string();
  const std::string script = (kFolder / "copy.sql").string();
  std::ofstream(script) << "ATTACH '" << Source() << "' AS s;\n"
                        << "INSERT INTO [QX7391 System Data] SELECT * FROM s.[QX7391 System Data];\n"
                        << "INSERT INTO [QX7391 Loop Data] SELECT * FROM s.[QX7391 Loop Data];\n"
                        << "INSERT INTO [QX7391 Device Data] SELECT * FROM s.[QX7391 Device Data];\n"
                        << "INSERT INTO [QX7391 Annunciators] SELECT * FROM s.[QX7391 Annunciators];\n"
                        << "INSERT INTO [QX7391 Annunciator Points] SELECT * FROM s.[QX7391 Annunciator Points];\n";
  const std::string command = std::string(PROLARCH_SQLITE3_CLIENT) + " -bail '" + target + "' < '" + script + "'";
  for (auto _ : state) {
    state.PauseTiming();
    prolarch::dao::CopyDatabaseFile(PROLARCH_TEMPLATE, target, true);
    state.ResumeTiming();
    if (std::system(command.c_str()) != 0) state.SkipWithError("the client failed");
  }
}

BENCHMARK(UpdateDatabase)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(SqliteClientCopy)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  fs::remove_all(kFolder);
  return 0;
}
