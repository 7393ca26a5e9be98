#include <gtest/gtest.h>

#include <prolarch/utility/file_paths.h>
#include <prolarch/utility/reg_util.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "debug_capture.h"
#include "temp_settings_store.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kWorkstationKey = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\CSX.exe";
constexpr const char* kToolsKey = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\QTS.exe";
constexpr const char* kSuiteKey = "SOFTWARE\\Meshlane\\MWS\\Paths";

// Runs in a current folder of its own ("work" in the test's folder), with the store beside it.
class FilePaths : public TempSettingsStore {
protected:
  void SetUp() override {
    TempSettingsStore::SetUp();
    previousFolder_ = fs::current_path();
    work_ = folder_ / "work";
    fs::create_directory(work_);
    fs::current_path(work_);
  }
  void TearDown() override {
    fs::current_path(previousFolder_);
    TempSettingsStore::TearDown();
  }

  static void Touch(const fs::path& file) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << "x";
  }
  static void SetFolder(const char* key, const char* value, const std::string& folder) {
    ASSERT_EQ(REG_UTIL::SetRegistryStringValue(key, value, folder.c_str(), static_cast<uint32_t>(folder.size() + 1)), 0);
  }

  fs::path previousFolder_;
  fs::path work_;
};

TEST_F(FilePaths, TemplateInTheCurrentFolderIsTakenWithoutReadingTheStore) {
  WriteStore("damaged");  // any read of the store would say so in the debug window
  for (const char* onDisk : {"RunTime.dat", "runtime.dat", "RUNTIME.DAT"}) {
    Touch(work_ / onDisk);
    DebugCapture capture;
    EXPECT_STREQ(FILE_PATHS().GetXldrAndLedgerioTemplateName(), onDisk);
    EXPECT_STREQ(FILE_PATHS().GetBrimlineXldrAndLedgerioTemplateName(), onDisk);
    EXPECT_TRUE(capture.lines.empty());
    fs::remove(work_ / onDisk);
  }
}

TEST_F(FilePaths, InstallFolderGivesOneSeparatorAndTheNameOnDisk) {
  const std::string install = (folder_ / "install").string();
  fs::create_directory(install);
  for (const std::string& value : {install, install + "/"}) {
    SetFolder(kWorkstationKey, "Path", value);
    // Not there: the canonical lower-case name, for the caller to test.
    EXPECT_EQ(std::string(FILE_PATHS().GetXldrAndLedgerioTemplateName()), install + "/runtime.dat") << value;
    Touch(install + "/RunTime.DAT");
    EXPECT_EQ(std::string(FILE_PATHS().GetXldrAndLedgerioTemplateName()), install + "/RunTime.DAT") << value;
    fs::remove(install + "/RunTime.DAT");
  }
}

TEST_F(FilePaths, UnreadableInstallFolderGivesTheBareName) {
  EXPECT_STREQ(FILE_PATHS().GetXldrAndLedgerioTemplateName(), "runtime.dat");
  EXPECT_STREQ(FILE_PATHS().GetLvqAdminDbName(), "admin.mdb");
  // A folder whose path would not fit the 260-byte result is not cut short.
  SetFolder(kWorkstationKey, "Path", "/" + std::string(250, 'p'));
  DebugCapture capture;
  EXPECT_STREQ(FILE_PATHS().GetXldrAndLedgerioTemplateName(), "runtime.dat");
  EXPECT_EQ(capture.lines.size(), 1u);
}

TEST_F(FilePaths, StandardAndSuiteGettersShareTheirBuffer) {
  SetFolder(kWorkstationKey, "Path", "/opt/csx");
  SetFolder(kSuiteKey, "Root", "/opt/mws/");
  const struct {
    char* (FILE_PATHS::*standard)();
    char* (FILE_PATHS::*suite)();
    const char* standardPath;
    const char* suitePath;
  } pairs[] = {
      {&FILE_PATHS::GetXldrAndLedgerioTemplateName, &FILE_PATHS::GetBrimlineXldrAndLedgerioTemplateName,
       "/opt/csx/runtime.dat", "/opt/mws/runtime.dat"},
      {&FILE_PATHS::GetLvqAdminDbName, &FILE_PATHS::GetBrimlineAdminDbName, "/opt/csx/admin.mdb", "/opt/mws/admin.mdb"},
      {&FILE_PATHS::GetLvqRunTimeDbName, &FILE_PATHS::GetBrimlineRunTimeDbName, "/opt/csx/runtime.mdb",
       "/opt/mws/runtime.mdb"},
  };
  FILE_PATHS paths;
  for (const auto& pair : pairs) {
    const char* first = (paths.*pair.standard)();
    EXPECT_STREQ(first, pair.standardPath);
    const char* second = (paths.*pair.suite)();
    EXPECT_EQ(first, second);
    EXPECT_STREQ(first, pair.suitePath);
  }
  EXPECT_STREQ(paths.GetLvqGraphicDbName(), "/opt/csx/graphic.mdb");
}

TEST_F(FilePaths, HistoryDatabasesUnderTheToolsFolder) {
  FILE_PATHS paths;
  EXPECT_STREQ(paths.GetHistoryDbTemplateName(), "Databases/histtmpl.dat");
  EXPECT_STREQ(paths.GetBrimlineHistoryDbName(), "history/history.mdb");

  SetFolder(kToolsKey, "Path", "/opt/qts/");
  SetFolder(kSuiteKey, "History Path", "/var/mws");
  const char* historyTemplate = paths.GetHistoryDbTemplateName();
  const char* history = paths.GetLvqHistoryDbName();
  EXPECT_NE(historyTemplate, history);  // both results can be held at once
  EXPECT_STREQ(historyTemplate, "/opt/qts/Databases/histtmpl.dat");
  EXPECT_STREQ(history, "/opt/qts/Databases/currhist.his");
  EXPECT_STREQ(paths.GetBrimlineHistoryDbName(), "/var/mws/history.mdb");
}

TEST_F(FilePaths, ToolsDatabasesOnlyWhenTheyExist) {
  char buffer[FILE_PATHS::PATH_TEXT_SIZE];
  FILE_PATHS paths;
  EXPECT_EQ(paths.GetToolsRunTimeDbName(buffer, false), nullptr);
  EXPECT_EQ(paths.GetToolsAdminDbName(buffer), nullptr);

  const std::string tools = (folder_ / "qts").string();
  SetFolder(kToolsKey, "Path", tools);
  EXPECT_EQ(paths.GetToolsRunTimeDbName(buffer, true), nullptr);
  EXPECT_EQ(paths.GetToolsAdminDbName(buffer), nullptr);

  Touch(tools + "/Databases/QTSRunTimeTpl.mdb");
  Touch(tools + "/Databases/QTSAdmin.mdb");
  EXPECT_EQ(paths.GetToolsRunTimeDbName(buffer, true), buffer);
  EXPECT_EQ(std::string(buffer), tools + "/Databases/QTSRunTimeTpl.mdb");
  EXPECT_EQ(paths.GetToolsRunTimeDbName(buffer, false), nullptr);
  EXPECT_EQ(paths.GetToolsAdminDbName(buffer), buffer);
  EXPECT_EQ(std::string(buffer), tools + "/Databases/QTSAdmin.mdb");

  Touch(work_ / "toolsruntime.mdb");
  EXPECT_EQ(paths.GetToolsRunTimeDbName(buffer, true), buffer);
  EXPECT_STREQ(buffer, "toolsruntime.mdb");
}

}  // namespace
