#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "files/file_test.h"

using pgmedit::FileExists;

TEST(FileExists, NeedsAFileOfAtLeastOneByte) {
  const auto folder = std::filesystem::temp_directory_path() / ("file_exists_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "empty").close();
  std::ofstream(folder / "one") << 'x';
  const std::vector<std::pair<std::filesystem::path, bool>> cases = {
      {folder / "one", true}, {folder / "empty", false}, {folder / "missing", false}, {folder, false}, {"", false},
      {folder / "one" / "below", false},
  };
  for (const auto& [path, expected] : cases) EXPECT_EQ(FileExists(path.string()), expected) << path;
  std::filesystem::remove_all(folder);
}
