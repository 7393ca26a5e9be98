#include <prolarch/platform/spooler.h>

#include <cstdlib>

namespace prolarch::spooler {

std::unique_ptr<Spooler> SpoolerFromEnvironment() {
  const char* folder = std::getenv("PROLARCH_SPOOL_FOLDER");
  if (folder != nullptr && *folder != '\0') return std::make_unique<SpoolFolder>(folder);
  return std::make_unique<PrintClient>();
}

}  // namespace prolarch::spooler
