#include <gtest/gtest.h>

#include <prolarch/ledgerio/history.h>
#include <prolarch/platform/scripted_history_viewer.h>

#include <ctime>
#include <string>

#include "history_fixture.h"

namespace {

using prolarch::historyviewer::ScopedControl;
using prolarch::historyviewer::ScriptedViewer;

const std::string kToday = "History Archives/History_12122026";

class HistoryArchive : public HistoryTest {
protected:
  void SetUp() override {
    HistoryTest::SetUp();
    std::tm today{};
    today.tm_year = 2026 - 1900;
    today.tm_mon = 11;
    today.tm_mday = 12;
    SetLedgerioLocalTimeForTesting(&today);
  }

  // Archives with the generated name (or the one given), the viewer's argument 9.
  bool Archive(std::string& path) {
    char buffer[LEDGERIO_ARCHIVE_PATH_SIZE] = {};
    path.copy(buffer, sizeof buffer - 1);
    const bool archived = ArchiveCurrentHistoryDb(buffer, error_, viewerError_, 9);
    path = buffer;
    return archived;
  }
  // One stored event, to tell the archived file from the fresh one.
  void StoreEvent(int32_t id) { ASSERT_EQ(WriteHistoryEvent(Event(id), true), LEDGERIO_MGR_SUCCESS); }

