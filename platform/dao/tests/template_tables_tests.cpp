// A file is held against its template: its tables must be the template's, its planner statistics
// are never used, and a connection that cannot be made defensive is never used.
#include <gtest/gtest.h>

#include <prolarch/dao/database.h>
#include <prolarch/dao/database_template.h>
#include <prolarch/dao/files.h>
#include <prolarch/dao/plain_sqlite.h>
#include <prolarch/dao/recordset.h>
#include <prolarch/dao/refused_rows.h>
#include <prolarch/dao/scratch_folder.h>
#include <prolarch/dao/template_tables.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "connection.h"
#include "statement.h"

using namespace prolarch::dao;
using namespace prolarch::dao::test;

namespace {

// A template of two tables, a view, an index and a version record.
void WriteTemplate(const std::string& path) {
  Database db = Database::Create(path);
  db.ExecuteScript(R"(
    CREATE TABLE [Points] ([Node ID] SMALLINT NOT NULL, [Device ID] SMALLINT NOT NULL, [Label] VARCHAR(20),
      PRIMARY KEY ([Node ID], [Device ID]));
    CREATE INDEX [Points by label] ON [Points] ([Label]);
    CREATE TABLE [Errors] ([Node ID] SMALLINT, [Message] VARCHAR(255));
    CREATE VIEW [Labelled] AS SELECT * FROM [Points] WHERE [Label] IS NOT NULL;
    CREATE TABLE [Globals] ([DbVersion] DOUBLE, [Last Update] VARCHAR(20));
    INSERT INTO [Globals] VALUES (4.0, '2024-05-01');
    INSERT INTO [Points] VALUES (5, 1, 'FIVE'), (7, 1, 'SEVEN');
  )");
}

struct FileCase {
  std::string name;
  std::string change;    // through a plain connection; empty for none
  std::string redefine;  // with `into`: the template's text of [Points] changed so
  std::string into;
  std::optional<TableDifference> expected;
  bool readOnly = false;
};

void PrintTo(const FileCase& c, std::ostream* out) { *out << c.name; }

class TemplateTables : public ::testing::TestWithParam<FileCase> {
protected:
  void SetUp() override {
    WriteTemplate(folder_.File("template.dat"));
    databaseTemplate_ = DatabaseTemplate::Read(folder_.File("template.dat"));
  }
  std::string Made(const FileCase& c) {
    const std::string path = folder_.File("site.mdb");
    CopyDatabaseFile(folder_.File("template.dat"), path, true);
    if (!c.redefine.empty()) RedefineTable(path, "Points", c.redefine, c.into);
    if (!c.change.empty()) RunPlainSql(path, c.change, true);
    return path;
  }

