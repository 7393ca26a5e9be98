#include <gtest/gtest.h>

#include <prolarch/ledgerio/device_tables.h>

#include <cstring>
#include <string>
#include <vector>

#include "ledgerio_fixture.h"

namespace {

// A module's status as a panel reports it, every stored field with a value of its own.
QX7391_EVENT Event() {
  QX7391_EVENT e;
  e.systemNumber = 4;
  e.node = 7;
  e.addr1 = 2;
  e.addr2 = 5;
  e.pointType = DEVICE_MODULE;
  e.typeId = 17;
  e.firstEventCode = -3;
  e.secondEventCode = 300;
  std::strcpy(e.label, "EAST STAIR MODULE");
  e.troubleIndex = 12;
  e.zone = 44;  // not stored
  e.forwardActivated = 1;
  e.sensitivity = 3;
  e.verificationOrSilence = 7;  // any byte that is not 0 is true
  e.dayNightOrWalktest = 0;
  e.tracking = 1;
  e.disabled = 1;
  return e;
}

const char* const kStatus =
    "SELECT [Primary Event] || ',' || [Secondary Event] || ',' || [Type ID] || ',' || [Trouble Type] || ',' || "
    "[Device Label] || ',' || [Sensitivity] || ',' || [Disabled Device or Offhook] || ',' || [Forward Activated] "
    "|| ',' || [Verification or Silence] || ',' || [Day/Night Setting or Walktest] || ',' || [Tracking] "
    "FROM [QX7391 Device Data] WHERE [NetworkID] = 4 AND [Node ID] = 7 AND [Loop ID] = 2 AND [Device ID] = 5 "
    "AND [Type] = 2";
const char* const kEventStatus = "-3,300,17,12,EAST STAIR MODULE,3,-1,-1,-1,0,-1";

const char* const kKept =
    "SELECT [CBE] || ',' || [CCBE] || ',' || [Annunciator Panel Map] || ',' || [Annunciator Point Map] || ',' || "
    "[Verification Count] || ',' || [Alarm Level] || ',' || [Clear Air Level] || ',' || [ReadRequestNumber] "
    "FROM [QX7391 Device Data] WHERE [Type] = 2";

struct UpsertCase {
  const char* name;
  bool runTime;
  bool rowStored;   // the module's row is in the database before the event
  const char* kept; // the columns the event leaves alone, after it
};

void PrintTo(const UpsertCase& c, std::ostream* out) { *out << c.name; }

const UpsertCase kUpsertCases[] = {
    {"StoredRowOfTheRunTimeDatabase", true, true, "(L1M3),OR(Z9),5,6,7,8,9,10"},
    {"StoredRowOfTheUploadDatabase", false, true, "(L1M3),OR(Z9),5,6,7,8,9,10"},
    {"MissingRowTakesTheDefaults", false, false, "(),(),0,0,0,0,0,0"},
};

class DeviceEvents : public LedgerioTest, public ::testing::WithParamInterface<UpsertCase> {
protected:
  void SetUp() override {
    LedgerioTest::SetUp();
    runTime_ = FreshDatabase("runtime.mdb");
    upload_ = FreshDatabase("upload.mdb");
    ASSERT_EQ(BindDatabaseToLedgerioMgr(runTime_.c_str(), DATABASE_TYPE_RUN_TIME), LEDGERIO_MGR_BOUND_EXISTING);
    ASSERT_EQ(BindDatabaseToLedgerioMgr(upload_.c_str(), DATABASE_TYPE_UPLOAD_DOWNLOAD), LEDGERIO_MGR_BOUND_EXISTING);
  }
  std::string runTime_;
  std::string upload_;
};

TEST_P(DeviceEvents, UpsertStatusColumnsOfTheBoundKindAndLeaveTheRestAlone) {
  const UpsertCase& c = GetParam();
  const std::string& target = c.runTime ? runTime_ : upload_;
  const std::string& other = c.runTime ? upload_ : runTime_;
  if (c.rowStored) {
    Execute(target, "INSERT INTO [QX7391 Device Data] ([NetworkID], [Node ID], [Loop ID], [Device ID], [Type], "
                    "[Primary Event], [Trouble Type], [Device Label], [Tracking], [CBE], [CCBE], "
                    "[Annunciator Panel Map], [Annunciator Point Map], [Verification Count], [Alarm Level], "
                    "[Clear Air Level], [ReadRequestNumber]) "
                    "VALUES (4, 7, 2, 5, 2, 1, 2, 'OLD', 0, '(L1M3)', 'OR(Z9)', 5, 6, 7, 8, 9, 10)");
  }
  // A point of the same address in another site, node or kind is not touched.
  Execute(target, "INSERT INTO [QX7391 Device Data] ([NetworkID], [Node ID], [Loop ID], [Device ID], [Type], "
                  "[Device Label]) VALUES (0, 7, 2, 5, 2, 'SITE 0'), (4, 8, 2, 5, 2, 'NODE 8'), "
                  "(4, 7, 2, 5, 1, 'DETECTOR')");

  EXPECT_EQ(WriteDeviceToDatabase(Event(), c.runTime), LEDGERIO_MGR_SUCCESS);

  EXPECT_EQ(QueryValue(target, kStatus).AsText(), kEventStatus);
  EXPECT_EQ(QueryValue(target, std::string(kKept) + " AND [NetworkID] = 4 AND [Node ID] = 7").AsText(), c.kept);
  EXPECT_EQ(RowCount(target, "QX7391 Device Data"), 4);
  EXPECT_EQ(RowCount(target, "QX7391 Device Data", "[Device Label] IN ('SITE 0', 'NODE 8', 'DETECTOR')"), 3);
  EXPECT_EQ(RowCount(other, "QX7391 Device Data"), 0);
  EXPECT_TRUE(lines_.empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, DeviceEvents, ::testing::ValuesIn(kUpsertCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct FailureCase {
  const char* name;
  void (*arrange)(QX7391_EVENT& event);
  bool lockBusy;
  bool bound;
  LEDGERIO_MGR_ERR result;
  std::vector<std::string> lines;
};

void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.name; }

const FailureCase kFailureCases[] = {
    {"LockBusy", nullptr, true, true, LEDGERIO_MGR_LOCK_TIMEOUT, {}},
    {"NothingBound", nullptr, false, false, LEDGERIO_MGR_NOT_BOUND, {}},
    {"LabelLongerThanItsColumn", [](QX7391_EVENT& e) { std::strcpy(e.label, "A LABEL OF 21 LETTERS"); }, false, true,
     LEDGERIO_MGR_DATABASE_ERROR, {"Database Error 3163."}},
};

class DeviceEventFailure : public LedgerioTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(DeviceEventFailure, GivesItsCodeAndStoresNothing) {
  const FailureCase& c = GetParam();
  SetLedgerioLockWaitMsForTesting(20);
  const std::string path = FreshDatabase();
  if (c.bound) {
    ASSERT_EQ(BindDatabaseToLedgerioMgr(path.c_str(), DATABASE_TYPE_RUN_TIME), LEDGERIO_MGR_BOUND_EXISTING);
  }
  const std::string bytes = FileBytes(path);
  QX7391_EVENT event = Event();
  if (c.arrange) c.arrange(event);
  LEDGERIO_MGR_ERR result;
  if (c.lockBusy) {
    LockHolder other;
    result = WriteDeviceToDatabase(event, true);
  } else {
    result = WriteDeviceToDatabase(event, true);
  }
  EXPECT_EQ(result, c.result);
  EXPECT_EQ(lines_, c.lines);
  EXPECT_EQ(RowCount(path, "QX7391 Device Data"), 0);
  if (c.lockBusy) {
    EXPECT_EQ(FileBytes(path), bytes);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, DeviceEventFailure, ::testing::ValuesIn(kFailureCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
