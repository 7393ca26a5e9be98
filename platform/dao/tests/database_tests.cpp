#include <gtest/gtest.h>
#include <sqlite3.h>

#include <prolarch/dao/database.h>
#include <prolarch/dao/read_only_folder.h>
#include <prolarch/dao/scratch_folder.h>

#include <filesystem>

using namespace prolarch::dao;
using namespace prolarch::dao::test;

namespace {

class DatabaseTest : public ::testing::Test {
protected:
  ScratchFolder folder;
  std::string path = folder.File("nodes.mdb");

  Database MakeDatabase() {
    Database db = Database::Create(path);
    db.Execute("CREATE TABLE [Nodes] ([Node ID] SMALLINT PRIMARY KEY, [Name] VARCHAR(40) NOT NULL, [Loops] TINYINT)");
    return db;
  }

  int64_t Count(const char* table) {
    // Counting through a second, raw connection shows what reached the file.
    sqlite3* raw = nullptr;
    sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(raw, (std::string("SELECT count(*) FROM [") + table + "]").c_str(), -1, &stmt, nullptr);
    const int64_t count = sqlite3_step(stmt) == SQLITE_ROW ? sqlite3_column_int64(stmt, 0) : -1;
    sqlite3_finalize(stmt);
    sqlite3_close(raw);
    return count;
  }
};

}  // namespace

TEST_F(DatabaseTest, CreateMakesADatabaseThatOpensAndUsesARollbackJournal) {
  Database::Create(path).Close();
  Database db = Database::Open(path);
  EXPECT_TRUE(db.IsOpen());
  EXPECT_EQ(db.Name(), path);
  sqlite3* raw = nullptr;
  sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* stmt = nullptr;
  sqlite3_prepare_v2(raw, "PRAGMA journal_mode", -1, &stmt, nullptr);
  ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), "delete");
  sqlite3_finalize(stmt);
  sqlite3_close(raw);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1) << "a temporary file was left";
}

TEST_F(DatabaseTest, CreateNeverOverwritesAndLeavesNothingBehindOnFailure) {
  WriteBytes(path, "precious");
  EXPECT_EQ(JetErrorOf([&] { Database::Create(path); }), jet::kDatabaseExists);
  EXPECT_EQ(FileBytes(path), "precious");

  const std::string inMissingFolder = folder.File("missing/new.mdb");
  EXPECT_EQ(JetErrorOf([&] { Database::Create(inMissingFolder); }), jet::kInvalidPath);
  EXPECT_FALSE(std::filesystem::exists(folder.File("missing")));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);
}

TEST_F(DatabaseTest, OpenRefusesWhatIsNoDatabaseAndNeverCreatesAFile) {
  WriteBytes(folder.File("empty.mdb"), "");
  WriteBytes(folder.File("text.mdb"), "This is a text file, long enough to hold a header of one hundred bytes or so. "
                                      "It is still not a database.");
  std::filesystem::create_directory(folder.File("folder.mdb"));
  struct Case {
    std::string path;
    int32_t error;
  };
  const Case cases[] = {
      {folder.File("missing.mdb"), jet::kFileNotFound},
      {folder.File("empty.mdb"), jet::kNotADatabase},
      {folder.File("text.mdb"), jet::kNotADatabase},
      {folder.File("folder.mdb"), jet::kNotADatabase},
      {"", jet::kInvalidPath},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(JetErrorOf([&] { Database::Open(c.path); }), c.error) << c.path;
    EXPECT_EQ(JetErrorOf([&] { Database::Open(c.path, {.mode = OpenMode::Exclusive}); }), c.error) << c.path;
  }
  EXPECT_FALSE(std::filesystem::exists(folder.File("missing.mdb")));
  EXPECT_EQ(FileBytes(folder.File("empty.mdb")), "");
  // The refusal names the file, whether its length or SQLite found the header wanting.
  for (const char* name : {"empty.mdb", "text.mdb"}) {
    try {
      Database::Open(folder.File(name), {.checkIntegrity = true});
      ADD_FAILURE() << name << " opened";
    } catch (const DaoError& error) {
      EXPECT_EQ(error.Description(), "Unrecognised database format '" + folder.File(name) + "'.");
    }
  }
}

