// The template files themselves: readable by any SQLite client, the same bytes from the same
// sources, the version record that the version checks expect, and the defaults of new rows.
#include <gtest/gtest.h>

#include <prolarch/dao/database.h>
#include <prolarch/dao/error.h>
#include <prolarch/database_version.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "sqlite_client.h"
#include "template_files.h"

namespace prolarch::schema::test {
namespace {

const char* const kTemplates[] = {"runtime.dat", "qx7391_277.dat", "qx7391_282.dat", "qx7391_3.dat"};

std::string Bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(TemplateFiles, TheStockClientFindsEveryTemplateIntact) {
  for (const char* name : kTemplates) {
    const auto run = RunClient(TemplatePath(name), "PRAGMA integrity_check;\n");
    EXPECT_EQ(run.exitStatus, 0) << name;
    EXPECT_EQ(run.output, "ok\n") << name << run.errors;
  }
}

// A rebuild from the same scripts gives the same file, byte for byte.
TEST(TemplateFiles, BuildingAgainGivesTheSameBytes) {
  ScratchCopy scratch("runtime.dat");
  const std::string again = scratch.Folder() + "/again.dat";
  const std::string command = std::string(PROLARCH_BUILD_TEMPLATE) + " '" + again + "' " + PROLARCH_RUNTIME_SCRIPTS;
  ASSERT_EQ(std::system(command.c_str()), 0);
  const std::string built = Bytes(TemplatePath("runtime.dat"));
  ASSERT_FALSE(built.empty());
  EXPECT_TRUE(Bytes(again) == built);
}

TEST(TemplateFiles, AFailingScriptLeavesNoOutput) {
  ScratchCopy scratch("runtime.dat");
  const std::string bad = scratch.Folder() + "/bad.sql";
  std::ofstream(bad) << "CREATE TABLE [A] ([X] SMALLINT);\nINSERT INTO [A] VALUES (40000);\n";
  const std::string output = scratch.Folder() + "/out.dat";
  const std::string command = std::string(PROLARCH_BUILD_TEMPLATE) + " '" + output + "' '" + bad + "' 2>/dev/null";
  EXPECT_NE(std::system(command.c_str()), 0);
  EXPECT_FALSE(std::filesystem::exists(output));
  EXPECT_FALSE(std::filesystem::exists(output + ".building"));
}

TEST(TemplateFiles, GlobalsHoldWhatTheVersionChecksExpect) {
  EXPECT_EQ(Query(TemplatePath("runtime.dat"),
                  "SELECT [DbVersion] >= 2, [OriginalVersion], [Product ID], [Revision] >= 1, [Last Update] IS NOT NULL "
                  "FROM [Globals]"),
            (Rows{{"1", "0.0", "CSX 1.0", "1", "1"}}));
  EXPECT_EQ(Query(TemplatePath("runtime.dat"), "SELECT [DbVersion] FROM [Globals]"),
            Rows{{std::to_string(prolarch::kNewestDatabaseVersion)}})
      << "the level that the programs read without a template";
  EXPECT_EQ(Query(TemplatePath("qx7391_277.dat"), "SELECT [Database Revision] FROM [Globals]"), Rows{{"2.77"}});
  EXPECT_EQ(Query(TemplatePath("qx7391_282.dat"), "SELECT [Database Revision] FROM [Globals]"), Rows{{"2.82"}});
  EXPECT_EQ(Query(TemplatePath("qx7391_3.dat"), "SELECT [Database Revision] FROM [Globals]"), Rows{{"3.0"}});
}

// A new node is stored with its site and number alone (and a few settings); the upload's
// time-sync writer adds a row with only its node number.
TEST(TemplateFiles, ANewSystemRowHoldsTheSettingsOfANewNode) {
  ScratchCopy copy("runtime.dat");
  {
    auto db = dao::Database::Open(copy.Path());
    db.Execute("INSERT INTO [QX7391 System Data] ([NetworkID], [Node ID]) VALUES (3, 12)");
    db.Execute("INSERT INTO [QX7391 System Data] ([Node ID]) VALUES (14)");
  }
  EXPECT_EQ(Query(copy.Path(), "SELECT [DaylightSaving], [AsrLockout], [AsrLanFail], [Zone Boundary], "
                               "[TXB Supports Dual Port], [Device Blink], [QX7391 Database], [Backup Network] "
                               "FROM [QX7391 System Data] WHERE [Node ID] = 12"),
            (Rows{{"-1", "0", "-1", "200", "-1", "-1", "-1", "0"}}));
  EXPECT_EQ(Query(copy.Path(), "SELECT [NetworkID], [Backup Network] FROM [QX7391 System Data] WHERE [Node ID] = 14"),
            (Rows{{"0", "0"}}));
}

// The five-column key of a point holds one row at most, whatever the site's other nodes hold.
TEST(TemplateFiles, APointKeyHoldsOneRow) {
  ScratchCopy copy("runtime.dat");
  auto db = dao::Database::Open(copy.Path());
  const std::string insert = "INSERT INTO [QX7391 Device Data] ([NetworkID], [Node ID], [Loop ID], [Device ID], [Type]) VALUES ";
  db.Execute(insert + "(1, 5, 1, 7, 1)");
  db.Execute(insert + "(1, 5, 1, 7, 2)");
  db.Execute(insert + "(2, 5, 1, 7, 1)");
  try {
    db.Execute(insert + "(1, 5, 1, 7, 1)");
    ADD_FAILURE() << "a second row with the same key was stored";
  } catch (const dao::DaoError& e) {
    EXPECT_EQ(e.Number(), dao::jet::kDuplicateKey);
  }
}

}  // namespace
}  // namespace prolarch::schema::test
