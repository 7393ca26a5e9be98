#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include <prolarch/dao/database.h>
#include <prolarch/dao/error.h>
#include <prolarch/dao/files.h>
#include <prolarch/dao/recordset.h>
#include <prolarch/dao/scratch_folder.h>
#include <prolarch/platform/scripted_ui.h>

#include "old_fixture.h"
#include "versions/version_check.h"

namespace {

namespace fs = std::filesystem;
using prolarch::dao::Database;
using prolarch::dao::DaoError;
using prolarch::dao::Value;
using prolarch::ui::Call;
using namespace pgmedit::versions;

// A database of another template revision, of its own [DbVersion].
VersionCheck Revision(int16_t version) { return {VersionStatus::OtherRevision, version}; }

class VersionTest : public ::testing::Test {
protected:
  std::string Path(const char* name) const { return folder_.File(name); }

  // A copy of the template whose version record is changed by `update` (no change when empty).
  Database TemplateCopy(const std::string& update = {}, std::initializer_list<Value> values = {}) {
    const std::string path = Path("copy.mdb");
    prolarch::dao::CopyDatabaseFile(PROLARCH_TEMPLATE, path, true);
    Database db = Database::Open(path);
    if (!update.empty()) db.Execute(update, values);
    return db;
  }

  // A database whose [Globals] is made by `create` (none when empty) and filled by `fill`.
  Database Made(const std::string& create, const std::string& fill = {}) {
    const std::string path = Path("made.mdb");
    fs::remove(path);
    Database db = Database::Create(path);
    if (!create.empty()) db.Execute(create);
    if (!fill.empty()) db.Execute(fill);
    return db;
  }

  // A template of a later schema level than this release's.
  std::string LaterTemplate(int16_t level) {
    const std::string path = Path("later.dat");
    prolarch::dao::CopyDatabaseFile(PROLARCH_TEMPLATE, path, true);
    Database::Open(path).Execute("UPDATE Globals SET DbVersion = ?", {level});
    return path;
  }

  size_t Messages() const { return script_.CallsOf(Call::Kind::Message).size(); }

