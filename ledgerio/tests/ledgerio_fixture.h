#pragma once
#include <gtest/gtest.h>

#include <prolarch/dao/database.h>
#include <prolarch/dao/recordset.h>
#include <prolarch/ledgerio/testing.h>
#include <prolarch/platform/debug_window.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

// Another thread that holds the manager lock until the holder ends.
class LockHolder {
public:
  LockHolder() {
    std::promise<void> held;
    auto taken = held.get_future();
    thread_ = std::thread([this, &held] {
      HoldLedgerioLockForTesting();
      held.set_value();
      release_.get_future().wait();
      ReleaseLedgerioLockForTesting();
    });
    taken.wait();
  }
  ~LockHolder() {
    release_.set_value();
    thread_.join();
  }

private:
  std::promise<void> release_;
  std::thread thread_;
};

// Every test runs in a folder of its own, which is also the current folder (where the library
// looks for "RunTime.dat"), with its own settings store, a copy of the template there, the
// library's state as at load, and the debug lines collected.
class LedgerioTest : public ::testing::Test {
public:
  static fs::path TemplatePath() { return fs::path(PROLARCH_TEMPLATE_DIR) / "runtime.dat"; }

  static std::string FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  static void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
  }
  static void Execute(const std::string& path, const std::string& sql,
                      std::initializer_list<prolarch::dao::Value> values = {}) {
    prolarch::dao::Database::Open(path).Execute(sql, values);
  }
  // One value of the first row that the query gives.
  static prolarch::dao::Value QueryValue(const std::string& path, const std::string& sql,
                                          std::initializer_list<prolarch::dao::Value> values = {}) {
    auto db = prolarch::dao::Database::Open(path);
    std::vector<prolarch::dao::Value> bound(values);
    auto rs = db.OpenRecordset(sql, prolarch::dao::RecordsetType::Snapshot, bound);
    return rs.Eof() ? prolarch::dao::Value() : rs.Field(0);
  }
  // A database of one table named `name`, standing for a template of our own.
  static void MakeDatabase(const std::string& path, const std::string& name) {
    prolarch::dao::Database::Create(path).Execute("CREATE TABLE [" + name + "] ([Id] INTEGER)");
  }
  // The names of the database's tables, views, indexes and triggers: what a copy must keep.
  static std::string SchemaOf(const std::string& path) {
    return QueryValue(path, "SELECT group_concat(type || ':' || name, ',') FROM "
                            "(SELECT type, name FROM sqlite_master ORDER BY name)").AsTextOr("");
  }
  static int64_t RowCount(const std::string& path, const std::string& table, const std::string& where = "1",
                          std::initializer_list<prolarch::dao::Value> values = {}) {
    return QueryValue(path, "SELECT count(*) FROM [" + table + "] WHERE " + where, values).AsInt64();
  }

protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "ledgerio-test-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    previousFolder_ = fs::current_path();
    fs::current_path(folder_);
    const char* store = std::getenv("PROLARCH_REGISTRY");
    previousStore_ = store ? store : "";
    ::setenv("PROLARCH_REGISTRY", (folder_ / "registry.ini").c_str(), 1);
    fs::copy_file(TemplatePath(), folder_ / "runtime.dat");
    ResetLedgerioForTesting();
    DEBUG_WINDOW::SetCapture([this](const std::string& line) { lines_.push_back(line); });
  }

  void TearDown() override {
    DEBUG_WINDOW::SetCapture({});
    ResetLedgerioForTesting();
    ::setenv("PROLARCH_REGISTRY", previousStore_.c_str(), 1);
    fs::current_path(previousFolder_);
    fs::remove_all(folder_);
  }

  // A fresh programming database in the test's folder.
  std::string FreshDatabase(const std::string& name = "node.mdb") const {
    const fs::path path = folder_ / name;
    fs::copy_file(TemplatePath(), path);
    return path.string();
  }
  std::string PathOf(const std::string& name) const { return (folder_ / name).string(); }

  // The names in the test's folder, to show that no temporary file stayed behind.
  std::vector<std::string> FolderNames() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder_)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  fs::path folder_;
  fs::path previousFolder_;
  std::string previousStore_;
  std::vector<std::string> lines_;
};
