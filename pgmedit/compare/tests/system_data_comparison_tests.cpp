#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <prolarch/dao/error.h>
#include <prolarch/dao/recordset.h>
#include <prolarch/dao/plain_sqlite.h>

#include "compare/system_data_comparison.h"
#include "node_fixture.h"

namespace {

using prolarch::dao::Database;
using prolarch::dao::DaoError;
using prolarch::dao::Value;
using Row = std::array<std::string, 3>;

// A work file as the comparison makes it: the template with node A as node 1 (site 4) and node B
// as node 2 (site 7), all settings at the template's defaults.
class SystemDataComparisonTest : public ::testing::Test {
protected:
  void SetUp() override {
    work_.Close();
    node_fixture::MakeEmptyDatabase(folder_.Path("compare.TMP"));
    work_ = Database::Open(folder_.Path("compare.TMP"));
    work_.Execute("INSERT INTO [QX7391 System Data] ([NetworkID], [Node ID]) VALUES (4, 1), (7, 2)");
  }
  void Set(int16_t node, const std::string& column, const Value& value) {
    work_.Execute("UPDATE [QX7391 System Data] SET [" + column + "] = ? WHERE [Node ID] = ?", {value, node});
  }
  std::vector<Row> TempNodes() {
    std::vector<Row> rows;
    prolarch::dao::Recordset table = work_.OpenRecordset("SELECT * FROM [Temp_Nodes] ORDER BY rowid");
    for (; !table.Eof(); table.MoveNext())
      rows.push_back({table.Field("Difference").AsTextOr("?"), table.Field("A").AsTextOr("?"),
                      table.Field("B").AsTextOr("?")});
    return rows;
  }
  std::vector<std::string> Labels() {
    std::vector<std::string> labels;
    for (const Row& row : TempNodes()) labels.push_back(row[0]);
    return labels;
  }