  prolarch::dao::test::ScratchFolder folder_;
  prolarch::ui::ScriptedUi script_;
  prolarch::ui::ScopedServices scope_{script_};
};

TEST_F(VersionTest, TheVersionRecordDecidesWhatTheOpenFlowDoes) {
  struct Case {
    const char* what;
    std::string update;
    Value dbVersion;
    VersionCheck expected;
  };
  const Case cases[] = {
      {"the template itself", "", Value(), {VersionStatus::Current}},
      {"another template release", "UPDATE Globals SET [Last Update] = '2001-01-01 00:00:00'", Value(), Revision(2)},
      {"no stamp of a release", "UPDATE Globals SET [Last Update] = NULL", Value(), Revision(2)},
      // A version that reads as a number the flow once used for its cases must still be updated,
      // not taken as current or as the old schema.
      {"version 0", "UPDATE Globals SET DbVersion = ?", 0, Revision(0)},
      {"version 1", "UPDATE Globals SET DbVersion = ?", 1, Revision(1)},
      {"version -1", "UPDATE Globals SET DbVersion = ?", -1, Revision(-1)},
      {"no version", "UPDATE Globals SET DbVersion = ?", Value(), {VersionStatus::OtherRevision}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Database db = c.update.find('?') != std::string::npos ? TemplateCopy(c.update, {c.dbVersion}) : TemplateCopy(c.update);
    EXPECT_EQ(CheckDatabaseVersion(script_, db, ReadTemplate(PROLARCH_TEMPLATE).get()), c.expected);
    EXPECT_TRUE(db.IsOpen());
  }
  EXPECT_EQ(Messages(), 0u);
}

TEST_F(VersionTest, AnEarlierSchemaLevelGivesItsVersionRoundedHalfToEven) {
  const std::string later = LaterTemplate(8);
  // A DOUBLE version column, as an older template revision may have had.
  const struct {
    double version;
    int16_t expected;
  } cases[] = {{2.5, 2}, {3.5, 4}, {6.4, 6}, {7.5, 8}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.version);
    Database db = Made("CREATE TABLE Globals (DbVersion DOUBLE, [Last Update] DATETIME, [Database Revision] DOUBLE)");
    db.Execute("INSERT INTO Globals VALUES (?, '2024-06-03 00:00:00', 0)", {c.version});
    EXPECT_EQ(CheckDatabaseVersion(script_, db, ReadTemplate(later).get()), Revision(c.expected));
  }
  EXPECT_EQ(Messages(), 0u);
}

TEST_F(VersionTest, AFileOfANewerReleaseIsRefusedNamingItAndLeftAsItWas) {
  struct Case {
    const char* what;
    Value dbVersion;
    Value lastUpdate;
    std::string message;  // the refusal's text after the file's path, or nothing
  };
  const std::string refused = " was made by a newer release of the prolarch product (database version ";
  const std::string reads = "; this release reads version 2 of 2024-06-03 and older) and can not be used with this "
                            "release. The file has not been changed.";
  const Case cases[] = {
      {"the next level", 3, "2031-01-01 00:00:00", refused + "3 of 2031-01-01" + reads},
      {"a level far beyond a 16-bit number", 70000.0, "2031-01-01 00:00:00", refused + "70000 of 2031-01-01" + reads},
      {"half a level more", 2.5, "2031-01-01 00:00:00", refused + "2.5 of 2031-01-01" + reads},
      {"the next level, without a stamp", 3, Value(), refused + "3" + reads},
      // A later revision of this level: its tables may hold what this release's do not.
      {"this level, a later release stamp", 2, "2024-06-03 00:00:01", refused + "2 of 2024-06-03 00:00:01" + reads},
      {"this level, an earlier release stamp", 2, "2024-06-02 23:59:59", ""},
      {"this level, no release stamp", 2, Value(), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const size_t before = Messages();
    const std::string path = Path("made.mdb");
    fs::remove(path);
    {
      Database db = Database::Create(path);
      db.Execute("CREATE TABLE Globals (DbVersion DOUBLE, [Last Update] DATETIME, OriginalVersion DOUBLE)");
      db.Execute("INSERT INTO Globals VALUES (?, ?, 0)", {c.dbVersion, c.lastUpdate});
    }
    const std::string contents = old_fixture::Contents(path);
    {
      Database db = Database::Open(path);
      const VersionCheck result = CheckDatabaseVersion(script_, db, ReadTemplate(PROLARCH_TEMPLATE).get());
      if (c.message.empty()) {
        EXPECT_EQ(result, Revision(2)) << "updated into this release's template";
        EXPECT_EQ(Messages(), before);
        continue;
      }
      EXPECT_EQ(result.status, VersionStatus::Unusable);
      EXPECT_TRUE(db.IsOpen());
    }
    ASSERT_EQ(Messages() - before, 1u);
    const Call refusal = script_.CallsOf(Call::Kind::Message).back();
    EXPECT_EQ(refusal.message.text, "The database " + path + c.message);
    EXPECT_EQ(refusal.message.title, "KX40 Prolarch");
    EXPECT_EQ(old_fixture::Contents(path), contents);
  }
}

TEST_F(VersionTest, OldAndUnusableDatabases) {
  struct Case {
    const char* what;
    const char* create;
    const char* fill;
    VersionStatus expected;
    const char* message;  // the refusal's text, or nothing
  };
  const Case cases[] = {
      {"no Globals table", "", "", VersionStatus::Unusable,
       "The version record of the selected database {file} can not be read (3078 The database engine cannot find the "
       "table or query: no such table: Globals.) and the database can not be used with the current prolarch product."},
      {"no row", "CREATE TABLE Globals (DbVersion SMALLINT, [Last Update] DATETIME)", "", VersionStatus::Unusable,
       "The selected database {file} has no version record and can not be used with the current prolarch product."},
      {"old schema", "CREATE TABLE Globals ([Database Revision] DOUBLE, Revision SMALLINT)",
       "INSERT INTO Globals VALUES (2.82, 1)", VersionStatus::OldSchema, nullptr},
      {"old schema with a version but no stamp", "CREATE TABLE Globals (DbVersion SMALLINT, [Database Revision] DOUBLE)",
       "INSERT INTO Globals VALUES (2, 3.0)", VersionStatus::OldSchema, nullptr},
      {"before 2.77", "CREATE TABLE Globals (Revision SMALLINT)", "INSERT INTO Globals VALUES (1)", VersionStatus::Unusable,
       "The selected database is pre 2.77 and can not be used with the current prolarch product."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const size_t before = Messages();
    Database db = Made(c.create, c.fill);
    EXPECT_EQ(CheckDatabaseVersion(script_, db, ReadTemplate(PROLARCH_TEMPLATE).get()).status, c.expected);
    ASSERT_EQ(Messages() - before, c.message ? 1u : 0u);
    if (!c.message) continue;
    const Call refusal = script_.CallsOf(Call::Kind::Message).back();
    std::string message = c.message;
    if (const size_t file = message.find("{file}"); file != std::string::npos) message.replace(file, 6, db.Name());
    EXPECT_EQ(refusal.message.text, message);
    EXPECT_EQ(refusal.message.title, "KX40 Prolarch");
  }
}

TEST_F(VersionTest, WithoutATemplateNothingIsCurrent) {
  Database db = TemplateCopy();
  EXPECT_EQ(CheckDatabaseVersion(script_, db, ReadTemplate(Path("missing.dat")).get()), Revision(2));
  EXPECT_EQ(Messages(), 0u);
}

double StoredOriginalVersion(Database& db) {
  return db.OpenRecordset("Globals").Field("OriginalVersion").AsDouble();
}

TEST_F(VersionTest, AStoredOriginalVersionWinsOverTheCallers) {
  {
    Database db = TemplateCopy("UPDATE Globals SET OriginalVersion = 2.82");
    double version = 0;
    RecordOriginalVersion(db, version);
    EXPECT_DOUBLE_EQ(version, 2.82);
    EXPECT_DOUBLE_EQ(StoredOriginalVersion(db), 2.82);
  }
  {
    Database db = TemplateCopy();
    double version = 3.0;
    RecordOriginalVersion(db, version);
    EXPECT_DOUBLE_EQ(version, 3.0);
    EXPECT_DOUBLE_EQ(StoredOriginalVersion(db), 3.0);
  }
  {
    Database db = Made("CREATE TABLE Globals (DbVersion SMALLINT)", "INSERT INTO Globals VALUES (2)");
    double version = 2.77;
    RecordOriginalVersion(db, version);  // no such column: nothing changes
    EXPECT_DOUBLE_EQ(version, 2.77);
  }
  {
    Database db = Made("");
    double version = 0;
    EXPECT_THROW(RecordOriginalVersion(db, version), DaoError);
  }
}

TEST_F(VersionTest, ClearingTheOriginalVersion) {
  {
    Database db = TemplateCopy("UPDATE Globals SET OriginalVersion = 2.77");
    EXPECT_TRUE(ClearOriginalVersion(script_, db));
    EXPECT_DOUBLE_EQ(StoredOriginalVersion(db), 0.0);
  }
  EXPECT_EQ(Messages(), 0u);
  Database empty = TemplateCopy("DELETE FROM Globals");
  EXPECT_FALSE(ClearOriginalVersion(script_, empty));
  ASSERT_EQ(Messages(), 1u);
  EXPECT_EQ(script_.Calls().back().message.text, "An error occured while updating the database to version 3.0.");
}

TEST_F(VersionTest, TheTemplatesVersionForTheAboutBox) {
  int16_t version = -5;
  EXPECT_EQ(GetTemplateVersion(version, PROLARCH_TEMPLATE), "2024-06-03 00:00:00");
  EXPECT_EQ(version, 2);
  EXPECT_EQ(GetTemplateVersion(version, Path("missing.dat")), "");
  EXPECT_EQ(version, 0);
}

}  // namespace
