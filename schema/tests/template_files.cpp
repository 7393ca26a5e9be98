#include "template_files.h"

#include <prolarch/dao/database_template.h>

#include <filesystem>
#include <stdexcept>
#include <vector>

#include <stdlib.h>

namespace prolarch::schema::test {

namespace fs = std::filesystem;

std::string TemplatePath(const std::string& name) { return std::string(PROLARCH_TEMPLATE_DIR) + "/" + name; }

dao::Database OpenWithRuntimeQueries(const std::string& path, dao::OpenOptions options) {
  static const auto queries = dao::DatabaseTemplate::Read(TemplatePath("runtime.dat"))->Queries();
  options.queries = queries;
  return dao::Database::Open(path, options);
}

ScratchCopy::ScratchCopy(const std::string& templateName) {
  std::string pattern = (fs::temp_directory_path() / "prolarch-template-XXXXXX").string();
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  if (!::mkdtemp(buffer.data())) throw std::runtime_error("cannot make a scratch folder");
  folder_ = buffer.data();
  path_ = folder_ + "/" + templateName;
  fs::copy_file(TemplatePath(templateName), path_);
}

ScratchCopy::~ScratchCopy() {
  std::error_code ignored;
  fs::remove_all(folder_, ignored);
}

}  // namespace prolarch::schema::test
