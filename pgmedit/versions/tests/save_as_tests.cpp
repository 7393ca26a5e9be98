#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <prolarch/dao/database.h>
#include <prolarch/dao/files.h>
#include <prolarch/dao/read_only_folder.h>
#include <prolarch/dao/recordset.h>

#include "old_fixture.h"
#include "revision_fixture.h"
#include "versions/database_conversion.h"
#include "versions/old_schema_copiers.h"
#include "versions/save_as_version.h"
#include "versions/version_check.h"
#include "versions_test.h"

namespace {

namespace fs = std::filesystem;
using namespace revision_fixture;
using prolarch::dao::Database;
using prolarch::dao::RecordsetType;
using prolarch::dao::Value;
using prolarch::ui::Call;
using namespace pgmedit::versions;

using SaveAsTest = VersionsTest;

std::string Line(const char* text) { return std::string("    ") + text + "\r\n"; }

TEST_F(SaveAsTest, ASavedOlderVersionConvertsBackWithWhatItsReleaseHolds) {
  // The settings that the notice names as lost, with the release from which on they are kept.
  const std::vector<std::pair<const char*, double>> namedLosses = {
      {"Daylight Saving", 3.0},          {"ASR Lockout", 3.0},          {"ASR Lockout During LAN Failure", 3.0},
      {"TXB Supports Dual Port", 3.0},   {"QB 5512 installed", 3.0},    {"International Alarm", 3.0},
      {"High Rate Battery Charge", 3.0}, {"ANX Supervisory", 2.82},     {"Detector Verification Count", 2.82},
      {"Time Synchronization", 2.82},    {"JCI QB-NET installed", 99},  {"Signal Silence Inhibit Mode", 99},
      {"the diagnostics data", 99},      {"the table [Site Notes] (2 rows)", 99}};
  for (const double level : {2.77, 2.82, 3.0}) {
    SCOPED_TRACE(level);
    StartAfresh();
    const std::string path = Path("site.mdb");
    MakeCurrentDatabase(PROLARCH_TEMPLATE, path);
    std::optional<Database> db = Database::Open(path);
    db->ExecuteScript("CREATE TABLE [Site Notes] ([Note] TEXT); INSERT INTO [Site Notes] VALUES ('north stair'), ('lobby')");

    ASSERT_TRUE(SaveAsVersion(db, level, Context()));
    EXPECT_FALSE(db.has_value());
    ASSERT_EQ(Texts().size(), 1u);
    const prolarch::ui::MessageRequest notice = script_.CallsOf(Call::Kind::Message).front().message;
    EXPECT_EQ(notice.buttons, prolarch::ui::Buttons::OkCancel);
    EXPECT_EQ(notice.title, "KX40 Prolarch");
    for (const auto& [name, keptFrom] : namedLosses)
      EXPECT_EQ(notice.text.find(Line(name)) != std::string::npos, level < keptFrom) << name;
    EXPECT_EQ(notes_.back(), "Database Update Complete.");
    EXPECT_EQ(old_fixture::FolderNames(folder_.Path()), std::vector<std::string>{"site.mdb"});

    {
      Database old = Database::Open(path);
      EXPECT_EQ(CheckDatabaseVersion(script_, old, ReadTemplate(PROLARCH_TEMPLATE).get()).status, VersionStatus::OldSchema);
      EXPECT_DOUBLE_EQ(GetOldSchemaLevel(old), level);
      // The old points: modules at their address plus 100, the sensitivity as a letter.
      const struct {
        const char* label;
        int device;
        int loop;
        const char* sensitivity;
      } points[] = {{"MODULE 99", 199, 1, "M"}, {"ZONE 240", 240, 0, "M"}, {"HIGH", 1, 1, "H"},
                    {"LOW", 2, 1, "L"},         {"ODD", 3, 1, "M"}};
      for (const auto& p : points) {
        SCOPED_TRACE(p.label);
        auto row = old.OpenRecordset("SELECT * FROM Devices WHERE [Device Label] = ?", RecordsetType::Snapshot,
                                     std::vector<Value>{p.label});
        ASSERT_FALSE(row.Eof());
        EXPECT_EQ(row.Field("Device ID"), Value(p.device));
        EXPECT_EQ(row.Field("Loop ID"), Value(p.loop));
        EXPECT_EQ(row.Field("Sensitivity"), Value(p.sensitivity));
        EXPECT_EQ(row.Field("Installed"), Value(-1));
      }
      EXPECT_EQ(Read(old, "SELECT [Style 6] FROM Loops WHERE [Node ID] = 5", "Style 6"), Value(0));
      EXPECT_EQ(Read(old, "SELECT [Style 6] FROM Loops WHERE [Node ID] = 6", "Style 6"), Value(-1));
      EXPECT_EQ(Read(old, "SELECT [Device Blink] FROM Nodes WHERE [Node ID] = 6", "Device Blink"), Value(0));
      for (const char* table : {"Nodes", "Loops", "Devices", "Annunciators", "AnnunciatorPoints"})
        EXPECT_EQ(Read(old, std::string("SELECT count(*) AS N FROM ") + table + " WHERE [Node ID] = 0", "N"), Value(0))
            << "scratch rows in " << table;

      ASSERT_EQ(ConvertDatabase(old, Context()), RebuildResult::Done);
    }
    Database back = Database::Open(path);
    const std::string nodeFive = "SELECT * FROM [QX7391 System Data] WHERE [Node ID] = 5";
    for (const Setting& s : NodeFiveSettings()) {
      SCOPED_TRACE(s.column);
      const bool kept = s.heldFrom != 0 && level >= s.heldFrom;
      EXPECT_EQ(Read(back, nodeFive, s.column), kept ? s.written : s.afterLoss);
    }
    EXPECT_EQ(Read(back, "SELECT [Label] FROM [QX7391 Annunciators]", "Label"), Value("LOBBY"));
    EXPECT_EQ(Read(back, "SELECT [Type ID] || '/' || [Red LED] || '/' || [Yellow LED] AS R FROM "
                         "[QX7391 Annunciator Points]", "R"),
              Value("7/0/-1"));
  }
}

TEST_F(SaveAsTest, ASaveThatDoesNotHappenLeavesTheDatabaseOpenAndItsFileAsItWas) {
  struct Case {
    const char* what;
    double version;
    std::string change;          // made in the database before the save
    std::string templateChange;  // made in our copy of the 2.82 template, or "missing" for no templates
    bool cancel;
    std::vector<std::string> texts;  // the boxes; the notice is matched by its start
    const char* readOnly = nullptr;  // "folder" or "file": what cannot be written
  };
  const std::string missing = Path("templates") + "/qx7391_277.dat";
  const std::string notice = "Version 2.82 cannot hold the following";
  const Case cases[] = {
      {"no template", 2.77, "", "missing", false, {"Cannot find file " + missing + ".", "Coversion failed during file copy."}},
      {"a template lacking a column", 2.82, "", "ALTER TABLE [Nodes] DROP COLUMN [MIN Ch A Low / High]", false,
       {notice, "The following error has occurred when copying Nodes:\r\n\r\n",
        "Item not found in this collection: MIN Ch A Low / High.", "Update cancelled during Node Copy"}},
      {"two sites with node 5", 2.82, "INSERT INTO [QX7391 System Data] ([NetworkID], [Node ID]) VALUES (3, 5)", "",
       false,
       {"The database cannot be saved as version 2.82: nodes of several sites have the node numbers 5.\r\n\r\n"
        "Version 2.82 has no sites and holds each node number once. Nothing has been saved."}},
      {"the user cancels", 2.82, "", "", true, {notice}},
      {"a version of no old release", 2.9, "", "", false, {}},
      {"a folder that cannot be written", 2.82, "", "", false,
       {"Save As cannot write in the folder of the database: No permission to write '" +
        fs::canonical(folder_.Path()).string() +
        "': Permission denied.\r\n\r\nThe database has not been saved as version 2.82; it stays open as it was."},
       "folder"},
      {"a file that cannot be written", 2.82, "", "", false,
       {"Save As cannot replace the file of the database: Cannot update: the database '" + Path("site.mdb") +
        "' is read-only.\r\n\r\nThe database has not been saved as version 2.82; it stays open as it was."},
       "file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartAfresh();
    const std::string path = Path("site.mdb");
    MakeCurrentDatabase(PROLARCH_TEMPLATE, path);
    if (!c.change.empty()) Database::Open(path).Execute(c.change);
    fs::create_directories(folder_.Path() / "templates");
    if (c.templateChange != "missing")
      for (const char* name : old_fixture::kTemplates)
        fs::copy_file(fs::path(PROLARCH_TEMPLATE_DIR) / name, folder_.Path() / "templates" / name);
    if (!c.templateChange.empty() && c.templateChange != "missing")
      Database::Open(Path("templates") + "/qx7391_282.dat").Execute(c.templateChange);
    if (c.cancel) script_.QueueAnswer(prolarch::ui::Answer::Cancel);
    const std::string before = old_fixture::Contents(path);
    VersionContext context = Context();
    context.oldTemplateFolder = Path("templates");
    std::optional<Database> db = Database::Open(path);
    NoteBoxesShownHeld(path);

    {
      std::optional<prolarch::dao::test::ReadOnlyPath> readOnly;
      if (c.readOnly) readOnly.emplace(std::string(c.readOnly) == "folder" ? folder_.Path() : fs::path(path));
      EXPECT_FALSE(SaveAsVersion(db, c.version, context));
    }

    ASSERT_TRUE(db.has_value());
    EXPECT_TRUE(db->IsOpen());
    db.reset();
    std::vector<std::string> texts = Texts();
    for (std::string& text : texts)
      if (text.starts_with(notice)) text = notice;
    EXPECT_EQ(texts, c.texts);
    EXPECT_EQ(shownHeld_, InTheCourse(Texts()));
    EXPECT_EQ(old_fixture::Contents(path), before);
    EXPECT_EQ(old_fixture::FolderNames(folder_.Path()), (std::vector<std::string>{"site.mdb", "templates"}));
  }
}

}  // namespace
