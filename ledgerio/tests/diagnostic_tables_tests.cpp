#include <gtest/gtest.h>

#include <prolarch/ledgerio/diagnostic_tables.h>

#include <string>
#include <vector>

#include "ledgerio_fixture.h"

namespace {

using prolarch::dao::Value;

SYSTEMTIME Time(uint16_t year, uint16_t month, uint16_t day, uint16_t hour, uint16_t minute, uint16_t second) {
  SYSTEMTIME time;
  time.wYear = year;
  time.wMonth = month;
  time.wDay = day;
  time.wHour = hour;
  time.wMinute = minute;
  time.wSecond = second;
  return time;
}

// A record in which every value tells where it came from.
QX7391_DIAGNOSTIC_INFO FullInfo() {
  QX7391_DIAGNOSTIC_INFO info{};
  info.networkId = 0;
  info.nodeId = 12;
  info.lastClearTime = Time(2021, 3, 4, 5, 6, 7);
  info.lastClearValid = 1;
  info.highestStackLevel = 0x10001;  // the Integer column keeps the low 16 bits
  info.returnStackErrors = 2;
  info.irqSchedulerErrors = 3;
  info.softwareReboots = 4;
  info.porReboots = 5;
  info.softwareRebootIdx = 6;
  info.porRebootIdx = 7;
  info.softwareClears = 8;
  info.softwareClearIdx = 9;
  info.commDownReboots = 10;
  info.commDownRebootIdx = 11;
  info.validPatternAllCountCpu = 12;
  info.validPatternNewCountCpu = 13;
  info.initCbeTime = Time(2022, 12, 31, 23, 59, 58);
  info.initCbeValid = 1;
  info.ccbeBufferErrors = 14;
  info.validPatternAllCountQb = 15;
  info.validPatternNewCountQb = 16;
  info.labelErrorAddress1 = 65535;
  info.labelErrorAddress2 = 0x8300;
  info.validPatternAllCountDia1 = 17;
  info.validPatternNewCountDia = 18;
  info.validPatternAllCountDia2 = 19;
  info.typeIdErrorAddress = 0xF7F0;
  info.downloadTimeouts = 20;
  for (int i = 0; i < 14; ++i) {
    info.overflow12Packet[i] = static_cast<uint8_t>(120 + i);
    info.overflow13Packet[i] = static_cast<uint8_t>(130 + i);
    for (int a = 0; a < 10; ++a) info.overflowPackets[a][i] = static_cast<uint8_t>(a * 14 + i);
  }
  info.overflow12Counter = 212;
  info.overflow13Counter = 213;
  for (int a = 0; a < 10; ++a) info.overflowCounters[a] = static_cast<uint8_t>(200 + a);
  for (int type = 0; type < 3; ++type) {
    for (int i = 0; i < 10; ++i) {
      info.rebootTimes[type].times[i] = Time(static_cast<uint16_t>(2001 + type), 1, static_cast<uint16_t>(i + 1), 0, 0, 0);
      info.rebootTimes[type].valid[i] = i % 2;
    }
  }
  for (int i = 0; i < 7; ++i) {
    info.softwareClearTimes[i] = Time(2010, 2, static_cast<uint16_t>(i + 1), 1, 2, 3);
    info.softwareClearValid[i] = 1;
    for (int p = 0; p < 5; ++p) info.softwareClearPatterns[i][p] = static_cast<uint8_t>(i * 10 + p);
  }
  info.zoneTypeIdError = {0x0F00, Time(2011, 1, 1, 0, 0, 0), 1};
  info.zoneCbeError = {0x0E00, Time(2012, 1, 1, 0, 0, 0), 0};
  for (int i = 0; i < 10; ++i) {
    info.moduleTypeIdErrors.addresses[i] = static_cast<uint16_t>(0x2000 + i);
    info.detectorCbeErrors.addresses[i] = static_cast<uint16_t>(0x1000 + i);
    info.moduleCbeErrors.addresses[i] = static_cast<uint16_t>(0x3000 + i);
  }
  info.validPatternCount = 2;
  info.validPatterns[0] = {3, 0, 0xCC, 0x0A, 0xFF, 7, 8};
  info.validPatterns[1] = {2, 1, 0x55, 0x00, 0x10, 9, 10};
  info.commFailCount = 13;
  for (int i = 0; i < 13; ++i) {
    info.commFails[i] = {i, 3, static_cast<uint8_t>(i + 1), 2, 3, 4, 5, 6, 7};
  }
  info.commErrCount = 2;
  info.commErrs[0] = {1, 0, 44};
  info.commErrs[1] = {3, 11, 45};
  info.assemblyErrCount = 1;
  info.assemblyErrs[0] = {4, 250, 251, 252, 253};
  return info;
}

class DiagnosticTables : public LedgerioTest {
protected:
  void SetUp() override {
    LedgerioTest::SetUp();
    path = FreshDatabase();
  }
  Value Column(const std::string& table, const std::string& column, const std::string& where = "1") const {
    return QueryValue(path, "SELECT [" + column + "] FROM [" + table + "] WHERE " + where);
  }
  std::string path;
};

TEST_F(DiagnosticTables, EveryTableTakesItsRowsFromTheRecord) {
  const QX7391_DIAGNOSTIC_INFO info = FullInfo();
  ASSERT_EQ(WriteDiagnosticInfoToDatabaseQX7391(&info, path.c_str()), LEDGERIO_MGR_SUCCESS);

  struct Count {
    const char* table;
    int64_t rows;
  };
  for (const Count& c : {Count{"QX7391DiagMain", 1}, Count{"QX7391DiagCbeErrs", 21}, Count{"QX7391DiagRebootTimes", 30},
                         Count{"QX7391DiagSoftwareClearTimes", 7}, Count{"QX7391DiagTypeIdErrs", 11},
                         Count{"QX7391DiagValidPatterns", 2}, Count{"QX7391DiagCommFailMessages", 13},
                         Count{"QX7391DiagCommErrs", 2}, Count{"QX7391DiagAssemblyErrs", 1},
                         Count{"QX7391DiagOverflow", 12}}) {
    EXPECT_EQ(RowCount(path, c.table, "[NetworkID] = 0 AND [NodeID] = 12"), c.rows) << c.table;
  }

  struct Expected {
    const char* table;
    const char* column;
    const char* where;
    Value value;
  };
  const std::vector<Expected> expected = {
      {"QX7391DiagMain", "DiagnosticAreaLastClear", "1", "2021-03-04 05:06:07"},
      {"QX7391DiagMain", "HighestStackLevel", "1", 1},
      {"QX7391DiagMain", "ValidPatternNewCountCpu", "1", 13},
      {"QX7391DiagMain", "InitCbeTime", "1", "2022-12-31 23:59:58"},
      {"QX7391DiagMain", "ValidPatternNewCountQb", "1", 16},
      {"QX7391DiagMain", "LabelErrorAddress1", "1", 65535},
      {"QX7391DiagMain", "LabelErrorAddress2", "1", 0x8300},
      {"QX7391DiagMain", "ValidPatternAllCountDia2", "1", 19},
      {"QX7391DiagMain", "TypeIdErrorAddress", "1", static_cast<int16_t>(0xF7F0)},
      {"QX7391DiagMain", "DownloadTimeoutCount", "1", 20},
      {"QX7391DiagCbeErrs", "AddressOfCbe", "[TypeOfDevice] = 1 AND [LoopID] = 10", 0x1009},
      {"QX7391DiagCbeErrs", "AddressOfCbe", "[TypeOfDevice] = 2 AND [LoopID] = 1", 0x3000},
      {"QX7391DiagCbeErrs", "AddressOfCbe", "[TypeOfDevice] = 3 AND [LoopID] = 0", 0x0E00},
      {"QX7391DiagCbeErrs", "Timestamp", "[TypeOfDevice] = 3 AND [LoopID] = 0", nullptr},
      {"QX7391DiagTypeIdErrs", "AddressOfStatus0", "[TypeOfDevice] = 2 AND [LoopID] = 4", 0x2003},
      {"QX7391DiagTypeIdErrs", "Timestamp", "[TypeOfDevice] = 3 AND [LoopID] = 0", "2011-01-01 00:00:00"},
      {"QX7391DiagRebootTimes", "Timestamp", "[TypeOfReboot] = 3 AND [ArrayIdx] = 2", "2003-01-02 00:00:00"},
      {"QX7391DiagRebootTimes", "Timestamp", "[TypeOfReboot] = 3 AND [ArrayIdx] = 3", nullptr},
      {"QX7391DiagSoftwareClearTimes", "ValidPattern5", "[ArrayIdx] = 7", 64},
      {"QX7391DiagSoftwareClearTimes", "Timestamp", "[ArrayIdx] = 7", "2010-02-07 01:02:03"},
      {"QX7391DiagValidPatterns", "ValidPatternAsciiHex", "[Assembly] = 3", "CCh"},
      {"QX7391DiagValidPatterns", "SavedValueAsciiHex1", "[Assembly] = 3", "Ah"},
      {"QX7391DiagValidPatterns", "SavedValueAsciiHex2", "[Assembly] = 3", "FFh"},
      {"QX7391DiagValidPatterns", "SavedValueAsciiHex1", "[Assembly] = 2", "0h"},
      {"QX7391DiagValidPatterns", "SavedCount2", "[Assembly] = 2 AND [Bank] = 1 AND [ValidPattern] = 85", 10},
      {"QX7391DiagCommFailMessages", "CommFailType", "[FailMessageIdx] = 12 AND [MessageDestination] = 3", 13},
      {"QX7391DiagCommFailMessages", "Checksum", "[FailMessageIdx] = 0", 7},
      {"QX7391DiagCommErrs", "Count", "[TypeOfCommErr] = 3 AND [Assembly] = 11", 45},
      {"QX7391DiagAssemblyErrs", "WatchdogUpdateCount", "[Assembly] = 4", 253},
      {"QX7391DiagOverflow", "Pkt1", "[Assembly] = 12", 120},
      {"QX7391DiagOverflow", "Counter", "[Assembly] = 13", 213},
      {"QX7391DiagOverflow", "Pkt14", "[Assembly] = 10", 9 * 14 + 13},
      {"QX7391DiagOverflow", "Counter", "[Assembly] = 1", 200},
  };
  for (const Expected& e : expected) {
    EXPECT_EQ(Column(e.table, e.column, e.where), e.value) << e.table << " " << e.column << " " << e.where;
  }
}

TEST_F(DiagnosticTables, WritingAgainReplacesRowsAndUnflaggedDatesKeepTheirOldValues) {
  QX7391_DIAGNOSTIC_INFO info = FullInfo();
  ASSERT_EQ(WriteDiagnosticInfoToDatabaseQX7391(&info, path.c_str()), LEDGERIO_MGR_SUCCESS);
  info.lastClearValid = 0;
  info.highestStackLevel = 77;
  info.validPatterns[0].pattern = 0x5B;  // the pattern is part of the key: a new row
  ASSERT_EQ(WriteDiagnosticInfoToDatabaseQX7391(&info, path.c_str()), LEDGERIO_MGR_SUCCESS);

  EXPECT_EQ(RowCount(path, "QX7391DiagMain"), 1);
  EXPECT_EQ(RowCount(path, "QX7391DiagCbeErrs"), 21);
  EXPECT_EQ(RowCount(path, "QX7391DiagRebootTimes"), 30);
  EXPECT_EQ(RowCount(path, "QX7391DiagTypeIdErrs"), 11);
  EXPECT_EQ(RowCount(path, "QX7391DiagOverflow"), 12);
  EXPECT_EQ(RowCount(path, "QX7391DiagValidPatterns"), 3);
  EXPECT_EQ(Column("QX7391DiagMain", "HighestStackLevel"), Value(77));
  EXPECT_EQ(Column("QX7391DiagMain", "DiagnosticAreaLastClear"), Value("2021-03-04 05:06:07"));
}

TEST_F(DiagnosticTables, ADateTheCalendarLacksIsStoredAsTheFixedStandIn) {
  QX7391_DIAGNOSTIC_INFO info = FullInfo();
  info.lastClearTime = Time(2021, 0, 4, 5, 6, 7);
  info.initCbeTime = Time(2021, 2, 30, 5, 6, 7);
  info.softwareClearTimes[0] = Time(2021, 257, 1, 0, 0, 0);  // not a month, whatever its low byte
  ASSERT_EQ(WriteDiagnosticInfoToDatabaseQX7391(&info, path.c_str()), LEDGERIO_MGR_SUCCESS);
  EXPECT_EQ(Column("QX7391DiagMain", "DiagnosticAreaLastClear"), Value("1911-01-01 01:11:11"));
  EXPECT_EQ(Column("QX7391DiagMain", "InitCbeTime"), Value("1911-01-01 01:11:11"));
  EXPECT_EQ(Column("QX7391DiagSoftwareClearTimes", "Timestamp", "[ArrayIdx] = 1"), Value("1911-01-01 01:11:11"));
}

TEST_F(DiagnosticTables, ListCountsAreHeldToTheirRoom) {
  QX7391_DIAGNOSTIC_INFO info = FullInfo();
  info.validPatternCount = 0;
  info.commErrCount = 0;
  ASSERT_EQ(WriteDiagnosticInfoToDatabaseQX7391(&info, path.c_str()), LEDGERIO_MGR_SUCCESS);
  EXPECT_EQ(RowCount(path, "QX7391DiagValidPatterns"), 0);
  EXPECT_EQ(RowCount(path, "QX7391DiagCommErrs"), 0);

  info.assemblyErrCount = 4;
  for (int i = 0; i < 3; ++i) info.assemblyErrs[i] = {i + 2, 1, 2, 3, 4};
  info.commFailCount = -1;
  lines_.clear();
  EXPECT_EQ(WriteDiagnosticInfoToDatabaseQX7391(&info, path.c_str()), LEDGERIO_MGR_DATABASE_ERROR);
  EXPECT_EQ(RowCount(path, "QX7391DiagAssemblyErrs"), 3);
  EXPECT_EQ(lines_, (std::vector<std::string>{"-1 entries for [QX7391DiagCommFailMessages] given, room for 13.",
                                              "4 entries for [QX7391DiagAssemblyErrs] given, room for 3."}));
}

TEST_F(DiagnosticTables, EveryTableOfAFileThatIsNoDatabaseFails) {
  const std::string notDatabase = PathOf("notes.mdb");
  WriteFile(notDatabase, std::string(4096, 'x'));
  const QX7391_DIAGNOSTIC_INFO info = FullInfo();
  EXPECT_EQ(WriteDiagnosticInfoToDatabaseQX7391(&info, notDatabase.c_str()), LEDGERIO_MGR_DATABASE_ERROR);
  EXPECT_EQ(lines_, std::vector<std::string>(10, "Database Error 3343."));
  EXPECT_EQ(WriteDiagnosticInfoToDatabaseQX7391(nullptr, path.c_str()), LEDGERIO_MGR_DATABASE_ERROR);
}

}  // namespace
