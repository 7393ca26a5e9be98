#include <gtest/gtest.h>

#include <prolarch/ledgerio/catalogues.h>
#include <prolarch/ledgerio/device_tables.h>
#include <prolarch/ledgerio/ledgerio_mgr.h>
#include <prolarch/utility/reg_util.h>

#include "ledgerio_fixture.h"

namespace {

struct BindCase {
  const char* name;
  const char* path;  // in the test's folder; null for a null path, "" for an empty one
  bool exists;
  int32_t type;
  uint8_t appType;
  bool panelTemplate;    // "runtime.dat" in the current folder
  bool historyTemplate;  // "Databases/HistTmpl.dat" below it
  LEDGERIO_MGR_ERR expected;
  const char* madeFrom;  // the template the new file copies, or null when none is made
};

void PrintTo(const BindCase& c, std::ostream* out) { *out << c.name; }

const BindCase kBindCases[] = {
    {"NullPath", nullptr, false, 3, 0, true, false, LEDGERIO_MGR_NO_PATH, nullptr},
    {"EmptyPath", "", false, 3, 0, true, false, LEDGERIO_MGR_NO_PATH, nullptr},
    {"TypeZero", "a.mdb", true, 0, 0, true, false, LEDGERIO_MGR_TYPE_OUT_OF_RANGE, nullptr},
    {"TypeSix", "a.mdb", true, 6, 0, true, false, LEDGERIO_MGR_TYPE_OUT_OF_RANGE, nullptr},
    {"ExistingAdmin", "a.mdb", true, 1, 0, true, false, LEDGERIO_MGR_BOUND_EXISTING, nullptr},
    {"ExistingRunTime", "a.mdb", true, 2, 0, true, false, LEDGERIO_MGR_BOUND_EXISTING, nullptr},
    {"ExistingUpload", "a.mdb", true, 3, 0, false, false, LEDGERIO_MGR_BOUND_EXISTING, nullptr},
    {"ExistingHistory", "a.mdb", true, 4, 1, false, false, LEDGERIO_MGR_BOUND_EXISTING, nullptr},
    {"ExistingLabels", "a.mdb", true, 5, 0, false, false, LEDGERIO_MGR_BOUND_EXISTING, nullptr},
    {"MissingRunTime", "new.mdb", false, 2, 0, true, false, LEDGERIO_MGR_BOUND_CREATED, "runtime.dat"},
    {"MissingUpload", "new.mdb", false, 3, 0, true, false, LEDGERIO_MGR_BOUND_CREATED, "runtime.dat"},
    {"MissingUploadNoTemplate", "new.mdb", false, 3, 0, false, false, LEDGERIO_MGR_TEMPLATE_FAILED, nullptr},
    {"MissingAdmin", "new.mdb", false, 1, 0, true, false, LEDGERIO_MGR_FILE_NOT_CREATED, nullptr},
    {"MissingLabels", "new.mdb", false, 5, 0, true, false, LEDGERIO_MGR_FILE_NOT_CREATED, nullptr},
    {"MissingHistory", "new.his", false, 4, 0, false, true, LEDGERIO_MGR_BOUND_CREATED, "Databases/HistTmpl.dat"},
    {"MissingHistoryNoTemplate", "new.his", false, 4, 0, false, false, LEDGERIO_MGR_TEMPLATE_FAILED, nullptr},
    {"MissingHistoryOfTheSuite", "new.his", false, 4, 1, false, true, LEDGERIO_MGR_FILE_NOT_CREATED, nullptr},
};

class Bind : public LedgerioTest, public ::testing::WithParamInterface<BindCase> {};

TEST_P(Bind, GivesItsResultAndMakesOnlyTheFileItShould) {
  const BindCase& c = GetParam();
  if (!c.panelTemplate) fs::remove(folder_ / "runtime.dat");
  if (c.historyTemplate) {
    fs::create_directory(folder_ / "Databases");
    MakeDatabase(PathOf("Databases/HistTmpl.dat"), "history template");
  }
  if (c.exists) WriteFile(PathOf(c.path), "existing");
  SetAppType(c.appType);
  const auto before = FolderNames();

  const std::string path = c.path && *c.path ? PathOf(c.path) : "";
  EXPECT_EQ(BindDatabaseToLedgerioMgr(c.path ? path.c_str() : nullptr, static_cast<DATABASE_TYPE>(c.type)), c.expected);

  auto expectedNames = before;
  if (c.madeFrom) {
    expectedNames.push_back(c.path);
    std::sort(expectedNames.begin(), expectedNames.end());
    EXPECT_EQ(SchemaOf(PathOf(c.path)), SchemaOf(PathOf(c.madeFrom)));
  }
  if (c.exists) {
    EXPECT_EQ(FileBytes(PathOf(c.path)), "existing");
  }
  EXPECT_EQ(FolderNames(), expectedNames);  // no temporary file stays behind
}

INSTANTIATE_TEST_SUITE_P(Cases, Bind, ::testing::ValuesIn(kBindCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LedgerioTest, ATemplateThatCannotBeCopiedLeavesNoFileBehind) {
  WriteFile(PathOf("runtime.dat"), std::string(4096, 'x'));  // not a database
  const auto before = FolderNames();
  EXPECT_EQ(BindDatabaseToLedgerioMgr(PathOf("new.mdb").c_str(), DATABASE_TYPE_UPLOAD_DOWNLOAD),
            LEDGERIO_MGR_TEMPLATE_FAILED);
  EXPECT_EQ(FolderNames(), before);
  EXPECT_EQ(lines_.size(), 1u);
}

// The kind-3 database as the single-record writer sees it.
int64_t DevicesIn(const std::string& path) { return LedgerioTest::QueryValue(path, "SELECT count(*) FROM [QX7391 Device Data]").AsInt64(); }

QX7391_DEVICE_DATA SomeDetector() {
  QX7391_DEVICE_DATA device;
  device.node = 7;
  device.addr1 = 1;
  device.addr2 = 1;
  device.pointType = DEVICE_DETECTOR;
  return device;
}

TEST_F(LedgerioTest, AFailedBindKeepsWhatWasBoundBefore) {
  const std::string bound = FreshDatabase("bound.mdb");
  ASSERT_EQ(BindDatabaseToLedgerioMgr(bound.c_str(), DATABASE_TYPE_UPLOAD_DOWNLOAD), LEDGERIO_MGR_BOUND_EXISTING);
  fs::remove(folder_ / "runtime.dat");
  EXPECT_EQ(BindDatabaseToLedgerioMgr(PathOf("other.mdb").c_str(), DATABASE_TYPE_UPLOAD_DOWNLOAD),
            LEDGERIO_MGR_TEMPLATE_FAILED);
  EXPECT_EQ(BindDatabaseToLedgerioMgr(PathOf("x.mdb").c_str(), static_cast<DATABASE_TYPE>(6)),
            LEDGERIO_MGR_TYPE_OUT_OF_RANGE);

  EXPECT_EQ(WriteDeviceToDatabase(SomeDetector(), false), LEDGERIO_MGR_SUCCESS);
  EXPECT_EQ(DevicesIn(bound), 1);
  EXPECT_FALSE(fs::exists(folder_ / "other.mdb"));
}

TEST_F(LedgerioTest, BindingAgainReplacesTheKindsPath) {
  const std::string first = FreshDatabase("first.mdb");
  const std::string second = FreshDatabase("second.mdb");
  ASSERT_EQ(BindDatabaseToLedgerioMgr(first.c_str(), DATABASE_TYPE_UPLOAD_DOWNLOAD), LEDGERIO_MGR_BOUND_EXISTING);
  ASSERT_EQ(BindDatabaseToLedgerioMgr(second.c_str(), DATABASE_TYPE_UPLOAD_DOWNLOAD), LEDGERIO_MGR_BOUND_EXISTING);
  EXPECT_EQ(WriteDeviceToDatabase(SomeDetector(), false), LEDGERIO_MGR_SUCCESS);
  EXPECT_EQ(DevicesIn(first), 0);
  EXPECT_EQ(DevicesIn(second), 1);
}

// Two install folders, each with a template of its own: the workstation's and the suite's.
class Templates : public LedgerioTest {
protected:
  void SetUp() override {
    LedgerioTest::SetUp();
    fs::remove(folder_ / "runtime.dat");
    for (const char* name : {"workstation", "suite"}) {
      fs::create_directory(folder_ / name);
      MakeDatabase(PathOf(std::string(name) + "/RunTime.dat"), std::string("template of the ") + name);
    }
    SetFolder("SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\CSX.exe", "Path", PathOf("workstation"));
    SetFolder("SOFTWARE\\Meshlane\\MWS\\Paths", "Root", PathOf("suite"));
  }
  static void SetFolder(const char* key, const char* value, const std::string& folder) {
    ASSERT_EQ(REG_UTIL::SetRegistryStringValue(key, value, folder.c_str(), static_cast<uint32_t>(folder.size() + 1)), 0);
  }
};

TEST_F(Templates, TheAppTypeChoosesTheTemplateOfNewDatabases) {
  for (const auto& [appType, type, made] : {std::tuple{0, DATABASE_TYPE_UPLOAD_DOWNLOAD, "workstation"},
                                            std::tuple{0, DATABASE_TYPE_RUN_TIME, "workstation"},
                                            std::tuple{1, DATABASE_TYPE_UPLOAD_DOWNLOAD, "suite"},
                                            std::tuple{1, DATABASE_TYPE_RUN_TIME, "suite"}}) {
    SetAppType(static_cast<uint8_t>(appType));
    const std::string path = PathOf("new" + std::to_string(appType) + std::to_string(type) + ".mdb");
    EXPECT_EQ(BindDatabaseToLedgerioMgr(path.c_str(), type), LEDGERIO_MGR_BOUND_CREATED);
    EXPECT_EQ(SchemaOf(path), std::string("table:template of the ") + made) << appType << " " << type;
  }
}

}  // namespace
