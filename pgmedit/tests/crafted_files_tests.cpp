// Site files that somebody else made, taken through every flow of the editor that reads or writes
// one: Open Database, the program check, an edit of the node, a report and a comparison. Whatever
// the file holds, nothing is written outside its folder, no row of another node changes, and what
// is refused names the file and the object.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <prolarch/dao/database.h>
#include <prolarch/platform/qt_test_app.h>

#include "checks/association_pass.h"
#include "checks/check_display.h"
#include "checks/program_check.h"
#include "compare/node_comparison.h"
#include "crafted_files.h"
#include "database/database_file_rules.h"
#include "engine/library_loader.h"
#include "reports/report.h"
#include "session/node_data.h"
#include "session/program_paths.h"
#include "session/template_file.h"
#include "session_fixture.h"
#include "shell/main_menu_rules.h"
#include "shell/main_window_flow.h"
#include "shell/node_dialog_rules.h"

namespace {

namespace fs = std::filesystem;
using prolarch::schema::test::CraftedFile;
using prolarch::schema::test::kCraftedSite;
using prolarch::schema::test::kOtherNode;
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

class CraftedFiles : public SessionTest, public ::testing::WithParamInterface<CraftedFile> {
protected:
  void SetUp() override {
    prolarch::ui::TestApplication();
    fs::create_directories(Elsewhere());
    ::setenv("XDG_DATA_HOME", Path("data").c_str(), 1);
  }
  void TearDown() override { ::unsetenv("XDG_DATA_HOME"); }

  std::string Elsewhere() const { return Path("elsewhere"); }
  // The crafted file, in a folder of its own, with the other node as it was made.
  std::string Make() {
    fs::create_directories(Path("site"));
    const std::string path = Path("site") + "/site.mdb";
    prolarch::schema::test::MakeCraftedFile(PROLARCH_TEMPLATE, path, GetParam(), Elsewhere());
    prolarch::dao::Database db = prolarch::dao::Database::Open(path);
    otherNode_ = node_fixture::Snapshot(db, kCraftedSite, kOtherNode);
    return path;
  }
  void ExpectNothingElsewhereAndTheOtherNodeAsItWas(const std::string& path) {
    EXPECT_TRUE(fs::is_empty(Elsewhere()));
    prolarch::dao::Database db = prolarch::dao::Database::Open(path);
    EXPECT_EQ(node_fixture::Snapshot(db, kCraftedSite, kOtherNode), otherNode_);
  }

  pgmedit::MainWindowFlow window_{[](const std::string&) {}};
  pgmedit::DatabaseFileRules files_{session_.Databases, session_.Options, script_};
  pgmedit::LibraryLoader libraries_{script_, PROLARCH_LIBRARY_FOLDER};
  node_fixture::NodeRows otherNode_;
};

// Open Database, the check of node 5, an edit of it and its zone report.
TEST_P(CraftedFiles, OpenDatabaseTheCheckAnEditAndAReportRunTheEditorsOwnSql) {
  const std::string path = Make();
  const pgmedit::OpenResult opened = files_.OpenForEditing(path, window_);
  if (!GetParam().refusedObject.empty()) {
    EXPECT_EQ(opened, pgmedit::OpenResult::Refused);
    ASSERT_FALSE(MessageTexts().empty());
    EXPECT_NE(MessageTexts().back().find(path), std::string::npos) << MessageTexts().back();
    EXPECT_NE(MessageTexts().back().find("[" + GetParam().refusedObject + "]"), std::string::npos)
        << MessageTexts().back();
    EXPECT_FALSE(session_.Databases.MainDb.IsOpen());
    ExpectNothingElsewhereAndTheOtherNodeAsItWas(path);
    return;
  }
  ASSERT_EQ(opened, pgmedit::OpenResult::OpenedWithNodes);
  prolarch::dao::Database& db = *session_.Databases.MainDb.db;

  NoDisplay display;
  const pgmedit::checks::CheckOutcome outcome = pgmedit::checks::RunChecks(
      db, kCraftedSite, kWorkedNode, pgmedit::checks::PanelModelParser(libraries_), display);
  if (GetParam().breaksRules) {
    ASSERT_FALSE(outcome.Complete());
    EXPECT_NE(outcome.failedSteps[0].find("[Device ID] 70001"), std::string::npos) << outcome.failedSteps[0];
  } else {
    EXPECT_TRUE(outcome.Complete()) << pgmedit::checks::ResultCaption(outcome);
  }

  EXPECT_EQ(pgmedit::StampNodeTime(script_, db, kCraftedSite, kWorkedNode, session_.Options), -1);
  // A label too long for its column cannot be written back: it is refused, and nothing else.
  if (GetParam().breaksRules)
    EXPECT_THROW(pgmedit::StripTrailSpaces(db, kCraftedSite, kWorkedNode), prolarch::dao::DaoError);
  else
    EXPECT_NO_THROW(pgmedit::StripTrailSpaces(db, kCraftedSite, kWorkedNode));

  pgmedit::reports::Report report(pgmedit::DataFolder(), pgmedit::TemplatePath(session_.Options));
  report.SetDataFile(0, path);
  report.SetReportFile(pgmedit::ProgramFolder() + "\\zone.rpt");
  report.SetSelectionFormula("{Device_Query.NetworkID} = 1 And {Device_Query.Node ID} = 5 And {Device_Query.Type} = 3");
  std::optional<pgmedit::reports::PreparedReport> prepared;
  const pgmedit::reports::ReportStatus status = report.Prepare(prepared);
  EXPECT_TRUE(status.Ok()) << status.description;

  session_.Databases.MainDb.Clear();
  ExpectNothingElsewhereAndTheOtherNodeAsItWas(path);
}

// A comparison of node 5 of a file of our own with node 5 of the crafted file, which the comparison
// reads and cleans of trailing blanks.
TEST_P(CraftedFiles, AComparisonRunsTheEditorsOwnSql) {
  const std::string path = Make();
  const std::string ours = Path("ours.mdb");
  prolarch::schema::test::MakeCraftedFile(PROLARCH_TEMPLATE, ours, {"ours", "", ""}, Elsewhere());
  ASSERT_EQ(files_.OpenForEditing(ours, window_), pgmedit::OpenResult::OpenedWithNodes);
  pgmedit::MainMenuRules menus{session_.Shell};
  pgmedit::NodeDialogRules rules{session_, menus, libraries_, script_};
  ASSERT_EQ(rules.PickDatabaseB(path, pgmedit::DialogMode::Compare), pgmedit::PickResult::Taken);
  const std::optional<pgmedit::Comparison> comparison = rules.Compare("1", "5", "1", "5");
  if (GetParam().breaksRules) {
    // A point that cannot be copied into the work file: the comparison is not made, and says why.
    EXPECT_FALSE(comparison);
    ASSERT_FALSE(MessageTexts().empty());
    EXPECT_NE(MessageTexts().back().find("'Device ID'"), std::string::npos) << MessageTexts().back();
  } else {
    EXPECT_TRUE(comparison) << (MessageTexts().empty() ? "" : MessageTexts().back());
  }
  session_.Databases.OtherDb.Clear();
  session_.Databases.MainDb.Clear();
  ExpectNothingElsewhereAndTheOtherNodeAsItWas(path);
}

INSTANTIATE_TEST_SUITE_P(Files, CraftedFiles, ::testing::ValuesIn(prolarch::schema::test::CraftedFiles()),
                         [](const auto& info) { return prolarch::schema::test::CraftedFileTestName(info.param); });

}  // namespace
