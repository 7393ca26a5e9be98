#include <gtest/gtest.h>

#include <prolarch/dao/database.h>
#include <prolarch/dao/recordset.h>
#include <prolarch/xldr/node_database.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;
namespace dao = prolarch::dao;

namespace {
// A fresh copy of the database template in a folder of the test's own.
class TemplateCopy : public ::testing::Test {
protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "xldr-db-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    path_ = (folder_ / "site.mdb").string();
    fs::copy_file(fs::path(PROLARCH_TEMPLATE_DIR) / "runtime.dat", path_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  int64_t Count(dao::Database& db, const std::string& table, const std::string& column, int node) {
    dao::Recordset rows = db.OpenRecordset("SELECT COUNT(*) AS n FROM [" + table + "] WHERE [" + column + "] = " +
                                           std::to_string(node));
    return rows.Field("n").AsInt64();
  }

  fs::path folder_;
  std::string path_;
};

TEST_F(TemplateCopy, RemovingTheDiagnosticsKeepsTheProgrammingAndOtherNodes) {
  {
    dao::Database db = dao::Database::Open(path_);
    for (const int node : {5, 6}) {
      db.Execute("INSERT INTO [QX7391 System Data] ([NetworkID], [Node ID]) VALUES (0, ?)", {node});
      db.Execute("INSERT INTO [QX7391DiagMain] ([NetworkID], [NodeID]) VALUES (0, ?)", {node});
      db.Execute("INSERT INTO [QX7391DiagMain] ([NetworkID], [NodeID]) VALUES (3, ?)", {node});
      for (const int assembly : {1, 12, 13}) {
        db.Execute("INSERT INTO [QX7391DiagOverflow] ([NetworkID], [NodeID], [Assembly]) VALUES (0, ?, ?)",
                   {node, assembly});
      }
    }
  }
  LedgerioTransferDatabase database;
  EXPECT_EQ(database.RemoveNodeDiagnostics(5, path_), LEDGERIO_MGR_SUCCESS);
  dao::Database db = dao::Database::Open(path_);
  EXPECT_EQ(Count(db, "QX7391DiagMain", "NodeID", 5), 0);
  EXPECT_EQ(Count(db, "QX7391DiagOverflow", "NodeID", 5), 0);
  EXPECT_EQ(Count(db, "QX7391 System Data", "Node ID", 5), 1);
  EXPECT_EQ(Count(db, "QX7391DiagMain", "NodeID", 6), 2);
  EXPECT_EQ(Count(db, "QX7391DiagOverflow", "NodeID", 6), 3);
}

TEST_F(TemplateCopy, AFileThatIsNotADatabaseLosesNothingAndReportsAnError) {
  const std::string text = (folder_ / "notes.mdb").string();
  { std::ofstream(text) << "not a database"; }
  LedgerioTransferDatabase database;
  EXPECT_EQ(database.RemoveNodeDiagnostics(5, text), LEDGERIO_MGR_OPEN_FAILED);
  EXPECT_EQ(fs::file_size(text), 14u);
  int16_t version = -1;
  EXPECT_EQ(database.GetDatabaseVersion(version, path_), LEDGERIO_MGR_SUCCESS);
  EXPECT_GE(version, 1);
}
}  // namespace
