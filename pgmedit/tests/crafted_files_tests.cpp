// Site files that somebody else made, taken through every flow of the editor that reads or writes
// one: Open Database, the program check, an edit of the node kept and discarded, a report, a copy
// of a node into and out of the file, and a comparison with the file as database A and as B.
// Whatever the file holds, nothing is written outside its folder, no row of another node changes,
// the check finds what it finds in an ordinary file, and what is refused names the file and the
// object or table.
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <prolarch/dao/database.h>
#include <prolarch/dao/files.h>
#include <prolarch/dao/plain_sqlite.h>
#include <prolarch/dao/recordset.h>
#include <prolarch/dao/template_tables.h>
#include <prolarch/platform/qt_test_app.h>

#include "checks/association_pass.h"
#include "checks/check_display.h"
#include "checks/program_check.h"
#include "compare/node_comparison.h"
#include "crafted_files.h"
#include "database/database_file_rules.h"
#include "engine/library_loader.h"
#include "full_node.h"
#include "reports/report.h"
#include "session/node_data.h"
#include "session/program_paths.h"
#include "session_fixture.h"
#include "shell/edit_lifecycle_rules.h"
#include "shell/main_menu_rules.h"
#include "shell/main_window_flow.h"
#include "shell/node_dialog_rules.h"

namespace {

namespace fs = std::filesystem;
using prolarch::dao::Database;
using prolarch::schema::test::CraftedFile;
using prolarch::schema::test::kCraftedSite;
using prolarch::schema::test::kOtherNode;
using prolarch::schema::test::kOtherSite;
using prolarch::schema::test::kWorkedNode;

// A check display that nobody watches.
class NoDisplay final : public pgmedit::checks::CheckDisplay {
public:
  void SetBusyPointer(bool) override {}
  void ShowStatusBox(bool) override {}
  void ShowResultsBox(bool) override {}
  void SetProgress(int32_t) override {}
  void SetAction(const std::string&) override {}
  void SetResult(const std::string&) override {}
  void RefreshGrids() override {}
  void Yield() override {}
};

// A main window that nobody watches, for the start and the end of an edit.
class NoEditView final : public pgmedit::EditLifecycleView {
public:
  void SetPanelCaption(int16_t, int16_t) override {}
  void ShowCaption() override {}
  void SetBusyPointer(bool) override {}
  void EditWindowsClosed() override {}
  void DatabasesClosed() override {}
};

// What the check of node 5 found: its count and its rows of [DaErrors].
struct CheckFound {
  int32_t errorCount = 0;
  std::vector<std::string> errors;
  bool operator==(const CheckFound&) const = default;
};

class CraftedFilesTest : public SessionTest {
protected:
  void SetUp() override {
    prolarch::ui::TestApplication();
    fs::create_directories(Elsewhere());
    ::setenv("XDG_DATA_HOME", Path("data").c_str(), 1);
  }
  void TearDown() override { ::unsetenv("XDG_DATA_HOME"); }

  std::string Elsewhere() const { return Path("elsewhere"); }
  // A file of ours with the same nodes, at `name`.
  std::string Ours(const std::string& name = "ours.mdb") {
    const std::string ours = Path(name);
    prolarch::schema::test::MakeCraftedFile(PROLARCH_TEMPLATE, ours, {"ours", "", ""}, Elsewhere());
    return ours;
  }
  CheckFound Check(Database& db) {
    NoDisplay display;
    const pgmedit::checks::CheckOutcome outcome =
        pgmedit::checks::RunChecks(db, kCraftedSite, kWorkedNode, pgmedit::checks::PanelModelParser(libraries_), display);
    EXPECT_TRUE(outcome.Complete()) << pgmedit::checks::ResultCaption(outcome);
    CheckFound found{outcome.errorCount, {}};
    for (auto row = db.OpenRecordset("SELECT * FROM [DaErrors] ORDER BY 1, 2, 3, 4, 5, 6",
                                     prolarch::dao::RecordsetType::Snapshot);
         !row.Eof(); row.MoveNext()) {
      std::string text;
      for (int32_t c = 0; c < static_cast<int32_t>(row.Fields().size()); ++c) text += row.Field(c).AsTextOr("-") + "|";
      found.errors.push_back(text);
    }
    return found;
  }

