#include <gtest/gtest.h>

#include <prolarch/dao/database.h>
#include <prolarch/ledgerio/ledgerio_mgr.h>
#include <prolarch/ledgerio/testing.h>
#include <prolarch/qx7391/device_table.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;
using Table = QX7391_DEVICE_TABLE;

namespace {

// A copy of the template bound as the run-time database; the table is released afterwards.
class DeviceTable : public ::testing::Test {
protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "device-table-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    path_ = (folder_ / "runtime.mdb").string();
    fs::copy_file(fs::path(PROLARCH_TEMPLATE_DIR) / "runtime.dat", path_);
    ResetLedgerioForTesting();
  }
  void TearDown() override {
    Table::DeleteTable();
    ResetLedgerioForTesting();
    fs::remove_all(folder_);
  }
  void Bind() { ASSERT_EQ(BindDatabaseToLedgerioMgr(path_.c_str(), DATABASE_TYPE_RUN_TIME), LEDGERIO_MGR_BOUND_EXISTING); }
  void Execute(const std::string& sql) { prolarch::dao::Database::Open(path_).Execute(sql); }

  fs::path folder_;
  std::string path_;
};

TEST_F(DeviceTable, IsReadFromTheCataloguesOfTheRunTimeDatabase) {
  Bind();
  Execute("UPDATE [QX7391PointTroubleType] SET [Trouble Description] = 'POINT 3' WHERE [Trouble ID] = 3");
  Execute("UPDATE [QX7391DeviceType] SET [Displayable] = -1, [Description] = 'SMOKE' WHERE [Type ID] = 1");
  Execute("UPDATE [QX7391DeviceType] SET [Displayable] = 0 WHERE [Type ID] = 2");
  ASSERT_TRUE(Table::InitializeTable());
  EXPECT_EQ(Table::numberOfTypeIds, Table::DEVICE_TYPES);
  for (int32_t id = 0; id < Table::DEVICE_TYPES; ++id) EXPECT_EQ(Table::GetDeviceInformation(id)->typeId, id);
  EXPECT_STREQ(Table::GetDeviceInformation(1)->description, "SMOKE");
  EXPECT_TRUE(Table::IsDisplayPoint(1));
  EXPECT_FALSE(Table::IsDisplayPoint(2));
  EXPECT_STREQ(Table::GetTroubleString(3), "POINT 3");
  EXPECT_GT(Table::numberOfSystemTroubleStrings, 253);
  EXPECT_GT(Table::numberOfANXTroubleStrings, 19);
}

TEST_F(DeviceTable, EveryIndexOutsideWhatWasReadGivesTheFallbackEntry) {
  Bind();
  Execute("DELETE FROM [QX7391DeviceType] WHERE [Type ID] BETWEEN 50 AND 118");
  ASSERT_TRUE(Table::InitializeTable());
  ASSERT_EQ(Table::numberOfTypeIds, Table::DEVICE_TYPES - 69);
  QX7391_DEVICE* const fallback = Table::deviceTypeTable[119];
  for (int32_t id : {-1, -200, 53, 121, 200, 255}) {
    EXPECT_EQ(Table::GetDeviceInformation(id), fallback) << id;
    EXPECT_TRUE(Table::IsDisplayPoint(id)) << id;
  }
  EXPECT_EQ(Table::GetDeviceInformation(52), Table::deviceTypeTable[52]);  // the count itself is its own entry

  const std::string point24 = Table::troubleStrings[24];
  const std::string system253 = Table::systemTroubleStrings[253];
  const std::string anx19 = Table::anxTroubleString[19];
  for (int32_t index : {-1, 26, 27, 1000}) EXPECT_EQ(Table::GetTroubleString(index), point24) << index;
  for (int32_t index : {-1, 255, 300}) EXPECT_EQ(Table::GetSystemTroubleString(index), system253) << index;
  for (int32_t index : {-1, 21, 40}) EXPECT_EQ(Table::GetANXTroubleString(index), anx19) << index;
}

TEST_F(DeviceTable, IsSafeBeforeItIsReadAndAfterAFailedRead) {
  for (int pass = 0; pass < 2; ++pass) {
    const QX7391_DEVICE* type = Table::GetDeviceInformation(5);
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->disabled, 1);
    EXPECT_EQ(type->cbeAllowed, 0);
    EXPECT_STREQ(Table::GetTroubleString(3), "");
    EXPECT_STREQ(Table::GetSystemTroubleString(3), "");
    EXPECT_STREQ(Table::GetANXTroubleString(3), "");
    EXPECT_FALSE(Table::InitializeTable());  // nothing is bound as the run-time database
    EXPECT_EQ(Table::numberOfTypeIds, 0);
  }
}

TEST_F(DeviceTable, ReadingAgainReleasesWhatWasReadBefore) {
  Bind();
  ASSERT_TRUE(Table::InitializeTable());
  Execute("UPDATE [QX7391DeviceType] SET [Description] = 'CHANGED' WHERE [Type ID] = 4");
  ASSERT_TRUE(Table::InitializeTable());  // the leak checker sees the first table's memory freed
  EXPECT_STREQ(Table::GetDeviceInformation(4)->description, "CHANGED");
  Table::DeleteTable();
  Table::DeleteTable();
  EXPECT_EQ(Table::deviceTypeTable[4], nullptr);
}

TEST(DeviceTableTroubleCodes, AFewCodesShareTheTextOfAnother) {
  const std::pair<int, int> cases[] = {{16, 0},    {17, 0},    {18, 0},   {19, 2},   {21, 1},   {35, 8},
                                       {202, 200}, {211, 206}, {217, 79}, {244, 79}, {218, 80}, {245, 80},
                                       {0, 0},     {20, 20},   {22, 22},  {255, 255}};
  for (const auto& [code, index] : cases)
    EXPECT_EQ(Table::GetConvertedTroubleIndex(static_cast<uint8_t>(code)), index) << code;
}

}  // namespace