  LEDGERIO_MGR_ERR error_ = LEDGERIO_MGR_SUCCESS;
  EVENTARC_ERR viewerError_ = EVENTARC_ERR::Success;
};

TEST_F(HistoryArchive, TwoArchivesOfOneDayTakeTheNextName) {
  StoreEvent(1);
  std::string first;
  EXPECT_TRUE(Archive(first));
  EXPECT_EQ(error_, LEDGERIO_MGR_SUCCESS);
  EXPECT_EQ(first, kToday + ".his");
  EXPECT_EQ(StoredIds(first), "1");
  EXPECT_EQ(SchemaOf(history_), SchemaOf(kTemplate)) << "the fresh database is a copy of the template";
  EXPECT_EQ(RowCount(history_, "Events"), 0);

  StoreEvent(2);
  std::string second;
  EXPECT_TRUE(Archive(second));
  EXPECT_EQ(second, kToday + "_2.his");
  EXPECT_EQ(StoredIds(second), "2");
  EXPECT_EQ(StoredIds(first), "1");
}

TEST_F(HistoryArchive, GivenPathIsOverwritten) {
  StoreEvent(3);
  const std::string given = PathOf("kept.his");
  WriteFile(given, "an older archive");
  std::string path = given;
  EXPECT_TRUE(Archive(path));
  EXPECT_EQ(path, given);
  EXPECT_EQ(StoredIds(given), "3");
}

TEST_F(HistoryArchive, NumberedNamesEndAt127) {
  fs::create_directory("History Archives");
  WriteFile(kToday + ".his", "");
  for (int attempt = 2; attempt <= 127; ++attempt) WriteFile(kToday + "_" + std::to_string(attempt) + ".his", "");
  std::string path;
  EXPECT_FALSE(Archive(path));
  EXPECT_EQ(error_, LEDGERIO_MGR_ARCHIVE_MOVE_FAILED);
  EXPECT_TRUE(path.empty());
  EXPECT_TRUE(fs::exists(history_));
  ASSERT_FALSE(lines_.empty());
  EXPECT_NE(lines_.back().find("up to 127"), std::string::npos) << lines_.back();
}

// What becomes of a viewer that runs during an archive.
struct ViewerCase {
  const char* name;
  bool moveFails;     // the archive folder is a file, so nothing can go into it
  bool templateBroken;  // the fresh database cannot be made
  EVENTARC_ERR terminate;
  bool archived;
  LEDGERIO_MGR_ERR error;
  EVENTARC_ERR viewerError;
  std::vector<std::string> calls;
  bool historyMoved;
};

void PrintTo(const ViewerCase& c, std::ostream* out) { *out << c.name; }

const ViewerCase kViewerCases[] = {
    {"EndedAndStartedAgain", false, false, EVENTARC_ERR::Success, true, LEDGERIO_MGR_SUCCESS, EVENTARC_ERR::Success,
     {"IsRunning", "Terminate", "Start 9"}, true},
    {"StartedAgainAfterAFailedMove", true, false, EVENTARC_ERR::Success, false, LEDGERIO_MGR_ARCHIVE_MOVE_FAILED,
     EVENTARC_ERR::Success, {"IsRunning", "Terminate", "Start 9"}, false},
    {"NotStartedWithoutAFreshDatabase", false, true, EVENTARC_ERR::Success, false, LEDGERIO_MGR_ARCHIVE_CREATE_FAILED,
     EVENTARC_ERR::Success, {"IsRunning", "Terminate"}, true},
    {"ViewerThatDoesNotEndStopsTheArchive", false, false, EVENTARC_ERR::StopFailed, false, LEDGERIO_MGR_SUCCESS,
     EVENTARC_ERR::StopFailed, {"IsRunning", "Terminate"}, false},
};

class ArchiveWithViewer : public HistoryArchive, public ::testing::WithParamInterface<ViewerCase> {};

TEST_P(ArchiveWithViewer, ViewerIsStartedAgainUnlessThereIsNoDatabase) {
  const ViewerCase& c = GetParam();
  ScriptedViewer viewer;
  viewer.running = true;
  viewer.terminateResult = c.terminate;
  ScopedControl installed(viewer);
  if (c.moveFails) WriteFile("History Archives", "a file where the folder belongs");
  std::string path;
  // A template that is there but no database: the fresh copy cannot be made from it.
  if (c.templateBroken) WriteFile(kTemplate, "not a database");
  EXPECT_EQ(Archive(path), c.archived);
  EXPECT_EQ(error_, c.error);
  EXPECT_EQ(viewerError_, c.viewerError);
  EXPECT_EQ(viewer.calls, c.calls);
  EXPECT_EQ(fs::exists(kToday + ".his"), c.historyMoved);
}

INSTANTIATE_TEST_SUITE_P(Cases, ArchiveWithViewer, ::testing::ValuesIn(kViewerCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HistoryArchive, NothingBoundOrNoTemplateStopsBeforeTheViewer) {
  ScriptedViewer viewer;
  viewer.running = true;
  ScopedControl installed(viewer);
  fs::remove(kTemplate);
  std::string path;
  EXPECT_FALSE(Archive(path));
  EXPECT_EQ(error_, LEDGERIO_MGR_TEMPLATE_FAILED);
  ResetLedgerioForTesting();
  EXPECT_FALSE(Archive(path));
  EXPECT_EQ(error_, LEDGERIO_MGR_NOT_BOUND);
  EXPECT_TRUE(viewer.calls.empty());
  EXPECT_TRUE(fs::exists(history_));
}

TEST_F(HistoryArchive, ArchiveWaitsForTheManagerLock) {
  SetLedgerioLockWaitMsForTesting(50);
  std::string path;
  {
    LockHolder holder;
    EXPECT_FALSE(Archive(path));
  }
  EXPECT_EQ(error_, LEDGERIO_MGR_LOCK_TIMEOUT);
  EXPECT_TRUE(fs::exists(history_));
  EXPECT_FALSE(fs::exists(kToday + ".his"));
}

// The version of the history database against its template's.
struct VersionCase {
  const char* name;
  const char* currentSql;  // run on the current history database; null: no such file
  int32_t result;
};

void PrintTo(const VersionCase& c, std::ostream* out) { *out << c.name; }

const VersionCase kVersionCases[] = {
    {"Equal", "UPDATE [Globals] SET [Version] = 5", 1},
    {"Different", "UPDATE [Globals] SET [Version] = 6", 0},
    {"NoFile", nullptr, LEDGERIO_MGR_OPEN_FAILED},
    {"NoVersionRow", "DELETE FROM [Globals]", LEDGERIO_MGR_DATABASE_ERROR},
};

class HistoryVersion : public HistoryTest, public ::testing::WithParamInterface<VersionCase> {};

TEST_P(HistoryVersion, ComparesWithTheTemplate) {
  const VersionCase& c = GetParam();
  const std::string current = "Databases/CurrHist.his";
  if (c.currentSql) {
    MakeHistoryFile(current, 5);
    Execute(current, c.currentSql);
  }
  EXPECT_EQ(CompareHistTempAndHistFileVersion(0, 0, 0), c.result);
}

INSTANTIATE_TEST_SUITE_P(Cases, HistoryVersion, ::testing::ValuesIn(kVersionCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