  pgmedit::MainWindowFlow window_{[](const std::string&) {}};
  pgmedit::DatabaseFileRules files_{session_.Databases, session_.Options, script_};
  pgmedit::LibraryLoader libraries_{script_, PROLARCH_LIBRARY_FOLDER};
  pgmedit::MainMenuRules menus_{session_.Shell};
  pgmedit::NodeDialogRules dialog_{session_, menus_, libraries_, script_};
};

class CraftedFiles : public CraftedFilesTest, public ::testing::WithParamInterface<CraftedFile> {
protected:
  // The crafted file, in a folder of its own, with the other node as it was made.
  std::string Make() {
    fs::create_directories(Path("site"));
    const std::string path = Path("site") + "/site.mdb";
    prolarch::schema::test::MakeCraftedFile(PROLARCH_TEMPLATE, path, GetParam(), Elsewhere());
    Database db = Database::Open(path);
    otherNode_ = OtherNode(db);
    return path;
  }
  // Node 7's rows in the template's columns as text, but the time and date stamps of its system row,
  // which a rebuild of the file writes anew.
  static std::vector<std::string> OtherNode(Database& db) {
    std::vector<std::string> rows;
    for (const char* table : pgmedit::kNodeTables) {
      const bool system = std::string(table) == "QX7391 System Data";
      for (auto row = db.OpenRecordset("SELECT * FROM [" + std::string(table) +
                                           "] WHERE [NetworkID] = 0 AND [Node ID] = 7 ORDER BY 1, 2, 3, 4, 5",
                                       prolarch::dao::RecordsetType::Snapshot);
           !row.Eof(); row.MoveNext()) {
        std::string text = std::string(table) + ":";
        for (const std::string& column : node_fixture::TheTemplate()->Columns(table))
          if (!system || (column != "Time Stamp" && column != "Date Stamp"))
            text += " " + row.Field(column).AsTextOr("<null>");
        rows.push_back(text);
      }
    }
    return rows;
  }
  void ExpectNothingElsewhereAndTheOtherNodeAsItWas(const std::string& path) {
    EXPECT_TRUE(fs::is_empty(Elsewhere()));
    Database db = Database::Open(path);
    EXPECT_EQ(OtherNode(db), otherNode_);
  }
  // A file that the node and database dialog takes only as it is: refused, naming the file and the
  // table that is not the template's, when there is one.
  bool ExpectTakenUnlessItsTablesDiffer(pgmedit::PickResult picked, const std::string& path) {
    if (GetParam().differingTable.empty()) {
      EXPECT_EQ(picked, pgmedit::PickResult::Taken) << (MessageTexts().empty() ? "" : MessageTexts().back());
      return picked == pgmedit::PickResult::Taken;
    }
    EXPECT_EQ(picked, pgmedit::PickResult::Refused);
    ExpectTheTableNamed(path);
    return false;
  }
  void ExpectTheTableNamed(const std::string& path) {
    ASSERT_FALSE(MessageTexts().empty());
    const std::string told = MessageTexts().back();
    EXPECT_NE(told.find(path), std::string::npos) << told;
    EXPECT_NE(told.find("[" + GetParam().differingTable + "]"), std::string::npos) << told;
  }
  // A message about a point that breaks the rules of its columns names it.
  static void ExpectThePointNamed(const std::string& told) {
    EXPECT_NE(told.find("The node's row [QX7391 Device Data] [NetworkID] 1, [Node ID] 5, [Loop ID] 1, [Type] 1, "
                        "[Device ID] "),
              std::string::npos)
        << told;
  }
  // Open Database on the file: a file whose tables are not the template's is rebuilt as the
  // template's, the user told first, naming the file and the table.
  bool OpenForEditing(const std::string& path) {
    const size_t before = MessageTexts().size();
    const pgmedit::OpenResult opened = files_.OpenForEditing(path, window_);
    if (!GetParam().refusedObject.empty()) {
      EXPECT_EQ(opened, pgmedit::OpenResult::Refused);
      EXPECT_NE(MessageTexts().back().find(path), std::string::npos) << MessageTexts().back();
      EXPECT_NE(MessageTexts().back().find("[" + GetParam().refusedObject + "]"), std::string::npos)
          << MessageTexts().back();
      EXPECT_FALSE(session_.Databases.MainDb.IsOpen());
      return false;
    }
    EXPECT_EQ(opened, pgmedit::OpenResult::OpenedWithNodes) << (MessageTexts().empty() ? "" : MessageTexts().back());
    if (opened != pgmedit::OpenResult::OpenedWithNodes) return false;
    if (!GetParam().differingTable.empty()) {
      const std::vector<std::string> told = MessageTexts();
      if (told.size() > before) {
        EXPECT_NE(told[before].find(path), std::string::npos) << told[before];
        EXPECT_NE(told[before].find("[" + GetParam().differingTable + "]"), std::string::npos) << told[before];
      } else {
        ADD_FAILURE() << "nobody was told that the tables are not the template's";
      }
    }
    // Decided at the open: the tables are the template's, and no statistics of the file's remain.
    Database& db = *session_.Databases.MainDb.db;
    EXPECT_EQ(prolarch::dao::MatchTemplateTables(db, *session_.Databases.MainDb.heldAgainst), std::nullopt);
    EXPECT_FALSE(db.TableExists("sqlite_stat1"));
    return true;
  }