  ScratchFolder folder_;
  std::shared_ptr<const DatabaseTemplate> databaseTemplate_;
};

const std::string kKey = "PRIMARY KEY ([Node ID], [Device ID])";

TEST_P(TemplateTables, AFileIsTheTemplatesOnlyWhenItsTablesAre) {
  const FileCase& c = GetParam();
  const std::string path = Made(c);
  const std::string before = FileBytes(path);
  Database db = Database::Open(path, {.readOnly = c.readOnly});
  const std::optional<TableDifference> found = MatchTemplateTables(db, *databaseTemplate_);
  ASSERT_EQ(found.has_value(), c.expected.has_value()) << (found ? found->table + " " + found->how : "none");
  if (found) {
    EXPECT_EQ(found->table, c.expected->table);
    EXPECT_EQ(found->how, c.expected->how);
    db.Close();
    EXPECT_EQ(FileBytes(path), before) << "a file that is refused is never written";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Files, TemplateTables,
    ::testing::Values(
        FileCase{"an ordinary copy", "", "", "", std::nullopt},
        FileCase{"blanks, comments, quotes and letter case",
                 "PRAGMA writable_schema = ON; UPDATE sqlite_schema SET sql = replace(replace(replace(sql, '[Label]', "
                 "'\"label\"'), '  ', ' /* theirs */ '), 'PRIMARY KEY', 'primary key') WHERE name = 'Points';",
                 "", "", std::nullopt},
        FileCase{"a table renamed and back, its name quoted anew",
                 "ALTER TABLE [Errors] RENAME TO [Gone]; ALTER TABLE [Gone] RENAME TO [Errors];", "", "", std::nullopt},
        FileCase{"a table and an index of its own", "CREATE TABLE [Theirs] ([X] INTEGER UNIQUE ON CONFLICT REPLACE);"
                                                    "CREATE INDEX [Theirs by node] ON [Points] ([Node ID]);",
                 "", "", std::nullopt},
        FileCase{"a conflict clause on the key", "", kKey, kKey + " ON CONFLICT REPLACE",
                 TableDifference{"Points", "is not defined as the template defines it"}},
        FileCase{"a unique rule with a conflict clause", "", kKey, kKey + ", UNIQUE ([Device ID]) ON CONFLICT IGNORE",
                 TableDifference{"Points", "is not defined as the template defines it"}},
        FileCase{"a changed key", "", kKey, "PRIMARY KEY ([Device ID], [Node ID])",
                 TableDifference{"Points", "is not defined as the template defines it"}},
        FileCase{"a generated column", "", "[Label] VARCHAR(20)",
                 "[Label] VARCHAR(20) GENERATED ALWAYS AS ('THEIRS' || [Device ID])",
                 TableDifference{"Points", "is not defined as the template defines it"}},
        FileCase{"no row ids", "", kKey + ")", kKey + ") WITHOUT ROWID",
                 TableDifference{"Points", "is not defined as the template defines it"}},
        FileCase{"a unique index of its own", "CREATE UNIQUE INDEX [Theirs] ON [Points] ([Device ID], [Label]);", "", "",
                 TableDifference{"Points", "has a unique index of its own, [Theirs]"}},
        FileCase{"a view where the template has a table",
                 "DROP TABLE [Errors]; CREATE VIEW [Errors] AS SELECT [Node ID], [Label] AS [Message] FROM [Points];",
                 "", "", TableDifference{"Errors", "is not in the file"}},
        FileCase{"statistics in a file that cannot be written", "ANALYZE;", "", "",
                 TableDifference{"sqlite_stat1", "holds planner statistics of its own, and the file cannot be written"},
                 true},
        FileCase{"statistics beside a table that differs", "ANALYZE; DROP TABLE [Errors];", "", "",
                 TableDifference{"Errors", "is not in the file"}}),
    [](const auto& info) {
      std::string name;
      for (char c : info.param.name) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
      return name;
    });

// Statistics that call every index useless: a file that may be written loses them at the check, so
// that the planner goes by the programs' own estimates.
TEST_F(TemplateTables, AWritableFilesStatisticsAreDropped) {
  const std::string path = Made({});
  RunPlainSql(path, "ANALYZE; UPDATE sqlite_stat1 SET stat = '1000000 1000000 1000000';");
  Database db = Database::Open(path, {.queries = databaseTemplate_->Queries()});
  EXPECT_EQ(MatchTemplateTables(db, *databaseTemplate_), std::nullopt);
  EXPECT_FALSE(db.TableExists("sqlite_stat1"));
  EXPECT_EQ(db.OpenRecordset("Labelled", RecordsetType::Snapshot).RecordCount(), 2) << "the program's views stand";
  Statement plan(*db.GetConnection(), "EXPLAIN QUERY PLAN SELECT * FROM [Points] WHERE [Label] = 'X'");
  ASSERT_TRUE(plan.Step());
  const std::string detail = plan.Column(3).AsText();
  EXPECT_NE(detail.find("USING INDEX"), std::string::npos) << detail;
}

TEST_F(TemplateTables, TheTemplateIsReadOnce) {
  EXPECT_EQ(databaseTemplate_->Columns("points"), (std::vector<std::string>{"Node ID", "Device ID", "Label"}));
  EXPECT_EQ(JetErrorOf([&] { databaseTemplate_->Columns("Theirs"); }), jet::kObjectNotFound);
  ASSERT_TRUE(databaseTemplate_->Stamp());
  EXPECT_EQ(databaseTemplate_->Stamp()->dbVersion, Value(4.0));
  EXPECT_EQ(databaseTemplate_->Stamp()->lastUpdate, Value("2024-05-01"));
  ASSERT_NE(databaseTemplate_->Queries()->View("Labelled"), nullptr);
  // The reading stands on its own: the file may go.
  const std::string path = Made({});
  std::filesystem::remove(folder_.File("template.dat"));
  Database db = Database::Open(path, {.queries = databaseTemplate_->Queries()});
  EXPECT_EQ(db.OpenRecordset("Labelled", RecordsetType::Snapshot).RecordCount(), 2);
}

// A row stored past the rules of its columns is named by its key, for the rule that refused it.
TEST_F(TemplateTables, TheRowThatARuleRefusesIsNamedByItsKey) {
  const std::string path = Made({});
  Database db = Database::Open(path);
  const std::vector<std::string> key = databaseTemplate_->KeyColumns("Points");
  ASSERT_EQ(key, (std::vector<std::string>{"Node ID", "Device ID"}));
  const std::string& definition = databaseTemplate_->Definition("points");
  const std::vector<Value> node = {6};
  const std::string rows = "SELECT * FROM [Points] WHERE [Node ID] = ?";
  const struct {
    const char* values;
    const char* rule;
    std::optional<std::string> named;
  } cases[] = {{"(6, 9, 'A LABEL FAR LONGER THAN TWENTY')", "jet3163 Label", "[Node ID] 6, [Device ID] 9"},
               {"(6, 9, X'0102')", "jet3421 Label", "[Node ID] 6, [Device ID] 9"},
               {"(6, 70000, 'FAR')", "jet3349 Device ID", "[Node ID] 6, [Device ID] 70000"},
               // A rule that the row meets, and a refusal that names no rule of the table.
               {"(6, 70000, 'FAR')", "jet3163 Label", std::nullopt},
               {"(6, 70000, 'FAR')", "", std::nullopt}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.values) + " " + c.rule);
    RunPlainSql(path, std::string("PRAGMA ignore_check_constraints = ON; DELETE FROM [Points] WHERE [Node ID] = 6; "
                                  "INSERT INTO [Points] VALUES ") + c.values);
    EXPECT_EQ(FirstRefusedRow(db, DaoError(jet::kValidationRule, "refused", c.rule), definition, rows, node, key),
              c.named);
  }
  // The refusal of a write through the layer names its rule.
  try {
    db.Execute("UPDATE [Points] SET [Label] = 'A LABEL FAR LONGER THAN TWENTY' WHERE [Node ID] = 5");
    ADD_FAILURE() << "the rule refused nothing";
  } catch (const DaoError& error) {
    EXPECT_EQ(error.Number(), jet::kTextTooLong);
    EXPECT_EQ(error.Rule(), "jet3163 Label");
  }
}