// A file kept in WAL mode that cannot be written, or in a folder that cannot be written: refused
// naming the file and the cause, and nothing is left beside it.
TEST_F(DatabaseTest, AFileThatCannotBeOpenedIsNamedAndNothingIsLeftBesideIt) {
  MakeDatabase().Close();
  sqlite3* raw = nullptr;
  sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr);
  sqlite3_exec(raw, "PRAGMA journal_mode=WAL; INSERT INTO [Nodes] VALUES (5, 'FIVE', 1)", nullptr, nullptr, nullptr);
  sqlite3_close(raw);
  ASSERT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);
  const std::string bytes = FileBytes(path);
  const struct {
    std::filesystem::path readOnly;
    int32_t error;
    std::string cause;
  } cases[] = {{path, jet::kReadOnly, "cannot be opened: it is kept in WAL mode"},
               {folder.Path(), jet::kReadOnly, "cannot be opened: it is kept in WAL mode"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.readOnly);
    ReadOnlyPath guard(c.readOnly);
    try {
      Database::Open(path, {.checkIntegrity = true});
      ADD_FAILURE() << "opened";
    } catch (const DaoError& error) {
      EXPECT_EQ(error.Number(), c.error);
      EXPECT_NE(std::string(error.Description()).find("The database '" + path + "' " + c.cause), std::string::npos)
          << error.Description();
    }
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1) << "a file was left beside it";
    EXPECT_EQ(FileBytes(path), bytes);
  }
  // One that can be written is returned to a rollback journal at its open.
  Database::Open(path).Close();
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);
  EXPECT_EQ(FileBytes(path).substr(18, 2), std::string("\x01\x01", 2));
}

// A writable file in a folder that cannot be written cannot be changed either: SQLite makes the
// change's journal beside the file. The folder is told before any change, and a change that is
// tried names it as the cause.
TEST_F(DatabaseTest, AChangeInAFolderThatCannotBeWrittenNamesTheFolder) {
  MakeDatabase().Close();
  Database db = Database::Open(path);
  EXPECT_EQ(db.UnwritableFolder(), std::nullopt);
  {
    ReadOnlyPath guard(folder.Path());
    if (!guard.Holds()) GTEST_SKIP() << "this process writes whatever a folder's mode says";
    EXPECT_EQ(db.UnwritableFolder(), folder.Path().string());
    EXPECT_FALSE(db.IsReadOnly()) << "the file itself may be written";
    try {
      db.Execute("INSERT INTO [Nodes] VALUES (1, 'one', 1)");
      ADD_FAILURE() << "written";
    } catch (const DaoError& error) {
      EXPECT_EQ(error.Number(), jet::kReadOnly);
      EXPECT_EQ(std::string(error.Description()),
                "Cannot update: the folder '" + folder.Path().string() + "' of the database '" + path +
                    "' cannot be written, and a change needs a journal file made beside the database.");
    }
  }
  EXPECT_EQ(db.Execute("INSERT INTO [Nodes] VALUES (1, 'one', 1)"), 1);
}

TEST_F(DatabaseTest, ExecuteBindsValuesAndCountsAffectedRows) {
  Database db = MakeDatabase();
  for (int16_t id = 1; id <= 3; ++id)
    EXPECT_EQ(db.Execute("INSERT INTO [Nodes] ([Node ID], [Name]) VALUES (?, ?)", {id, "O'Brien; DROP TABLE Nodes"}), 1);
  EXPECT_EQ(db.Execute("UPDATE [Nodes] SET [Loops] = ? WHERE [Node ID] >= ?", {4, 2}), 2);
  EXPECT_EQ(db.Execute("DELETE FROM [Nodes] WHERE [Name] = :name AND [Node ID] = :id;", {"o'brien; drop table nodes", 3}), 1)
      << "named parameters bind in order, and text compares without regard to case";
  EXPECT_EQ(db.Execute("CREATE INDEX [ByName] ON [Nodes] ([Name])"), 0);
  EXPECT_EQ(Count("Nodes"), 2);
}

TEST_F(DatabaseTest, ExecuteRefusesBadStatementsWithTheEngineNumbers) {
  Database db = MakeDatabase();
  db.Execute("INSERT INTO [Nodes] VALUES (1, 'one', 2)");
  struct Case {
    const char* sql;
    std::vector<Value> parameters;
    int32_t error;
  };
  const Case cases[] = {
      {"UPDATE [Nodes] SET [Loops] = ? WHERE [Node ID] = ?", {5}, jet::kTooFewParameters},
      {"UPDATE [Nodes] SET [Loops] = ?", {5, 6}, jet::kInvalidArgument},
      {"UPDATE [Nodes] SET [Loops] = 3; DELETE FROM [Nodes]", {}, jet::kCharactersAfterEnd},
      {"SELECT * FROM [Nodes]", {}, jet::kCannotExecuteSelect},
      {"DELETE FROM [No Such Table]", {}, jet::kObjectNotFound},
      {"UPDATE [Nodes] SET [No Such Field] = 1", {}, jet::kTooFewParameters},
      {"UPDATE [Nodes] SET", {}, jet::kSyntaxError},
      {"", {}, jet::kSyntaxError},
      {"INSERT INTO [Nodes] VALUES (1, 'again', 2)", {}, jet::kDuplicateKey},
      {"INSERT INTO [Nodes] ([Node ID]) VALUES (2)", {}, jet::kRequiredValueMissing},
      {"CREATE TABLE [nodes] (x INTEGER)", {}, jet::kTableExists},
  };
  for (const auto& c : cases) EXPECT_EQ(JetErrorOf([&] { db.Execute(c.sql, c.parameters); }), c.error) << c.sql;
  EXPECT_EQ(Count("Nodes"), 1);
}

