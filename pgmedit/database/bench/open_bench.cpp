// Opening a site file of 240 full nodes for editing, as Database > Open Database opens it (the
// work files of killed operations tidied, every page checked, the version held against the
// template, the node list read, the fire-alarm tracking looked for), beside a read-only quick
// check of the same file by the stock sqlite3 client, pair by pair in one process (the client's
// processor time counted with ours). Each node has 50 photo detectors that track: the first open
// of the file clears them (the file is put back before each run of that pair), a later open finds
// none. A last pair weighs the database layer's open with its integrity check alone against the
// same client run.
//
//   database_open_bench [runs]   (default 7 runs of each side)
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <prolarch/dao/database.h>
#include <prolarch/dao/files.h>
#include <prolarch/platform/scripted_ui.h>

#include "database/database_file_rules.h"
#include "full_node.h"
#include "paired_runs.h"

namespace {

namespace fs = std::filesystem;
using namespace prolarch::bench;
using prolarch::dao::Database;

constexpr int kNodes = 240;
constexpr int kTrackedPerNode = 50;

// The main window of a run that nobody watches.
class NoWindow final : public pgmedit::DatabaseFlowWindow {
public:
  void SetNote(const std::string&) override {}
  void ShowMenus(pgmedit::DatabaseMenus) override {}
};

void MakeSite(const std::string& path) {
  prolarch::dao::CopyDatabaseFile(std::string(PROLARCH_TEMPLATE_DIR) + "/runtime.dat", path, true);
  Database db = Database::Open(path);
  prolarch::dao::Transaction transaction(db);
  for (int node = 1; node <= kNodes; ++node) prolarch::schema::test::WriteFullNode(db, 1, node);
  db.Execute("UPDATE [QX7391 Device Data] SET [Tracking] = -1 WHERE [Loop ID] = 1 AND [Type] = 1 AND [Device ID] <= ?",
             {kTrackedPerNode});
  transaction.Commit();
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
  const fs::path folder = fs::temp_directory_path() / ("database-open-bench-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  const std::string path = (folder / "site.mdb").string();
  const std::string tracked = (folder / "tracked.mdb").string();
  MakeSite(tracked);
  fs::copy_file(tracked, path);
  const std::string client = std::string(PROLARCH_SQLITE3_CLIENT) + " -readonly '" + path + "' 'PRAGMA quick_check' > /dev/null";

  prolarch::ui::ScriptedUi user;
  pgmedit::Session session;
  session.Options.templateFolder = PROLARCH_TEMPLATE_DIR;
  NoWindow window;
  const auto clientCheck = [&](int) {
    if (std::system(client.c_str()) != 0) std::fprintf(stderr, "the client failed\n");
  };

  std::printf("load average at the start: %s; %d runs of each side, medians; a file of %d nodes, %.1f MB\n",
              LoadAverage().c_str(), runs, kNodes, static_cast<double>(fs::file_size(path)) / 1e6);
  std::printf("%-52s %7s %10s %10s %8s %8s\n", "pair (ours against the sqlite3 client), processor time", "nodes",
              "ours ms", "client ms", "ratio", "clock");
  const auto openForEditing = [&](int) {
    if (pgmedit::DatabaseFileRules(session.Databases, session.Options, user).OpenForEditing(path, window) !=
        pgmedit::OpenResult::OpenedWithNodes)
      std::fprintf(stderr, "the open failed\n");
    session.Databases.MainDb.Clear();
  };
  const Pair pairs[] = {
      {"first open for editing (clears 12000 tracked) / client", kNodes, openForEditing, clientCheck,
       [&] { fs::copy_file(tracked, path, fs::copy_options::overwrite_existing); }},
      {"later open for editing / client quick_check", kNodes, openForEditing, clientCheck},
      {"layer's open with its integrity check / the same", kNodes,
       [&](int) { Database::Open(path, {.checkIntegrity = true}).Close(); }, clientCheck},
  };
  for (const Pair& pair : pairs) RunPair(pair, runs);
  std::printf("load average at the end: %s\n", LoadAverage().c_str());
  fs::remove_all(folder);
  return 0;
}
