#include <gtest/gtest.h>

#include <prolarch/dao/refused_writes.h>
#include <prolarch/ledgerio/system_tables.h>

#include <cstring>

#include "ledgerio_fixture.h"

namespace {

using S = QX7391_SYSTEM_DATA;

// Every option byte: its column, and how it reads back (the Lib columns convert on reading).
struct Option {
  const char* column;
  uint8_t S::*field;
};

const Option kOptions[] = {
    {"PWRX Installed", &S::pwrxInstalled}, {"Alarm Verification Time", &S::alarmVerificationTime},
    {"Lib Det", &S::libDet}, {"Lib Mon", &S::libMon}, {"Lib Ctrl", &S::libCtrl},
    {"Drift Dilution", &S::driftDilution}, {"Pre Signal Delay", &S::preSignalDelay},
    {"Silence Inhibit Time", &S::silenceInhibitTime}, {"Cut Out Time", &S::cutOutTime},
    {"Zone Boundary", &S::zoneBoundary}, {"Software Control", &S::softwareControl},
    {"Battery Type", &S::batteryType}, {"Battery Capacity", &S::batteryCapacity},
    {"Battery Standby", &S::batteryStandby}, {"High Detector Zone", &S::highDetectorZone},
    {"Low Detector Zone", &S::lowDetectorZone}, {"DIALCOM Address", &S::dialcomAddress},
    {"Detector Verification Count", &S::detectorVerificationCount},
    {"Terminal Supervision", &S::terminalSupervision}, {"Printer Supervision", &S::printerSupervision},
    {"Status Line Enabled", &S::statusLineEnabled}, {"Key Lock", &S::keyLock},
    {"Local Panel Printer", &S::localPanelPrinter}, {"Print Control Point", &S::printControlPoint},
    {"NONA / NOA Reporting", &S::nonaNoaReporting}, {"Z8 Devices", &S::z8Devices},
    {"Screen Saver Enabled", &S::screenSaverEnabled}, {"Multi Line CRT Enabled", &S::multiLineCrtEnabled},
    {"Printer Trouble Inhibit", &S::printerTroubleInhibit}, {"Redirect Reports to CRT", &S::redirectReportsToCrt},
    {"NFPA 72A", &S::nfpa72A}, {"NFPA 72B", &S::nfpa72B}, {"NFPA 72C", &S::nfpa72C}, {"NFPA 72D", &S::nfpa72D},
    {"NFPA 71", &S::nfpa71}, {"NFPA RCV", &S::nfpaRcv}, {"Event Reminder", &S::eventReminder},
    {"Device Blink", &S::deviceBlink}, {"TXB Ch A Low / High", &S::txbChALowHigh},
    {"TXB Ch B Low / High", &S::txbChBLowHigh}, {"Dual Port", &S::dualPort},
    {"TXB Supports Dual Port", &S::txbSupportsDualPort}, {"QB 5512 installed", &S::qb5512Installed},
    {"JCI QB-NET installed", &S::jciQbNetInstalled}, {"Printer Error Continue", &S::printerErrorContinue},
    {"Bi-Direction Copy Enabled", &S::biDirectionCopyEnabled},
    {"Security Module Reporting", &S::securityModuleReporting}, {"Drift Compensation", &S::driftCompensation},
    {"Pager", &S::pager}, {"Modem", &S::modem}, {"RMX Enabled", &S::rmxEnabled},
    {"Rapid Polling Enabled", &S::rapidPollingEnabled}, {"Pre-Alarm", &S::preAlarm},
    {"ANX Supervisory", &S::anxSupervisory}, {"QX7391 Database", &S::qx7391Database},
    {"DaylightSaving", &S::daylightSaving}, {"AsrLockout", &S::asrLockout}, {"AsrLanFail", &S::asrLanFail},
    {"InternationalAlarm", &S::internationalAlarm},
    {"ImprovedDiagnosticsPresent", &S::improvedDiagnosticsPresent},
    {"SignalSilenceInhibitMode", &S::signalSilenceInhibitMode},
};

bool IsYesNo(const std::string& path, const char* column) {
  auto db = prolarch::dao::Database::Open(path);
  for (const auto& field : db.Fields("QX7391 System Data"))
    if (field.name == column) return field.declaredType == "YESNO";
  return false;
}

// Node 7 of site 3: loops 1 (Style 4), 2 (Style 6) and 5 (style 5, stored as Style 6),
// annunciators 1 and 32, and every option byte a value of its own.
S SampleSystem() {
  S s;
  s.networkId = 3;
  s.node = 7;
  s.loopStyle[1] = 4;
  s.loopStyle[2] = 6;
  s.loopStyle[5] = 5;
  s.detectorMode[1] = 1;
  s.moduleMode[2] = 7;
  s.annunciatorInstalled[1] = 1;
  s.annunciatorInstalled[32] = 1;
  s.annunciatorInstalled[3] = 2;  // only 1 counts as installed
  std::strcpy(s.jobName, "A JOB NAME OF FORTY CHARACTERS, EXACTLY.");
  uint8_t value = 1;
  for (const Option& option : kOptions) s.*option.field = value++;
  s.databaseIdentifier[0] = 2;
  s.databaseIdentifier[1] = 1;
  return s;
}

class SystemTables : public LedgerioTest {
protected:
  void SetUp() override {
    LedgerioTest::SetUp();
    path = FreshDatabase();
  }
  std::string path;
};

TEST_F(SystemTables, EveryColumnGoesAndComesBackWithTheReadersConversions) {
  const S written = SampleSystem();
  ASSERT_EQ(WriteSystemInfoToDatabase(written, path.c_str()), LEDGERIO_MGR_SUCCESS);
  EXPECT_EQ(QueryValue(path, "SELECT [Database Identifier] FROM [QX7391 System Data]").AsInt64(), 258);
  EXPECT_EQ(QueryValue(path, "SELECT [NetworkID] FROM [QX7391 System Data]").AsInt64(), 3);

  S read;
  read.networkId = 9;
  read.loopStyle[7] = 6;
  read.annunciatorInstalled[4] = 1;  // entries without a row keep what they held
  ASSERT_EQ(ReadSystemInfoFromDatabase(7, read, path.c_str()), LEDGERIO_MGR_SUCCESS);
  EXPECT_EQ(read.networkId, 0);
  EXPECT_EQ(read.node, 7);
  EXPECT_STREQ(read.jobName, written.jobName);
  EXPECT_EQ(std::vector<int32_t>(read.loopStyle, read.loopStyle + 11),
            (std::vector<int32_t>{0, 4, 6, 0, 0, 6, 0, 0, 0, 0, 0}));
  EXPECT_EQ(read.detectorMode[1], 1);
  EXPECT_EQ(read.moduleMode[2], 1);
  EXPECT_EQ(read.annunciatorInstalled[1], 1);
  EXPECT_EQ(read.annunciatorInstalled[32], 1);
  EXPECT_EQ(read.annunciatorInstalled[3], 0);
  EXPECT_EQ(read.annunciatorInstalled[4], 1);
  EXPECT_EQ(std::vector<int>(read.databaseIdentifier, read.databaseIdentifier + 4), (std::vector<int>{2, 1, 0, 0}));
  for (const Option& option : kOptions) {
    const uint8_t stored = written.*option.field;
    uint8_t expected = stored;
    if (IsYesNo(path, option.column)) expected = 1;
    if (std::string(option.column) == "Lib Det") expected = stored - 1;
    if (std::string(option.column) == "Lib Mon" || std::string(option.column) == "Lib Ctrl") expected = stored + 98;
    EXPECT_EQ(read.*option.field, expected) << option.column;
  }
  EXPECT_TRUE(lines_.empty());
}

struct LibCase {
  const char* column;
  int stored;
  int read;
};

TEST_F(SystemTables, TheLibraryColumnsReadInThePanelsNumbering) {
  const LibCase cases[] = {{"Lib Det", 0, 255}, {"Lib Det", 5, 4},   {"Lib Mon", 0, 255},
                           {"Lib Mon", 1, 99},  {"Lib Mon", 200, 42}, {"Lib Ctrl", 0, 255}, {"Lib Ctrl", 3, 101}};
  Execute(path, "INSERT INTO [QX7391 System Data] ([NetworkID], [Node ID]) VALUES (0, 7)");
  for (const LibCase& c : cases) {
    Execute(path, "UPDATE [QX7391 System Data] SET [" + std::string(c.column) + "] = ?", {c.stored});
    S read;
    ASSERT_EQ(ReadSystemInfoFromDatabase(7, read, path.c_str()), LEDGERIO_MGR_SUCCESS);
    const uint8_t value = std::string(c.column) == "Lib Det" ? read.libDet
                          : std::string(c.column) == "Lib Mon" ? read.libMon : read.libCtrl;
    EXPECT_EQ(value, c.read) << c.column << " " << c.stored;
  }
}

TEST_F(SystemTables, WritingAgainReplacesLoopsAndAnnunciatorsButKeepsTheirLabels) {
  S system = SampleSystem();
  ASSERT_EQ(WriteSystemInfoToDatabase(system, path.c_str()), LEDGERIO_MGR_SUCCESS);
  Execute(path, "UPDATE [QX7391 Annunciators] SET [Label] = 'KEPT' WHERE [Annunciator ID] = 1");
  EXPECT_EQ(QueryValue(path, "SELECT [Label] FROM [QX7391 Annunciators] WHERE [Annunciator ID] = 32").AsText(), " ");
  system.loopStyle[1] = 0;
  system.loopStyle[2] = 4;
  system.annunciatorInstalled[32] = 0;
  ASSERT_EQ(WriteSystemInfoToDatabase(system, path.c_str()), LEDGERIO_MGR_SUCCESS);
  EXPECT_EQ(RowCount(path, "QX7391 Loop Data"), 2);
  EXPECT_EQ(QueryValue(path, "SELECT [Style4/6] FROM [QX7391 Loop Data] WHERE [Loop ID] = 2").AsInt64(), -1);
  EXPECT_EQ(RowCount(path, "QX7391 Annunciators"), 1);
  EXPECT_EQ(QueryValue(path, "SELECT [Label] FROM [QX7391 Annunciators]").AsText(), "KEPT");
  EXPECT_EQ(RowCount(path, "QX7391 System Data"), 1);
}

TEST_F(SystemTables, TheWriterTouchesOnlyItsOwnSite) {
  S system = SampleSystem();
  ASSERT_EQ(WriteSystemInfoToDatabase(system, path.c_str()), LEDGERIO_MGR_SUCCESS);
  system.networkId = 4;
  system.loopStyle[1] = 0;
  system.annunciatorInstalled[1] = 0;
  ASSERT_EQ(WriteSystemInfoToDatabase(system, path.c_str()), LEDGERIO_MGR_SUCCESS);
  EXPECT_EQ(RowCount(path, "QX7391 Loop Data", "[NetworkID] = 3"), 3);
  EXPECT_EQ(RowCount(path, "QX7391 Annunciators", "[NetworkID] = 3"), 2);
  EXPECT_EQ(RowCount(path, "QX7391 System Data"), 2);
}

TEST_F(SystemTables, TheSingleRecordVariantUsesTheKindItNames) {
  ASSERT_EQ(BindDatabaseToLedgerioMgr(path.c_str(), DATABASE_TYPE_UPLOAD_DOWNLOAD), LEDGERIO_MGR_BOUND_EXISTING);
  EXPECT_EQ(WriteSystemInfoToDatabase(SampleSystem(), false), LEDGERIO_MGR_SUCCESS);
  EXPECT_EQ(RowCount(path, "QX7391 System Data"), 1);
}

// A stage that fails is undone whole, and the stages after it still run.
TEST_F(SystemTables, AFailedLoopStageLeavesTheOldLoopsAndTheOtherStagesRun) {
  S before = SampleSystem();
  ASSERT_EQ(WriteSystemInfoToDatabase(before, path.c_str()), LEDGERIO_MGR_SUCCESS);
  prolarch::dao::test::RefuseRows(path, "QX7391 Loop Data", "[Loop ID] = 5");
  S after = before;
  after.loopStyle[1] = 6;
  after.loopStyle[2] = 0;
  after.annunciatorInstalled[2] = 1;
  std::strcpy(after.jobName, "NEW JOB");
  EXPECT_EQ(WriteSystemInfoToDatabase(after, path.c_str()), LEDGERIO_MGR_DATABASE_ERROR);
  ASSERT_EQ(lines_.size(), 1u);
  EXPECT_EQ(lines_[0].rfind("Database Error ", 0), 0u);
  EXPECT_EQ(RowCount(path, "QX7391 Loop Data"), 3);
  EXPECT_EQ(QueryValue(path, "SELECT [Style4/6] FROM [QX7391 Loop Data] WHERE [Loop ID] = 1").AsInt64(), -1);
  EXPECT_EQ(RowCount(path, "QX7391 Annunciators"), 3);
  EXPECT_EQ(QueryValue(path, "SELECT [Job Name] FROM [QX7391 System Data]").AsText(), "NEW JOB");
}

TEST_F(SystemTables, AFailedReadingStageEndsOnlyItself) {
  ASSERT_EQ(WriteSystemInfoToDatabase(SampleSystem(), path.c_str()), LEDGERIO_MGR_SUCCESS);
  Execute(path, "DROP TABLE [QX7391 Loop Data]");
  S read;
  EXPECT_EQ(ReadSystemInfoFromDatabase(7, read, path.c_str()), LEDGERIO_MGR_DATABASE_ERROR);
  EXPECT_EQ(lines_, std::vector<std::string>{"Database Error 3078."});
  EXPECT_EQ(read.annunciatorInstalled[32], 1);
  EXPECT_STREQ(read.jobName, SampleSystem().jobName);
}

TEST_F(SystemTables, ANodeWithoutASystemRowReadsSevenWithItsLoopsAndAnnunciators) {
  ASSERT_EQ(WriteSystemInfoToDatabase(SampleSystem(), path.c_str()), LEDGERIO_MGR_SUCCESS);
  Execute(path, "DELETE FROM [QX7391 System Data]");
  S read;
  std::strcpy(read.jobName, "kept");
  EXPECT_EQ(ReadSystemInfoFromDatabase(7, read, path.c_str()), LEDGERIO_MGR_ROW_MISSING);
  EXPECT_EQ(read.loopStyle[1], 4);
  EXPECT_EQ(read.annunciatorInstalled[1], 1);
  EXPECT_STREQ(read.jobName, "kept");
}

TEST_F(SystemTables, RowsOutOfRangeAreSkippedAndSitesAreNotMixed) {
  ASSERT_EQ(WriteSystemInfoToDatabase(SampleSystem(), path.c_str()), LEDGERIO_MGR_SUCCESS);
  Execute(path, "INSERT INTO [QX7391 Loop Data] ([NetworkID], [Node ID], [Loop ID]) VALUES (3, 7, 11), (3, 7, 0)");
  Execute(path, "INSERT INTO [QX7391 Annunciators] ([NetworkID], [Node ID], [Annunciator ID]) VALUES (3, 7, 33)");
  Execute(path, "INSERT INTO [QX7391 System Data] ([NetworkID], [Node ID], [Job Name]) VALUES (4, 7, 'OTHER')");
  S read;
  std::strcpy(read.jobName, "kept");
  EXPECT_EQ(ReadSystemInfoFromDatabase(7, read, path.c_str()), LEDGERIO_MGR_DATABASE_ERROR);
  EXPECT_EQ(lines_, (std::vector<std::string>{
                        "Loop 11 of node N7 is out of range; its row is skipped.",
                        "Loop 0 of node N7 is out of range; its row is skipped.",
                        "Annunciator 33 of node N7 is out of range; its row is skipped.",
                        "Rows of node N7 in [QX7391 System Data] belong to more than one site; none are read."}));
  EXPECT_EQ(read.loopStyle[1], 4);
  EXPECT_STREQ(read.jobName, "kept");
}

TEST_F(SystemTables, TheTimeSyncFlagIsStampedWithTheDateAndTimeOfTheWrite) {
  std::tm at{};
  at.tm_year = 2025 - 1900;
  at.tm_mon = 2;
  at.tm_mday = 3;
  at.tm_hour = 14;
  at.tm_min = 5;
  at.tm_sec = 9;
  SetLedgerioLocalTimeForTesting(&at);
  Execute(path, "INSERT INTO [QX7391 System Data] ([NetworkID], [Node ID], [Job Name]) VALUES (6, 7, 'JOB')");
  ASSERT_EQ(WriteMiscXldrInfoToDatabase(7, 255, path.c_str()), LEDGERIO_MGR_SUCCESS);
  ASSERT_EQ(WriteMiscXldrInfoToDatabase(8, 0, path.c_str()), LEDGERIO_MGR_SUCCESS);
  EXPECT_EQ(RowCount(path, "QX7391 System Data"), 2);
  EXPECT_EQ(QueryValue(path, "SELECT [Date Stamp] FROM [QX7391 System Data] WHERE [Node ID] = 7").AsText(),
            "2025-03-03 00:00:00");
  EXPECT_EQ(QueryValue(path, "SELECT [Time Stamp] FROM [QX7391 System Data] WHERE [Node ID] = 7").AsText(),
            "1899-12-30 14:05:09");
  EXPECT_EQ(QueryValue(path, "SELECT [Job Name] FROM [QX7391 System Data] WHERE [Node ID] = 7").AsText(), "JOB");
  EXPECT_EQ(QueryValue(path, "SELECT [NetworkID] FROM [QX7391 System Data] WHERE [Node ID] = 8").AsInt64(), 0);

  uint8_t timeSync = 0;
  EXPECT_EQ(ReadMiscXldrInfoFromDatabase(7, timeSync, path.c_str()), LEDGERIO_MGR_SUCCESS);
  EXPECT_EQ(timeSync, 255);
  EXPECT_EQ(ReadMiscXldrInfoFromDatabase(8, timeSync, path.c_str()), LEDGERIO_MGR_SUCCESS);
  EXPECT_EQ(timeSync, 0);
  timeSync = 42;
  EXPECT_EQ(ReadMiscXldrInfoFromDatabase(9, timeSync, path.c_str()), LEDGERIO_MGR_ROW_MISSING);
  EXPECT_EQ(timeSync, 42);
}

}  // namespace
