#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

// A test's own settings store: a fresh folder, named to the library through PROLARCH_REGISTRY.
class TempSettingsStore : public ::testing::Test {
protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "utility-store-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    storeFile_ = folder_ / "registry.ini";
    const char* previous = std::getenv("PROLARCH_REGISTRY");
    previousStore_ = previous == nullptr ? "" : previous;
    ::setenv("PROLARCH_REGISTRY", storeFile_.c_str(), 1);
  }
  void TearDown() override {
    ::setenv("PROLARCH_REGISTRY", previousStore_.c_str(), 1);
    std::filesystem::remove_all(folder_);
  }

  std::string StoreText() const {
    std::ifstream in(storeFile_, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  void WriteStore(const std::string& text) const { std::ofstream(storeFile_, std::ios::binary) << text; }

  std::filesystem::path folder_;
  std::filesystem::path storeFile_;
  std::string previousStore_;
};
