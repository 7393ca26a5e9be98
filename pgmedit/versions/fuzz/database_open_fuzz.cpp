// Arbitrary files opened the way the editor opens a chosen database: through the database layer
// with its integrity check, then the version check, then its tables held against a template (the
// file itself read as one). Either the file is refused with an engine number, or the checks give
// their results; nothing crashes or hangs.
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include <prolarch/dao/database.h>
#include <prolarch/dao/error.h>
#include <prolarch/dao/template_tables.h>
#include <prolarch/platform/ui.h>

#include "versions/version_check.h"

namespace {

std::string FuzzFolder() {
  std::string pattern = "/tmp/database-open-fuzz-XXXXXX";
  if (::mkdtemp(pattern.data()) == nullptr) std::abort();
  return pattern;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string folder = FuzzFolder();
  const std::string path = folder + "/chosen.mdb";
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  try {
    prolarch::dao::Database db =
        prolarch::dao::Database::Open(path, {.busyTimeoutMs = 0, .checkIntegrity = true});
    // Without a template nothing is current: the database's own version record is what is read.
    (void)pgmedit::versions::CheckDatabaseVersion(prolarch::ui::Current(), db, nullptr);
    if (const auto itself = pgmedit::versions::ReadTemplate(path)) (void)prolarch::dao::MatchTemplateTables(db, *itself);
  } catch (const prolarch::dao::DaoError& error) {
    if (error.Number() <= 0) std::abort();
  }
  ::unlink((path + "-journal").c_str());
  return 0;
}