  // `work` on a file of ours as the open database and the crafted file as database B of a copy or a
  // comparison, then on the crafted file, opened for editing, and the file of ours as database B.
  void BothWays(pgmedit::DialogMode mode, const std::function<void(bool fromTheFile)>& work) {
    const std::string path = Make();
    const std::string ours = Ours();
    ASSERT_EQ(files_.OpenForEditing(ours, window_), pgmedit::OpenResult::OpenedWithNodes);
    if (ExpectTakenUnlessItsTablesDiffer(dialog_.PickDatabaseB(path, mode), path)) work(false);
    session_.Databases.OtherDb.Clear();
    session_.Databases.MainDb.Clear();
    ExpectNothingElsewhereAndTheOtherNodeAsItWas(path);

    if (!OpenForEditing(path)) return;
    ASSERT_EQ(dialog_.PickDatabaseB(ours, mode), pgmedit::PickResult::Taken);
    work(true);
    session_.Databases.OtherDb.Clear();
    session_.Databases.MainDb.Clear();
    ExpectNothingElsewhereAndTheOtherNodeAsItWas(path);
  }

  std::vector<std::string> otherNode_;
};

// Open Database, the check of node 5, its edit kept and discarded, and its zone report.
TEST_P(CraftedFiles, OpenDatabaseTheCheckAnEditAndAReportRunTheEditorsOwnSql) {
  const std::string path = Make();
  CheckFound ordinary;
  {
    Database ours = node_fixture::OpenAsEditor(Ours());
    ordinary = Check(ours);
  }
  if (!OpenForEditing(path)) {
    ExpectNothingElsewhereAndTheOtherNodeAsItWas(path);
    return;
  }
  Database& db = *session_.Databases.MainDb.db;

  if (GetParam().breaksRules) {
    NoDisplay display;
    const pgmedit::checks::CheckOutcome outcome = pgmedit::checks::RunChecks(
        db, kCraftedSite, kWorkedNode, pgmedit::checks::PanelModelParser(libraries_), display);
    ASSERT_FALSE(outcome.Complete());
    EXPECT_NE(outcome.failedSteps[0].find("[Device ID] 70001"), std::string::npos) << outcome.failedSteps[0];
  } else {
    EXPECT_EQ(Check(db), ordinary);
    EXPECT_GT(ordinary.errors.size(), 1u) << "the node's errors are rows of their own";
  }

  NoEditView view;
  pgmedit::EditLifecycleRules edit{session_, host_, menus_, view, script_};
  session_.Edit.Current = {kCraftedSite, kWorkedNode};
  if (GetParam().breaksRules) {
    // The backup cannot hold the point that breaks the rules: no edit, the point named.
    EXPECT_FALSE(edit.Start());
    EXPECT_TRUE(MessageTexts().back().starts_with("EditNodeLoad: ")) << MessageTexts().back();
    ExpectThePointNamed(MessageTexts().back());
  } else {
    const node_fixture::NodeRows worked = node_fixture::Snapshot(db, kCraftedSite, kWorkedNode);
    for (const prolarch::ui::Answer keep : {prolarch::ui::Answer::No, prolarch::ui::Answer::Yes}) {
      ASSERT_TRUE(edit.Start()) << MessageTexts().back();
      db.Execute("UPDATE [QX7391 Device Data] SET [CBE] = '(Z1 Z3)' WHERE [NetworkID] = 1 AND [Node ID] = 5");
      script_.QueueAnswer(keep);
      ASSERT_EQ(edit.End(), keep == prolarch::ui::Answer::Yes ? pgmedit::EditEnd::Kept : pgmedit::EditEnd::Discarded);
      if (keep == prolarch::ui::Answer::No) {
        EXPECT_EQ(node_fixture::Snapshot(db, kCraftedSite, kWorkedNode), worked);
      }
      EXPECT_EQ(node_fixture::ScratchRows(db), 0);
    }
  }
  // A label too long for its column cannot be written back: it is refused, and nothing else.
  if (GetParam().breaksRules)
    EXPECT_THROW(pgmedit::StripTrailSpaces(db, kCraftedSite, kWorkedNode), prolarch::dao::DaoError);
  else
    EXPECT_NO_THROW(pgmedit::StripTrailSpaces(db, kCraftedSite, kWorkedNode));

  pgmedit::reports::Report report(pgmedit::DataFolder(), session_.Databases.MainDb.Queries());
  report.SetDataFile(0, path);
  report.SetReportFile(pgmedit::ProgramFolder() + "\\zone.rpt");
  report.SetSelectionFormula("{Device_Query.NetworkID} = 1 And {Device_Query.Node ID} = 5 And {Device_Query.Type} = 3");
  std::optional<pgmedit::reports::PreparedReport> prepared;
  const pgmedit::reports::ReportStatus status = report.Prepare(prepared);
  EXPECT_TRUE(status.Ok()) << status.description;

  session_.Databases.MainDb.Clear();
  ExpectNothingElsewhereAndTheOtherNodeAsItWas(path);
}

// Node 5 copied into the file, as node 9 of site 0 beside node 7, and out of it into a file of ours.
TEST_P(CraftedFiles, ACopyIntoTheFileAndOutOfItRunsTheEditorsOwnSql) {
  BothWays(pgmedit::DialogMode::CopyNode, [&](bool fromTheFile) {
    // A point that breaks the rules cannot be copied: the copy is not made, and the point is named.
    const bool refused = fromTheFile && GetParam().breaksRules;
    EXPECT_EQ(dialog_.Copy("1", "5", "0", "9"), refused ? pgmedit::Outcome::StaysOpen : pgmedit::Outcome::Done)
        << MessageTexts().back();
    if (refused) ExpectThePointNamed(MessageTexts().back());
  });
}

// A comparison of node 5 of a file of ours with node 5 of the crafted file, which the comparison
// reads and cleans of trailing blanks.
TEST_P(CraftedFiles, AComparisonRunsTheEditorsOwnSql) {
  BothWays(pgmedit::DialogMode::Compare, [&](bool) {
    const std::optional<pgmedit::Comparison> comparison = dialog_.Compare("1", "5", "1", "5");
    if (GetParam().breaksRules) {
      // A point that cannot be copied into the work file: the comparison is not made, and says why.
      EXPECT_FALSE(comparison);
      ASSERT_FALSE(MessageTexts().empty());
      EXPECT_NE(MessageTexts().back().find("'Device ID'"), std::string::npos) << MessageTexts().back();
    } else {
      EXPECT_TRUE(comparison) << (MessageTexts().empty() ? "" : MessageTexts().back());
    }
  });
}

INSTANTIATE_TEST_SUITE_P(Files, CraftedFiles, ::testing::ValuesIn(prolarch::schema::test::CraftedFiles()),
                         [](const auto& info) { return prolarch::schema::test::CraftedFileTestName(info.param); });

// The statistics of a file that call every index useless are never the check's: the check of a
// full ten-loop node takes its ordinary time.
TEST_F(CraftedFilesTest, TheCheckOfAFullNodeTakesItsOrdinaryTimeWhateverTheFilesStatistics) {
  const auto timedCheck = [&](const std::string& path) {
    session_ = pgmedit::Session{};
    EXPECT_EQ(files_.OpenForEditing(path, window_), pgmedit::OpenResult::OpenedWithNodes);
    NoDisplay display;
    const auto start = std::chrono::steady_clock::now();
    const pgmedit::checks::CheckOutcome outcome =
        pgmedit::checks::RunChecks(*session_.Databases.MainDb.db, kCraftedSite, kWorkedNode,
                                   pgmedit::checks::PanelModelParser(libraries_), display);
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_TRUE(outcome.Complete()) << pgmedit::checks::ResultCaption(outcome);
    session_.Databases.MainDb.Clear();
    return took;
  };
  std::vector<std::string> files;
  for (const char* name : {"ordinary.mdb", "statistics.mdb"}) {
    const std::string path = Path(name);
    prolarch::dao::CopyDatabaseFile(PROLARCH_TEMPLATE, path, true);
    Database db = Database::Open(path);
    prolarch::schema::test::WriteCheckedNodes(db, kCraftedSite, kWorkedNode, kWorkedNode);
    prolarch::schema::test::WriteCheckedNodes(db, kOtherSite, kOtherNode, kOtherNode);
    files.push_back(path);
  }
  const CraftedFile statistics = prolarch::schema::test::CraftedFiles().back();
  ASSERT_EQ(statistics.name, "planner statistics that call every index useless");
  prolarch::dao::test::RunPlainSql(files[1], statistics.change);
  const auto ordinary = timedCheck(files[0]);
  const auto crafted = timedCheck(files[1]);
  EXPECT_LT(crafted, 4 * ordinary + std::chrono::seconds(2))
      << std::chrono::duration<double>(crafted).count() << " s against "
      << std::chrono::duration<double>(ordinary).count() << " s";
}

}  // namespace
