#include <algorithm>
#include <string>
#include <vector>

#include <prolarch/dao/database.h>
#include <prolarch/dao/recordset.h>
#include <prolarch/platform/scripted_ui.h>

#include "old_fixture.h"
#include "versions_test.h"
#include "versions/database_conversion.h"
#include "versions/old_schema_copiers.h"
#include "versions/version_check.h"

namespace {

namespace fs = std::filesystem;
using namespace old_fixture;
using prolarch::dao::Database;
using prolarch::dao::RecordsetType;
using prolarch::dao::Value;
using prolarch::ui::Call;
using namespace pgmedit::versions;

using ConversionTest = VersionsTest;
const std::string kNodeOneNotice = Nfpa72aNotice(1);

// Converts the database at `path` as the open flow does, with the database open.
RebuildResult Convert(const VersionContext& context, const std::string& path) {
  Database db = Database::Open(path);
  const RebuildResult result = ConvertDatabase(db, context);
  EXPECT_EQ(db.IsOpen(), result != RebuildResult::Done);
  return result;
}

TEST_F(ConversionTest, EveryOldLevelConvertsIntoTheCurrentSchema) {
  for (size_t level = 0; level < 3; ++level) {
    SCOPED_TRACE(kTemplates[level]);
    StartAfresh();
    const std::string path = Path("site.mdb");
    MakeOldDatabase(PROLARCH_TEMPLATE_DIR, kTemplates[level], path);
    std::vector<std::string> oldColumns;
    Catalogue catalogue{};
    {
      Database old = Database::Open(path);
      for (const auto& field : old.Fields("Nodes")) oldColumns.push_back(field.name);
      catalogue = ReadCatalogue(old);
    }

    ASSERT_EQ(Convert(Context(), path), RebuildResult::Done);
    EXPECT_EQ(Texts(), (std::vector<std::string>{kConvertNotice, kNodeOneNotice}));
    EXPECT_EQ(script_.Calls().front().message.title, "Convert Database");
    EXPECT_EQ(notes_, (std::vector<std::string>{"Copying Node Data ... ", "Copying Loop Data ... ",
                                                "Copying Device Data ... ", "Copying Annunciator Data ... ",
                                                "Copying Annunciator Point Data ... ", "Database Update Complete."}));
    EXPECT_EQ(FolderNames(folder_.Path()), std::vector<std::string>{"site.mdb"});

    Database db = Database::Open(path);
    EXPECT_EQ(CheckDatabaseVersion(script_, db, PROLARCH_TEMPLATE).status, VersionStatus::Current);
    EXPECT_DOUBLE_EQ(Read(db, "SELECT * FROM Globals", "OriginalVersion").AsDouble(), kLevels[level]);

    // Node 1: every setting, renamed, turned over or in its fallback where the level lacks it.
    const std::string nodeOne = "SELECT * FROM [QX7391 System Data] WHERE [Node ID] = 1";
    for (const NodeSetting& s : NodeOneSettings()) {
      SCOPED_TRACE(s.column);
      const bool held = std::find(oldColumns.begin(), oldColumns.end(), s.oldColumn) != oldColumns.end();
      EXPECT_EQ(Read(db, nodeOne, s.column), held ? s.converted : s.fallback);
    }
    EXPECT_EQ(Read(db, nodeOne, "NetworkID"), Value(0));
    EXPECT_EQ(Read(db, nodeOne, "Time Stamp"), Value("1899-12-30 19:45:30"));
    EXPECT_EQ(Read(db, nodeOne, "Date Stamp"), Value("2026-12-12 00:00:00"));
    EXPECT_EQ(Read(db, "SELECT * FROM [QX7391 System Data] WHERE [Node ID] = 2", "Device Blink"), Value(-1));
    EXPECT_TRUE(Read(db, "SELECT * FROM [QX7391 System Data] WHERE [Node ID] = 3", "Device Blink").IsNull());

    // Loops: Style 6 turned over as a truth value.
    const std::string loops = "SELECT group_concat(coalesce([Style4/6], 'null')) AS S FROM "
                              "(SELECT * FROM [QX7391 Loop Data] ORDER BY [Node ID], [Loop ID])";
    EXPECT_EQ(Read(db, loops, "S"), Value("0,-1,null"));

    // Points.
    const std::vector<OldPoint> points = Points(catalogue);
    EXPECT_EQ(Read(db, "SELECT count(*) AS N FROM [QX7391 Device Data]", "N"), Value(6));
    for (const OldPoint& p : points) {
      if (!p.installed) continue;
      SCOPED_TRACE("old point " + std::to_string(p.node) + "/" + std::to_string(p.loop) + "/" + std::to_string(p.device));
      auto row = db.OpenRecordset(
          "SELECT * FROM [QX7391 Device Data] WHERE [NetworkID] = 0 AND [Node ID] = ? AND [Loop ID] = ? AND [Type] = ? "
          "AND [Device ID] = ?",
          RecordsetType::Snapshot, std::vector<Value>{p.node, p.loop, p.newType, p.newDevice});
      ASSERT_FALSE(row.Eof());
      const std::vector<std::pair<const char*, Value>> expected = {
          {"Type ID", p.type},
          {"Trouble Type", p.device % 7},
          {"Sensitivity", p.newSensitivity},
          {"CBE", "(Z" + std::to_string(p.device) + ")"},
          {"CCBE", "(N1Z" + std::to_string(p.device) + ")"},
          {"Device Label", "P" + std::to_string(p.device)},
          {"Annunciator Panel Map", 1},
          {"Annunciator Point Map", p.device % 64},
          {"Verification Count", 2},
          {"Alarm Level", 3},
          {"Forward Activated", -1},
          {"Verification or Silence", 0},
          {"Disabled Device or Offhook", -1},
          {"Day/Night Setting or WalkTest", 0},
          {"Tracking", p.newTracking},
      };
      for (const auto& [column, value] : expected) EXPECT_EQ(row.Field(column), value) << column;
    }

    EXPECT_EQ(Read(db, "SELECT [NetworkID] || '/' || [Node ID] || '/' || [Annunciator ID] || '/' || [Label] AS R "
                       "FROM [QX7391 Annunciators]", "R"),
              Value("0/1/3/Lobby"));
    EXPECT_EQ(Read(db, "SELECT [Node ID] || '/' || [Annunciator ID] || '/' || [Point ID] || '/' || [Type ID] || '/' || "
                       "[Red LED] || '/' || [Yellow LED] AS R FROM [QX7391 Annunciator Points]", "R"),
              Value("1/3/12/5/-1/0"));
  }
}

TEST_F(ConversionTest, TheOldIdentifierSpellingAndASiteColumnAreRead) {
  const std::string path = Path("site.mdb");
  MakeOldDatabase(PROLARCH_TEMPLATE_DIR, "qx7391_3.dat", path);
  {
    Database db = Database::Open(path);
    db.Execute("ALTER TABLE [Nodes] RENAME COLUMN [Database Identifier] TO [Database Identifer]");
    db.Execute("ALTER TABLE [Loops] ADD COLUMN [NetworkID] INTEGER");
    db.Execute("UPDATE [Loops] SET [NetworkID] = 4");
  }
  ASSERT_EQ(Convert(Context(), path), RebuildResult::Done);
  Database db = Database::Open(path);
  EXPECT_EQ(Read(db, "SELECT * FROM [QX7391 System Data] WHERE [Node ID] = 1", "Database Identifier"), Value(123456));
  EXPECT_EQ(Read(db, "SELECT count(*) AS N FROM [QX7391 Loop Data] WHERE [NetworkID] = 4", "N"), Value(3));
}

TEST_F(ConversionTest, TheOldLevelIsToldByTheColumnsOfNodes) {
  for (size_t level = 0; level < 3; ++level) {
    const std::string path = Path(kTemplates[level]);
    MakeOldDatabase(PROLARCH_TEMPLATE_DIR, kTemplates[level], path);
    Database db = Database::Open(path);
    EXPECT_DOUBLE_EQ(GetOldSchemaLevel(db), kLevels[level]) << kTemplates[level];
  }
  Database empty = Database::Create(Path("empty.mdb"));
  EXPECT_DOUBLE_EQ(GetOldSchemaLevel(empty), 2.77);
}

TEST_F(ConversionTest, AFailedConversionLeavesTheFileAsItWas) {
  struct Case {
    const char* what;
    std::string change;
    std::string templatePath;
    std::vector<std::string> texts;
  };
  const std::string missing = Path("missing.dat");
  const Case cases[] = {
      {"no template", "", missing,
       {kConvertNotice, "Cannot find file " + missing + ".", "Update cancelled."}},
      {"a strict column missing", "ALTER TABLE [Nodes] DROP COLUMN [Boundary]", PROLARCH_TEMPLATE,
       {kConvertNotice, "The following error has occurred when copying Nodes:\r\n\r\n",
        "Item not found in this collection: Boundary.", "Update cancelled during Node Copy"}},
      {"a value the new table refuses",
       "DROP TABLE [Annunciators]; CREATE TABLE [Annunciators] ([Node ID] SMALLINT, [Annun ID] SMALLINT, "
       "[Label] VARCHAR(40)); INSERT INTO [Annunciators] VALUES (1, 3, 'A label longer than twenty')",
       PROLARCH_TEMPLATE,
       {kConvertNotice, kNodeOneNotice, "The following error has occurred when copying Annunciators:\r\n\r\n",
        "The text is too long for the field 'Label'.", "Update cancelled during Annunciator Copy"}},
      {"no device-type catalogue", "DROP TABLE [Device Types]", PROLARCH_TEMPLATE,
       {kConvertNotice, kNodeOneNotice, "The following error has occurred when copying Nodes:\r\n\r\n",
        "The database engine cannot find the table or query 'Device Types'.", "Update cancelled during Node Copy"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartAfresh();
    const std::string path = Path("site.mdb");
    MakeOldDatabase(PROLARCH_TEMPLATE_DIR, "qx7391_282.dat", path);
    if (!c.change.empty()) Database::Open(path).ExecuteScript(c.change);
    const std::string before = Contents(path);

    NoteBoxesShownHeld(path);
    EXPECT_EQ(Convert(Context(c.templatePath), path), RebuildResult::Failed);

    EXPECT_EQ(Texts(), c.texts);
    EXPECT_EQ(shownHeld_, InTheCourse(c.texts));
    EXPECT_EQ(Contents(path), before);
    EXPECT_EQ(FolderNames(folder_.Path()), std::vector<std::string>{"site.mdb"});
  }
}

}  // namespace
