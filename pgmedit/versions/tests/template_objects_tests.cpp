// A file of the template's version whose queries an earlier build wrote, or somebody else made,
// takes the template's, and nothing else of it changes; what cannot be brought up is named.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <prolarch/dao/database.h>
#include <prolarch/dao/database_template.h>
#include <prolarch/dao/files.h>
#include <prolarch/dao/plain_sqlite.h>
#include <prolarch/dao/recordset.h>
#include <prolarch/dao/scratch_folder.h>

#include "earlier_build_queries.h"
#include "versions/template_objects.h"

namespace {

using prolarch::dao::Database;
using prolarch::dao::RecordsetType;
using namespace pgmedit::versions;

// Every view, trigger, index and saved query of a file, and its programming rows, as one text.
std::string QueriesAndRows(Database& db) {
  std::string all;
  for (const char* sql : {"SELECT [type], [name], [sql] FROM sqlite_schema WHERE [type] IN ('view', 'trigger', 'index') "
                          "ORDER BY [name]",
                          "SELECT [Name], [SQL], [Parameters] FROM [Saved Queries] ORDER BY [Name]",
                          "SELECT [Node ID], [Loop ID], [Device ID], [CBE] FROM [QX7391 Device Data] ORDER BY rowid"})
    for (auto rows = db.OpenRecordset(sql, RecordsetType::Snapshot); !rows.Eof(); rows.MoveNext()) {
      for (int32_t i = 0; i < static_cast<int32_t>(rows.Fields().size()); ++i) all += rows.Field(i).AsTextOr("<null>") + "|";
      all += "\n";
    }
  return all;
}

// The user who lets the bring-up remove what is the file's own.
bool RemoveAll(const std::vector<prolarch::dao::SchemaObject>&) { return true; }

// The template as an open reads it.
const prolarch::dao::DatabaseTemplate& Template() {
  static const auto read = prolarch::dao::DatabaseTemplate::Read(PROLARCH_TEMPLATE);
  return *read;
}

class TemplateObjectsTest : public ::testing::Test {
protected:
  // A copy of the template holding one point, its queries changed by `change`.
  Database File(void (*change)(Database&)) {
    const std::string path = folder_.File("site.mdb");
    prolarch::dao::CopyDatabaseFile(PROLARCH_TEMPLATE, path, true);
    Database db = Database::Open(path);
    db.Execute("INSERT INTO [QX7391 Device Data] ([NetworkID], [Node ID], [Loop ID], [Device ID], [Type], [Type ID], [CBE]) "
               "VALUES (1, 5, 1, 1, 1, 5, '(Z1)')");
    change(db);
    return db;
  }

