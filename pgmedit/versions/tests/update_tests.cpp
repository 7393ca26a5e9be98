#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <prolarch/dao/database.h>
#include <prolarch/dao/files.h>
#include <prolarch/dao/recordset.h>

#include "old_fixture.h"
#include "revision_fixture.h"
#include "versions/database_conversion.h"
#include "versions/version_check.h"
#include "versions_test.h"

namespace {

namespace fs = std::filesystem;
using namespace revision_fixture;
using prolarch::dao::Database;
using prolarch::dao::Value;
using prolarch::ui::Call;
using namespace pgmedit::versions;

using UpdateTest = VersionsTest;

const std::vector<std::string> kDiagnosticsTables = {
    "QX7391DiagMain",          "QX7391DiagCbeErrs",          "QX7391DiagRebootTimes", "QX7391DiagSoftwareClearTimes",
    "QX7391DiagTypeIdErrs",    "QX7391DiagValidPatterns",    "QX7391DiagCommFailMessages",
    "QX7391DiagCommErrs",      "QX7391DiagAssemblyErrs",     "QX7391DiagOverflow"};

RebuildResult Update(const VersionContext& context, const std::string& path) {
  Database db = Database::Open(path);
  const RebuildResult result = UpdateDatabase(db, context);
  EXPECT_EQ(db.IsOpen(), result != RebuildResult::Done);
  return result;
}

bool Holds(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

TEST_F(UpdateTest, AnEarlierRevisionIsRebuiltInTheTemplateDiagnosticsIncluded) {
  const std::string path = Path("site.mdb");
  MakeEarlierRevision(PROLARCH_TEMPLATE, path);
  const std::vector<std::string> copiedTables = {"QX7391 System Data", "QX7391 Loop Data", "QX7391 Device Data",
                                                 "QX7391 Annunciators", "QX7391 Annunciator Points"};
  std::vector<std::string> tables = copiedTables;
  tables.insert(tables.end(), kDiagnosticsTables.begin(), kDiagnosticsTables.end());
  std::vector<std::vector<std::string>> oldColumns;
  std::vector<std::vector<std::vector<Value>>> oldRows;
  {
    Database old = Database::Open(path);
    for (const std::string& table : tables) {
      oldColumns.push_back(ColumnNames(old, table));
      oldRows.push_back(Rows(old, table, oldColumns.back()));
    }
  }

  ASSERT_EQ(Update(Context(), path), RebuildResult::Done);
  EXPECT_EQ(Texts(), (std::vector<std::string>{kConvertNotice, Nfpa72aNotice(1)}));
  EXPECT_EQ(script_.Calls().front().message.title, "Update Database");
  std::vector<std::string> captions = {"Copying Node Data ... ", "Copying Loop Data ... ", "Copying Device Data ... ",
                                       "Copying Annunciator Data ... ", "Copying Annunciator Point Data ... "};
  captions.insert(captions.end(), 10, "Copying Diagnostic Data ... ");
  captions.push_back("Database Update Complete.");
  EXPECT_EQ(notes_, captions);
  EXPECT_EQ(old_fixture::FolderNames(folder_.Path()), std::vector<std::string>{"site.mdb"});

  Database db = Database::Open(path);
  EXPECT_EQ(CheckDatabaseVersion(script_, db, ReadTemplate(PROLARCH_TEMPLATE).get()).status, VersionStatus::Current);
  EXPECT_DOUBLE_EQ(db.OpenRecordset("Globals").Field("OriginalVersion").AsDouble(), 0.0);

  // What each column of the new rows holds, by the old rows: copied as it was, written anew, or
  // left to the template.
  const Value fireAlarmCleared = Value(0);
  for (size_t t = 0; t < tables.size(); ++t) {
    const std::string& table = tables[t];
    SCOPED_TRACE(table);
    const std::vector<std::string> columns = ColumnNames(db, table);
    const std::vector<std::vector<Value>> rows = Rows(db, table, columns);
    ASSERT_EQ(rows.size(), oldRows[t].size());
    for (size_t r = 0; r < rows.size(); ++r) {
      for (size_t c = 0; c < columns.size(); ++c) {
        const std::string& column = columns[c];
        SCOPED_TRACE("row " + std::to_string(r) + " " + column);
        const auto old = std::find(oldColumns[t].begin(), oldColumns[t].end(), column);
        const Value oldValue = old == oldColumns[t].end() ? Value() : oldRows[t][r][old - oldColumns[t].begin()];
        Value expected = oldValue;
        if (column == "Time Stamp") expected = Value("1899-12-30 19:45:30");
        if (column == "Date Stamp") expected = Value("2026-12-12 00:00:00");
        if (table == "QX7391 System Data")
          for (const MissingSetting& s : MissingSettings())
            if (column == s.column) expected = s.written;
        // Not copied: what the template gives a new row.
        if (Holds({"Primary Event", "Secondary Event", "ReadRequestNumber", "CompareDiff"}, column))
          expected = Value(0);
        if (table == "QX7391 Device Data" && column == "Tracking" && oldValue == Value(-1) &&
            rows[r][std::find(columns.begin(), columns.end(), "Type ID") - columns.begin()] != Value(0)) {
          // The fire-alarm points (rows 0 and 2 of the fixture) lose tracking: node 1 has NFPA 72A.
          if (r == 0 || r == 2) expected = fireAlarmCleared;
        }
        EXPECT_EQ(rows[r][c], expected);
      }
    }
  }
  // The scratch row still names the node it backs up.
  EXPECT_EQ(db.OpenRecordset("SELECT * FROM [QX7391 System Data] WHERE [Node ID] = 0").Field("Backup Network"),
            Value(3));
}

// The update copies the template's tables alone: the file's tables that this release does not
// have are named in its announcement, with their rows, and the user may keep the file as it was.
TEST_F(UpdateTest, TheTablesTheUpdateCannotCarryAreNamedAndMayBeKept) {
  for (const prolarch::ui::Answer answer : {prolarch::ui::Answer::Cancel, prolarch::ui::Answer::Ok}) {
    SCOPED_TRACE(answer == prolarch::ui::Answer::Ok ? "OK" : "Cancel");
    StartAfresh();
    const std::string path = Path("site.mdb");
    MakeEarlierRevision(PROLARCH_TEMPLATE, path);
    Database::Open(path).ExecuteScript("CREATE TABLE [Site Notes] ([Note] TEXT); "
                                       "INSERT INTO [Site Notes] VALUES ('north stair'), ('lobby');"
                                       "CREATE TABLE [Old Panel Log] ([Entry] TEXT)");
    const std::string before = old_fixture::Contents(path);
    script_.QueueAnswer(answer);

    const RebuildResult result = Update(Context(), path);

    ASSERT_FALSE(Texts().empty());
    const prolarch::ui::MessageRequest announced = script_.CallsOf(Call::Kind::Message).front().message;
    EXPECT_EQ(announced.title, "Update Database");
    EXPECT_EQ(announced.buttons, prolarch::ui::Buttons::OkCancel);
    EXPECT_EQ(announced.text, std::string(kConvertNotice) +
                                  "\r\nThe database has tables that this release does not have. The update cannot "
                                  "carry them into the updated database; they will be lost:\r\n\r\n"
                                  "    the table [Site Notes] (2 rows)\r\n    the table [Old Panel Log] (no rows)\r\n"
                                  "\r\nChoose OK to update the database and open it, or Cancel to leave the file as "
                                  "it is, unopened.");
    EXPECT_EQ(old_fixture::FolderNames(folder_.Path()), std::vector<std::string>{"site.mdb"});
    if (answer == prolarch::ui::Answer::Cancel) {
      EXPECT_EQ(result, RebuildResult::Declined);
      EXPECT_EQ(Texts().size(), 1u);
      EXPECT_EQ(old_fixture::Contents(path), before);
      continue;
    }
    EXPECT_EQ(result, RebuildResult::Done);
    EXPECT_FALSE(Database::Open(path).TableExists("Site Notes"));
  }
}

TEST_F(UpdateTest, AFailedUpdateLeavesTheFileAsItWas) {
  struct Case {
    const char* what;
    std::string change;
    std::string templateChange;  // a template of ours made from the current one, when not empty
    std::vector<std::string> texts;
  };
  const std::string missing = Path("missing.dat");
  const std::string nodeOne = Nfpa72aNotice(1);
  const Case cases[] = {
      {"no template", "", "missing", {kConvertNotice, "Cannot find file " + missing + ".", "Update cancelled."}},
      {"a column to copy missing",
       "DROP TABLE [QX7391 Loop Data]; CREATE TABLE [QX7391 Loop Data] ([NetworkID] INTEGER, [Node ID] SMALLINT, "
       "[Loop ID] SMALLINT); INSERT INTO [QX7391 Loop Data] VALUES (1, 1, 1)",
       "",
       {kConvertNotice, nodeOne, "The following error has occurred when copying Loops:\r\n\r\n",
        "Item not found in this collection: Style4/6.", "Update cancelled during QX7391 Loop Data Copy"}},
      {"a value the template refuses",
       "DROP TABLE [QX7391 Annunciators]; CREATE TABLE [QX7391 Annunciators] ([NetworkID] INTEGER, [Node ID] SMALLINT, "
       "[Annunciator ID] SMALLINT, [Label] VARCHAR(40)); "
       "INSERT INTO [QX7391 Annunciators] VALUES (1, 1, 2, 'A label longer than twenty')",
       "",
       {kConvertNotice, nodeOne, "The following error has occurred when copying Annunciators:\r\n\r\n",
        "The text is too long for the field 'Label'. The row [NetworkID] 1, [Node ID] 1, [Annunciator ID] 2 of "
        "[QX7391 Annunciators] breaks the rule.",
        "Update cancelled during QX7391 Annunciator Data Copy"}},
      // The file's table, which that template lacks, is named as one the update cannot carry.
      {"a diagnostics table missing from the template", "", "DROP TABLE [QX7391DiagOverflow]",
       {std::string(kConvertNotice) +
            "\r\nThe database has tables that this release does not have. The update cannot carry them into the "
            "updated database; they will be lost:\r\n\r\n    the table [QX7391DiagOverflow] (2 rows)\r\n\r\nChoose OK "
            "to update the database and open it, or Cancel to leave the file as it is, unopened.",
        nodeOne, "Diagnostic tables not found in Prolarch Template.",
        "Update cancelled during QX7391 Diagnostic Overflow Data Copy"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartAfresh();
    const std::string path = Path("site.mdb");
    MakeEarlierRevision(PROLARCH_TEMPLATE, path);
    if (!c.change.empty()) Database::Open(path).ExecuteScript(c.change);
    std::string templatePath = PROLARCH_TEMPLATE;
    if (c.templateChange == "missing") {
      templatePath = missing;
    } else if (!c.templateChange.empty()) {
      fs::create_directories(folder_.Path() / "templates");
      templatePath = (folder_.Path() / "templates" / "runtime.dat").string();
      prolarch::dao::CopyDatabaseFile(PROLARCH_TEMPLATE, templatePath, true);
      Database::Open(templatePath).ExecuteScript(c.templateChange);
    }
    const std::string before = old_fixture::Contents(path);

    NoteBoxesShownHeld(path);
    EXPECT_EQ(Update(Context(templatePath), path), RebuildResult::Failed);

    EXPECT_EQ(Texts(), c.texts);
    EXPECT_EQ(shownHeld_, InTheCourse(c.texts));
    EXPECT_EQ(old_fixture::Contents(path), before);
    EXPECT_TRUE(old_fixture::FolderNames(folder_.Path()) == std::vector<std::string>{"site.mdb"} ||
                old_fixture::FolderNames(folder_.Path()) == (std::vector<std::string>{"site.mdb", "templates"}));
  }
}

}  // namespace