  node_fixture::TemporaryFolder folder_;
  Database work_ = Database::Create(folder_.Path("unused.mdb"));
};

TEST_F(SystemDataComparisonTest, EqualNodesLeaveAnEmptyTableOfTheThreeTextColumns) {
  pgmedit::CompareSystemData(work_, 0);
  EXPECT_TRUE(TempNodes().empty());
  const auto fields = work_.Fields("Temp_Nodes");
  ASSERT_EQ(fields.size(), 3u);
  EXPECT_EQ(fields[0].name + " " + fields[0].declaredType, "Difference VARCHAR(30)");
  EXPECT_EQ(fields[1].name + " " + fields[1].declaredType, "A VARCHAR(12)");
  EXPECT_EQ(fields[2].name + " " + fields[2].declaredType, "B VARCHAR(12)");
}

TEST_F(SystemDataComparisonTest, EachKindOfSettingIsWrittenWithItsValueTexts) {
  struct Case {
    const char* column;
    Value a, b;
    std::vector<Row> rows;
  };
  const std::vector<Case> cases{
      {"NFPA 72A", -1, 0, {{"NFPA 72A", "Yes", "No"}}},
      {"Device Blink", -1, 0, {{"Device Blink", "No", "Yes"}}},
      {"TXB Ch A Low / High", 0, -1, {{"TXB Ch A", "Low", "High"}}},
      {"Silence Inhibit Time", 30, 0, {{"Silence Inhibit Time", " 30", " 0"}}},
      {"Cut Out Time", 4, 5, {{"Cut Out Time", " 32", " 40"}}},
      {"Zone Boundary", 150, 200, {{"Boundary", " 150", " 200"}}},
      {"Battery Type", 2, 1, {{"Battery Type", "NiCad", "Lead"}}},
      {"Battery Standby", 1, 3, {{"Battery Standby", "24", "60"}}},
      {"Battery Standby", 0, 2, {{"Battery Standby", "4", "48"}}},
      {"SignalSilenceInhibitMode", 0, 1, {{"Signal Silence Inhibit Mode", "USA", "Canada"}}},
      {"DaylightSaving", 0, -1, {{"Dayight Savings Time", "No", "Yes"}}},
      {"AsrLanFail", 0, -1, {{"ASR Lockout During Lan Failure", "No", "Yes"}}},
      {"Zone Boundary", nullptr, 100, {}},  // a Null is never a difference
      {"Lib Det", 3, nullptr, {}},
      {"Date Stamp", "2026-05-03 00:00:00", "2026-05-04 00:00:00",
       {{"Date Stamp", "2026-05-03", "2026-05-04"}, {"Time Stamp", "", ""}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.column);
    SetUp();
    Set(1, c.column, c.a);
    Set(2, c.column, c.b);
    pgmedit::CompareSystemData(work_, 0);
    EXPECT_EQ(TempNodes(), c.rows);
  }
}

TEST_F(SystemDataComparisonTest, TheStampsComeAsAPairWhenEitherDiffers) {
  for (int16_t node : {1, 2}) Set(node, "Time Stamp", "1899-12-30 14:05:09");
  Set(1, "Date Stamp", "2026-05-03 00:00:00");
  Set(2, "Date Stamp", "2026-05-04 00:00:00");
  Set(1, "NFPA 71", -1);  // before the stamps
  Set(1, "DaylightSaving", 0);  // after them
  pgmedit::CompareSystemData(work_, 0);
  EXPECT_EQ(TempNodes(), (std::vector<Row>{{"NFPA 71", "Yes", "No"},
                                           {"Date Stamp", "2026-05-03", "2026-05-04"},
                                           {"Time Stamp", "14:05:09", "14:05:09"},
                                           {"Dayight Savings Time", "No", "Yes"}}));

  SetUp();
  for (int16_t node : {1, 2}) Set(node, "Date Stamp", "2026-05-03 00:00:00");
  Set(1, "Time Stamp", "1899-12-30 08:00:00");
  Set(2, "Time Stamp", "1899-12-30 23:59:59");
  pgmedit::CompareSystemData(work_, 0);
  EXPECT_EQ(TempNodes(), (std::vector<Row>{{"Date Stamp", "2026-05-03", "2026-05-03"},
                                           {"Time Stamp", "08:00:00", "23:59:59"}}));
}

TEST_F(SystemDataComparisonTest, TheVersionOfDatabaseALeavesOutTheSettingsItLacks) {
  const std::vector<std::string> always{"NFPA 72A", "Lib Det"};
  const std::vector<std::string> from282{"ANX Supervisory", "Detector Verification Count", "Time Synchronization"};
  const std::vector<std::string> from30{"TXB Supports Dual Port", "QB 5512 Installed", "Dayight Savings Time",
                                        "ASR Lockout", "ASR Lockout During Lan Failure", "International Alarm",
                                        "HighRateBatteryCharge", "Signal Silence Inhibit Mode"};
  const auto differ = [&] {
    for (const char* column : {"NFPA 72A", "TXB Supports Dual Port", "QB 5512 installed", "ANX Supervisory", "TimeSync",
                               "DaylightSaving", "AsrLockout", "AsrLanFail", "InternationalAlarm",
                               "HighRateBatteryCharge"}) {
      work_.Execute("UPDATE [QX7391 System Data] SET [" + std::string(column) + "] = CASE WHEN [Node ID] = 1 THEN -1 ELSE 0 END");
    }
    for (const char* column : {"Detector Verification Count", "Lib Det", "SignalSilenceInhibitMode"})
      Set(1, column, 1);
  };
  struct Case {
    double version;
    std::vector<std::vector<std::string>> groups;
  };
  for (const Case& c : std::vector<Case>{{0, {always, from282, from30}},
                                         {3.0, {always, from282, from30}},
                                         {2.82, {always, from282}},
                                         {2.77, {always}}}) {
    SCOPED_TRACE(c.version);
    SetUp();
    differ();
    pgmedit::CompareSystemData(work_, c.version);
    std::vector<std::string> labels = Labels();
    std::vector<std::string> expected;
    for (const auto& group : c.groups) expected.insert(expected.end(), group.begin(), group.end());
    std::sort(labels.begin(), labels.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(labels, expected);
  }
}

TEST_F(SystemDataComparisonTest, AWorkFileWithTheOlderColumnComparesItUnderTheSameLabel) {
  prolarch::dao::test::RunPlainSql(folder_.Path("compare.TMP"),
                                   "ALTER TABLE [QX7391 System Data] RENAME COLUMN [DaylightSaving] TO [Daylight Savings Time];"
                                   "ALTER TABLE [QX7391 System Data] DROP COLUMN [InternationalAlarm]");
  Set(1, "Daylight Savings Time", 0);
  Set(1, "HighRateBatteryCharge", -1);
  pgmedit::CompareSystemData(work_, 0);
  // A setting without any column is passed over and the next one compared.
  EXPECT_EQ(TempNodes(), (std::vector<Row>{{"Dayight Savings Time", "No", "Yes"},
                                           {"HighRateBatteryCharge", "Yes", "No"}}));
}

TEST_F(SystemDataComparisonTest, AFailureBeforeTheLastGroupIsPassedOn) {
  Set(1, "NFPA 72A", -1);
  prolarch::dao::test::RunPlainSql(folder_.Path("compare.TMP"), "ALTER TABLE [QX7391 System Data] DROP COLUMN [RMX Enabled]");
  try {
    pgmedit::CompareSystemData(work_, 0);
    FAIL() << "no error";
  } catch (const DaoError& error) {
    EXPECT_EQ(error.Number(), prolarch::dao::jet::kItemNotFound);
  }
  EXPECT_EQ(Labels(), std::vector<std::string>{"NFPA 72A"});  // the rows before stay

  // A node without its row, and a table left from before.
  for (const char* setUp : {"DELETE FROM [QX7391 System Data] WHERE [Node ID] = 2",
                            "CREATE TABLE [Temp_Nodes] ([Difference] VARCHAR(30))"}) {
    SCOPED_TRACE(setUp);
    SetUp();
    work_.Execute(setUp);
    EXPECT_THROW(pgmedit::CompareSystemData(work_, 0), DaoError);
  }
}

TEST(YesNO, NonZeroIsTrueAndNullIsNo) {
  for (const auto& [value, text] : std::vector<std::pair<Value, std::string>>{
           {-1, "Yes"}, {1, "Yes"}, {255, "Yes"}, {0, "No"}, {nullptr, "No"}})
    EXPECT_EQ(pgmedit::YesNO(value), text);
}

}  // namespace