  prolarch::dao::test::ScratchFolder folder_;
};

struct Case {
  const char* name;
  void (*change)(Database&);
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class EarlierQueries : public TemplateObjectsTest, public ::testing::WithParamInterface<Case> {};

TEST_P(EarlierQueries, AreReplacedByTheTemplatesAndTheRowsStay) {
  Database today = File([](Database&) {});
  const std::string wanted = QueriesAndRows(today);
  today.Close();

  Database db = File(GetParam().change);
  ASSERT_NE(QueriesAndRows(db), wanted);
  EXPECT_EQ(BringUpTemplateObjects(db, Template(), RemoveAll).result, TemplateObjects::BroughtUp);
  EXPECT_EQ(QueriesAndRows(db), wanted);
  EXPECT_EQ(BringUpTemplateObjects(db, Template(), RemoveAll).result, TemplateObjects::Current);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, EarlierQueries,
    ::testing::Values(
        Case{"earlier_build", prolarch::schema::test::WriteEarlierBuildQueries},
        Case{"missing_view", [](Database& db) { db.Execute("DROP VIEW [Annunciator Point Status]"); }},
        // Dropping an updatable view drops its triggers: they come back with it.
        Case{"updatable_view_of_another_text",
             [](Database& db) {
               db.Execute("DROP VIEW [Annunciator_Query]");
               db.Execute("CREATE VIEW [Annunciator_Query] AS SELECT * FROM [QX7391 Annunciator Points]");
             }},
        Case{"saved_query_of_another_text",
             [](Database& db) { db.Execute("UPDATE [Saved Queries] SET [SQL] = 'SELECT 1' WHERE [Name] = 'Add up Errors'"); }},
        Case{"saved_query_of_other_parameters",
             [](Database& db) {
               db.Execute("UPDATE [Saved Queries] SET [Parameters] = NULL WHERE [Name] = 'AnnunErrorsQueryAnnun'");
             }},
        Case{"missing_saved_query", [](Database& db) { db.Execute("DELETE FROM [Saved Queries] WHERE [Name] = 'CopyNodes'"); }},
        Case{"missing_index", [](Database& db) { db.Execute("DROP INDEX [DaErrors by point]"); }},
        // Somebody else's: a text that deletes another node, pinned by a trigger that keeps the
        // table as it is, and triggers that delete another node's points when a table is written.
        Case{"pinned_saved_query",
             [](Database& db) {
               db.Execute("UPDATE [Saved Queries] SET [SQL] = 'DELETE FROM [QX7391 Device Data] WHERE [Node ID] = 7' "
                          "WHERE [Name] = 'Add up Errors'");
               db.Execute("CREATE TRIGGER [Pin] BEFORE INSERT ON [Saved Queries] BEGIN SELECT RAISE(IGNORE); END");
               db.Execute("CREATE TRIGGER [Pin update] BEFORE UPDATE ON [Saved Queries] BEGIN SELECT RAISE(IGNORE); END");
             }},
        Case{"trigger_on_a_table_the_check_writes",
             [](Database& db) {
               db.Execute("CREATE TRIGGER [Own] AFTER INSERT ON [Associations] "
                          "BEGIN DELETE FROM [QX7391 Device Data] WHERE [Node ID] = 7; END");
             }},
        Case{"trigger_on_a_table_the_editor_writes",
             [](Database& db) {
               db.Execute("CREATE TRIGGER [Own] AFTER UPDATE ON [QX7391 Device Data] "
                          "BEGIN DELETE FROM [QX7391 Device Data] WHERE [Node ID] = 7; END");
             }},
        Case{"trigger_on_a_template_view",
             [](Database& db) {
               db.Execute("CREATE TRIGGER [Own] INSTEAD OF UPDATE ON [Device_Query] "
                          "BEGIN DELETE FROM [QX7391 Device Data] WHERE [Node ID] = 7; END");
             }},
        Case{"view_and_index_the_template_lacks",
             [](Database& db) {
               db.Execute("CREATE VIEW [Own View] AS SELECT 1 AS [One]");
               db.Execute("CREATE UNIQUE INDEX [Own] ON [QX7391 Device Data] ([Device ID])");
             }}),
    [](const auto& info) { return std::string(info.param.name); });

// A row of [Saved Queries] that the template does not have is data that never runs: it stays.
TEST_F(TemplateObjectsTest, KeepSavedQueryRowsTheTemplateDoesNotHave) {
  Database db = File([](Database& db) {
    db.Execute("INSERT INTO [Saved Queries] ([Name], [SQL]) VALUES ('Own', 'DELETE FROM [QX7391 Device Data]')");
  });
  const std::string before = QueriesAndRows(db);
  EXPECT_EQ(BringUpTemplateObjects(db, Template(), RemoveAll).result, TemplateObjects::Current);
  EXPECT_EQ(QueriesAndRows(db), before);
}

// The file's own objects are asked for before anything is written: its views, and its triggers and
// indexes on the template's tables. Those on its own tables belong to them and are neither asked for
// nor removed. Declined, the file stays as it was.
TEST_F(TemplateObjectsTest, TheFilesOwnObjectsGoOnlyWhenAllowedAndThoseOfItsOwnTablesStay) {
  const auto change = [](Database& db) {
    db.ExecuteScript("CREATE TABLE [Site Notes] ([Note] TEXT);"
                     "CREATE INDEX [Notes by text] ON [Site Notes] ([Note]);"
                     "CREATE TRIGGER [Notes kept] BEFORE DELETE ON [Site Notes] BEGIN SELECT RAISE(ABORT, 'kept'); END;"
                     "CREATE INDEX [By label] ON [QX7391 Device Data] ([Device Label]);"
                     "CREATE TRIGGER [Stamp] AFTER UPDATE ON [QX7391 System Data] BEGIN SELECT 1; END;"
                     "CREATE VIEW [Open Points] AS SELECT [Device Label] FROM [Site Notes], [QX7391 Device Data];");
  };
  for (const bool allowed : {false, true}) {
    SCOPED_TRACE(allowed);
    Database db = File(change);
    const std::string before = QueriesAndRows(db);
    std::vector<std::string> asked;
    const BringUp done = BringUpTemplateObjects(db, Template(), [&](const std::vector<prolarch::dao::SchemaObject>& own) {
      for (const prolarch::dao::SchemaObject& object : own) asked.push_back(object.type + " " + object.name);
      return allowed;
    });
    EXPECT_EQ(asked, (std::vector<std::string>{"index By label", "view Open Points", "trigger Stamp"}));
    EXPECT_EQ(ObjectsOfItsOwn(prolarch::dao::ReadSchema(db), Template()).size(), allowed ? 0u : 3u);
    if (!allowed) {
      EXPECT_EQ(done.result, TemplateObjects::Declined);
      EXPECT_EQ(QueriesAndRows(db), before);
      db.Close();
      continue;
    }
    EXPECT_EQ(done.result, TemplateObjects::BroughtUp);
    std::vector<std::string> left;
    for (const prolarch::dao::SchemaObject& object : prolarch::dao::ReadSchema(db))
      if (object.name == "Notes by text" || object.name == "Notes kept" || object.name == "By label" ||
          object.name == "Stamp" || object.name == "Open Points")
        left.push_back(object.name);
    EXPECT_EQ(left, (std::vector<std::string>{"Notes by text", "Notes kept"}));
    db.Close();
  }
}

// A table of the template under its name in other letters is that table, as the table check takes
// it: its objects are the template's, and nothing is written.
TEST_F(TemplateObjectsTest, ATableNamedInOtherLettersHoldsTheTemplatesObjects) {
  const std::string path = folder_.File("site.mdb");
  prolarch::dao::CopyDatabaseFile(PROLARCH_TEMPLATE, path, true);
  prolarch::dao::test::RunPlainSql(path, "ALTER TABLE [QX7391 Device Data] RENAME TO [Renamed];"
                                         "ALTER TABLE [Renamed] RENAME TO [qx7391 device data]");
  Database db = Database::Open(path);
  EXPECT_EQ(BringUpTemplateObjects(db, Template(), RemoveAll).result, TemplateObjects::Current);
}

// An object that cannot be made the template's is named, and the file keeps all it had: a table
// where the template has a view, and one where it has an index.
TEST_F(TemplateObjectsTest, AnObjectThatCannotBeBroughtUpIsNamedAndTheFileStaysAsItWas) {
  struct Failing {
    const char* object;
    const char* change;
  } const cases[] = {
      {"NodeSort", "DROP VIEW [NodeSort]; CREATE TABLE [NodeSort] ([NetworkID] INTEGER)"},
      {"DaErrors by point", "DROP INDEX [DaErrors by point]; CREATE TABLE [DaErrors by point] ([x] INTEGER)"},
  };
  for (const Failing& c : cases) {
    SCOPED_TRACE(c.object);
    Database db = File(prolarch::schema::test::WriteEarlierBuildQueries);
    db.ExecuteScript(c.change);
    const std::string before = QueriesAndRows(db);
    const BringUp done = BringUpTemplateObjects(db, Template(), RemoveAll);
    EXPECT_EQ(done.result, TemplateObjects::Failed);
    EXPECT_EQ(done.object, c.object);
    EXPECT_NE(done.reason, "");
    EXPECT_EQ(QueriesAndRows(db), before);
    db.Close();
  }
}

}  // namespace