TEST_F(DatabaseTest, ScriptRunsStatementsInOrderAndStopsAtTheFirstFailure) {
  Database db = MakeDatabase();
  const int32_t error = JetErrorOf([&] {
    db.ExecuteScript(R"(
      -- a comment; with a semicolon
      INSERT INTO [Nodes] VALUES (1, 'a;b', 1);
      INSERT INTO [Nodes] VALUES (2, 'c', 1);
      INSERT INTO [Nodes] VALUES (2, 'duplicate', 1);
      INSERT INTO [Nodes] VALUES (3, 'never', 1);
    )");
  });
  EXPECT_EQ(error, jet::kDuplicateKey);
  EXPECT_EQ(Count("Nodes"), 2);
  EXPECT_EQ(JetErrorOf([&] { db.ExecuteScript("DELETE FROM [Nodes] WHERE [Node ID] = ?"); }), jet::kTooFewParameters);
  EXPECT_EQ(Count("Nodes"), 2);
}

TEST_F(DatabaseTest, TransactionsCommitRollBackAndNest) {
  Database db = MakeDatabase();
  db.BeginTrans();
  db.Execute("INSERT INTO [Nodes] VALUES (1, 'kept', 1)");
  db.BeginTrans();
  db.Execute("INSERT INTO [Nodes] VALUES (2, 'dropped', 1)");
  EXPECT_EQ(db.TransactionLevel(), 2);
  db.Rollback();
  db.BeginTrans();
  db.Execute("INSERT INTO [Nodes] VALUES (3, 'kept too', 1)");
  db.CommitTrans();
  EXPECT_EQ(Count("Nodes"), 0) << "nothing reaches the file before the outermost commit";
  db.CommitTrans();
  EXPECT_EQ(Count("Nodes"), 2);
  EXPECT_EQ(db.TransactionLevel(), 0);

  EXPECT_EQ(JetErrorOf([&] { db.CommitTrans(); }), jet::kTransactionState);
  EXPECT_EQ(JetErrorOf([&] { db.Rollback(); }), jet::kTransactionState);

  EXPECT_EQ(JetErrorOf([&] {
              Transaction all(db);
              db.Execute("DELETE FROM [Nodes]");
              db.Execute("INSERT INTO [Nodes] VALUES (1, 'duplicate', 1)");
              db.Execute("INSERT INTO [Nodes] VALUES (1, 'duplicate', 1)");
              all.Commit();
            }),
            jet::kDuplicateKey);
  EXPECT_EQ(Count("Nodes"), 2) << "a failed multi-step change is undone whole";

  db.BeginTrans();
  db.Execute("DELETE FROM [Nodes]");
  db.Close();
  EXPECT_EQ(Count("Nodes"), 2) << "closing rolls back an open transaction";
}

TEST_F(DatabaseTest, ProbesTablesAndFieldsWithoutRegardToCase) {
  Database db = MakeDatabase();
  EXPECT_TRUE(db.TableExists("NODES"));
  EXPECT_FALSE(db.TableExists("Loops"));
  EXPECT_TRUE(db.FieldExists("nodes", "node id"));
  EXPECT_FALSE(db.FieldExists("Nodes", "Zones"));
  EXPECT_FALSE(db.FieldExists("Loops", "Node ID"));
  const auto fields = db.Fields("Nodes");
  ASSERT_EQ(fields.size(), 3u);
  EXPECT_EQ(fields[0].name, "Node ID");
  EXPECT_EQ(fields[0].declaredType, "SMALLINT");
  EXPECT_TRUE(fields[0].primaryKey);
  EXPECT_EQ(fields[1].declaredType, "VARCHAR(40)");
  EXPECT_TRUE(fields[1].required);
  EXPECT_FALSE(fields[2].required);
  EXPECT_EQ(JetErrorOf([&] { db.Fields("Loops"); }), jet::kObjectNotFound);
}

TEST_F(DatabaseTest, AClosedDatabaseRefusesWork) {
  Database db = MakeDatabase();
  db.Close();
  EXPECT_FALSE(db.IsOpen());
  EXPECT_EQ(JetErrorOf([&] { db.Execute("DELETE FROM [Nodes]"); }), jet::kObjectClosed);
  EXPECT_EQ(JetErrorOf([&] { db.BeginTrans(); }), jet::kObjectClosed);
  Database moved = Database::Open(path);
  Database target = std::move(moved);
  EXPECT_EQ(JetErrorOf([&] { moved.Execute("DELETE FROM [Nodes]"); }), jet::kObjectClosed);
  EXPECT_EQ(target.Execute("DELETE FROM [Nodes]"), 0);
}
