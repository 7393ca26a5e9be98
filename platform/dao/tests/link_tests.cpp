// Paths through symbolic links open as they do in any program: the journal and every work file lie
// beside the file that the path leads to, and a linked file that is replaced stays a link to it.
#include <gtest/gtest.h>

#include <prolarch/dao/database.h>
#include <prolarch/dao/files.h>
#include <prolarch/dao/recordset.h>
#include <prolarch/dao/scratch_folder.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>

using namespace prolarch::dao;
using namespace prolarch::dao::test;
namespace fs = std::filesystem;

namespace {

class LinkTest : public ::testing::Test {
protected:
  // The user's file lies in "real"; "home" holds only the links that lead to it.
  void SetUp() override {
    fs::create_directories(real_);
    fs::create_directories(home_);
    Database db = Database::Create((real_ / "site.mdb").string());
    db.Execute("CREATE TABLE [Nodes] ([Node ID] SMALLINT PRIMARY KEY, [Notes] TEXT)");
    Transaction all(db);
    for (int16_t id = 1; id <= 20; ++id) db.Execute("INSERT INTO [Nodes] VALUES (?, ?)", {id, std::string(2000, 'n')});
    all.Commit();
  }

  static std::set<std::string> Names(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
  }
  static int32_t Rows(const std::string& path) { return Database::Open(path).OpenRecordset("Nodes").RecordCount(); }

  ScratchFolder folder_;
  fs::path real_ = folder_.Path() / "real";
  fs::path home_ = folder_.Path() / "home";
};

struct LinkedPath {
  const char* what;
  // Makes the links in `home` and gives the path through them to real/site.mdb.
  std::function<std::string(const fs::path& home)> make;
  std::set<std::string> homeNames;  // what `home` holds, before and after
};

}  // namespace

TEST_F(LinkTest, AFileReachedThroughALinkIsUsedAndReplacedWhereItLies) {
  const LinkedPath cases[] = {
      {"a linked folder",
       [](const fs::path& home) {
         fs::create_directory_symlink("../real", home / "sites");
         return (home / "sites" / "site.mdb").string();
       },
       {"sites"}},
      {"a linked file",
       [this](const fs::path& home) {
         fs::create_symlink(real_ / "site.mdb", home / "mine.mdb");
         return (home / "mine.mdb").string();
       },
       {"mine.mdb"}},
      {"a link to a file in a linked folder",
       [](const fs::path& home) {
         fs::create_directory_symlink("../real", home / "sites");
         fs::create_symlink("sites/site.mdb", home / "mine.mdb");
         return (home / "mine.mdb").string();
       },
       {"mine.mdb", "sites"}},
  };
  for (const LinkedPath& c : cases) {
    SCOPED_TRACE(c.what);
    for (const auto& entry : fs::directory_iterator(home_)) fs::remove(entry.path());
    const std::string path = c.make(home_);

    for (const OpenMode mode : {OpenMode::Shared, OpenMode::Exclusive}) {
      Database db = Database::Open(path, {.mode = mode, .checkIntegrity = true});
      EXPECT_EQ(db.Name(), path);
      Transaction change(db);
      // A value the row has not held yet: a row written as it was is not written at all.
      db.Execute("UPDATE [Nodes] SET [Notes] = ? WHERE [Node ID] = 1",
                 {std::string(c.what) + (mode == OpenMode::Shared ? " shared" : " exclusive")});
      EXPECT_EQ(Names(real_), (std::set<std::string>{"site.mdb", "site.mdb-journal"}));
      EXPECT_EQ(Names(home_), c.homeNames);
      change.Commit();
    }
    {
      const std::string other = folder_.File("other.mdb");
      std::filesystem::remove(other);
      Database reader = Database::Create(other);
      reader.Attach(path, "Linked", AttachAccess::ReadOnly);
      EXPECT_EQ(reader.OpenRecordset("SELECT * FROM [Linked].[Nodes]").RecordCount(), 20);
    }

    // Work files of a killed replacement, beside the real file and named after it.
    WriteBytes((real_ / "site.mdb.tmp-ABC123").string(), "left by a kill");
    WriteBytes((real_ / "site.mdb.tmp-ABC123-journal").string(), "left by a kill");
    RemoveLeftoverWorkFiles(path);
    EXPECT_EQ(Names(real_), std::set<std::string>{"site.mdb"});

    CompactDatabase(path);
    CopyDatabaseFile(path, (real_ / "copy.mdb").string(), false);
    ReplaceDatabaseFile(path, [&](const std::string& temporary) {
      EXPECT_EQ(fs::path(temporary).parent_path(), fs::canonical(real_));
      CopyDatabaseInto((real_ / "copy.mdb").string(), temporary);
      Database::Open(temporary).Execute("DELETE FROM [Nodes] WHERE [Node ID] > 10");
    });
    EXPECT_EQ(Rows(path), 10);
    EXPECT_EQ(Rows((real_ / "site.mdb").string()), 10) << "the file the link leads to was replaced";
    CopyDatabaseFile(path, (real_ / "copy.mdb").string(), true);
    CopyDatabaseFile((real_ / "copy.mdb").string(), path, true);
    fs::remove(real_ / "copy.mdb");
    EXPECT_EQ(Names(real_), std::set<std::string>{"site.mdb"});
    EXPECT_EQ(Names(home_), c.homeNames);
    for (const std::string& name : c.homeNames) EXPECT_TRUE(fs::is_symlink(home_ / name)) << name;
    Database::Open(path).Execute("INSERT INTO [Nodes] SELECT [Node ID] + 10, [Notes] FROM [Nodes]");
  }
}

// The program's folder of work files may itself be a link: new files are made in the folder it
// leads to, and replaced there.
TEST_F(LinkTest, AWorkFolderThatIsALinkTakesNewFiles) {
  fs::create_directories(folder_.Path() / "data-store");
  fs::create_directory_symlink("../data-store", home_ / "data");
  const fs::path data = home_ / "data";
  const std::string source = (real_ / "site.mdb").string();

  Database::Create((data / "compare.TMP").string()).Execute("CREATE TABLE [Temp_Nodes] ([Id] INTEGER)");
  CopyDatabaseFile(source, (data / "cmpct.mdb").string(), false);
  CompactDatabase((data / "cmpct.mdb").string());
  CopyDatabaseFile(source, (data / "upd.dat").string(), true);

  EXPECT_EQ(Names(folder_.Path() / "data-store"), (std::set<std::string>{"cmpct.mdb", "compare.TMP", "upd.dat"}));
  EXPECT_TRUE(fs::is_symlink(data));
  EXPECT_EQ(Rows((data / "cmpct.mdb").string()), 20);
  EXPECT_TRUE(Database::Open((data / "compare.TMP").string(), {.checkIntegrity = true}).TableExists("Temp_Nodes"));
}
