// Builds a database template from SQL scripts:
//   prolarch_build_template <output file> <script>...
// The scripts run in order in one transaction on a new database, which is then compacted, so
// that the same scripts always give the same bytes. The output appears whole or not at all.
#include <prolarch/dao/database.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string ReadScript(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read the script");
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: " << argv[0] << " <output file> <script>...\n";
    return 2;
  }
  const fs::path output = argv[1];
  const fs::path building = output.string() + ".building";
  std::string step = "creating " + building.string();
  try {
    fs::remove(building);
    {
      auto db = prolarch::dao::Database::Create(building.string());
      prolarch::dao::Transaction transaction(db);
      for (int i = 2; i < argc; ++i) {
        step = argv[i];
        db.ExecuteScript(ReadScript(argv[i]));
      }
      step = "committing";
      transaction.Commit();
      step = "compacting";
      db.ExecuteScript("VACUUM");
    }
    // A template is data that every user of the installation reads and copies.
    fs::permissions(building, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                  fs::perms::others_read);
    step = "renaming to " + output.string();
    fs::rename(building, output);
    return 0;
  } catch (const prolarch::dao::DaoError& e) {
    std::cerr << step << ": error " << e.Number() << ": " << e.Description() << '\n';
  } catch (const std::exception& e) {
    std::cerr << step << ": " << e.what() << '\n';
  }
  std::error_code ignored;
  fs::remove(building, ignored);
  return 1;
}
