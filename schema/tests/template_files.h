#pragma once
#include <string>

#include <prolarch/dao/database.h>

namespace prolarch::schema::test {

// The path of a built template in the data folder.
std::string TemplatePath(const std::string& name);

// Opens a database file as the programs do: with the saved queries of runtime.dat.
dao::Database OpenWithRuntimeQueries(const std::string& path, dao::OpenOptions options = {});

// A copy of a template in a folder of its own, removed with it, for tests that write.
class ScratchCopy {
public:
  explicit ScratchCopy(const std::string& templateName);
  ~ScratchCopy();
  ScratchCopy(const ScratchCopy&) = delete;
  ScratchCopy& operator=(const ScratchCopy&) = delete;
  const std::string& Path() const { return path_; }
  const std::string& Folder() const { return folder_; }

private:
  std::string folder_;
  std::string path_;
};

}  // namespace prolarch::schema::test