// A setting of the defensive connection that does not take: the connection is refused, its file
// named, and its handle closed.
TEST(DefensiveConnection, AConnectionThatASettingDidNotTakeIsRefused) {
  ScratchFolder folder;
  Database::Create(folder.File("site.mdb")).Close();
  struct Failure {
    int option;
    bool reportsSuccess;  // SQLite says OK, but the setting read back is the old one
  };
  for (const Failure failure : {Failure{SQLITE_DBCONFIG_DEFENSIVE, false}, Failure{SQLITE_DBCONFIG_ENABLE_VIEW, true}}) {
    static int failing;
    static bool reportsSuccess;
    failing = failure.option;
    reportsSuccess = failure.reportsSuccess;
    const auto setter = [](sqlite3* db, int option, int value, int* now) {
      if (option != failing) return Connection::SetOption(db, option, value, now);
      *now = !value;
      return reportsSuccess ? SQLITE_OK : SQLITE_ERROR;
    };
    sqlite3* handle = nullptr;
    ASSERT_EQ(sqlite3_open_v2(folder.File("site.mdb").c_str(), &handle, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    try {
      Connection connection(handle, folder.File("site.mdb"), false, setter);
      ADD_FAILURE() << "the connection was made";
    } catch (const DaoError& error) {
      EXPECT_EQ(error.Number(), jet::kNoPermission);
      EXPECT_NE(std::string(error.Description()).find(folder.File("site.mdb")), std::string::npos)
          << error.Description();
    }
  }
}

}  // namespace

// An index of the file's own that needs a function or a collation sequence only its maker had:
// SQLite cannot maintain it, so every write to its table fails. The check before a change names
// the file and the index and what it needs, as the write itself does, and writes nothing; an
// index on a collation it lacks keeps even the integrity check from reading the file.
TEST_F(TemplateTables, AnIndexThatThisProgramCannotMaintainIsNamedBeforeAnyWrite) {
  const struct {
    std::string index;
    std::string table;
    std::string statement;
    std::string needs;
    bool failsTheOpen;
  } cases[] = {
      {"Labels refused", "Points", "(refused([Label]))", "the function 'refused'", false},
      {"Some errors", "Errors", "([Node ID]) WHERE refused([Message]) IS NOT NULL", "the function 'refused'", false},
      {"Labels in their order", "Points", "([Label] COLLATE refused)", "the collation sequence 'refused'", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.index);
    const std::string path = Made({});
    RunPlainSql(path, "CREATE INDEX [" + c.index + "] ON [" + c.table + "] " + c.statement);
    const std::string bytes = FileBytes(path);
    const auto expectNamed = [&](const DaoError& error) {
      EXPECT_EQ(error.Number(), jet::kOperationNotSupported);
      EXPECT_EQ(std::string(error.Description()),
                "The database '" + path + "' holds an index that this program cannot use: [" + c.index + "] on [" +
                    c.table + "] needs " + c.needs + ", which this program does not have.");
    };
    try {
      Database db = Database::Open(path, {.checkIntegrity = true});
      ASSERT_FALSE(c.failsTheOpen) << "opened";
      EXPECT_EQ(MatchTemplateTables(db, *databaseTemplate_), std::nullopt);
      EXPECT_EQ(db.OpenRecordset(c.table, RecordsetType::Snapshot).RecordCount(), c.table == "Points" ? 2 : 0)
          << "reads go on";
      for (const auto& write : std::vector<std::function<void()>>{
               [&] { PrepareTemplateTableWrites(db, *databaseTemplate_); },
               [&] { db.Execute("DELETE FROM [" + c.table + "] WHERE [Node ID] = 5"); },
           }) {
        try {
          write();
          ADD_FAILURE() << "written";
        } catch (const DaoError& error) {
          expectNamed(error);
        }
      }
    } catch (const DaoError& error) {
      EXPECT_TRUE(c.failsTheOpen) << error.Description();
      expectNamed(error);
    }
    EXPECT_TRUE(FileBytes(path) == bytes) << "the file changed";
  }
  // An index of its own that SQLite can maintain stands in the way of nothing.
  const std::string path = Made({});
  RunPlainSql(path, "CREATE INDEX [Theirs] ON [Points] (lower([Label]) COLLATE NOCASE)");
  Database db = Database::Open(path, {.checkIntegrity = true});
  PrepareTemplateTableWrites(db, *databaseTemplate_);
  EXPECT_EQ(db.Execute("DELETE FROM [Points] WHERE [Node ID] = 5"), 1);
}
