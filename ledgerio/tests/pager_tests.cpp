#include <gtest/gtest.h>

#include <prolarch/ledgerio/pager.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "ledgerio_fixture.h"

namespace {

// The pager tables of an administration database, with texts wider than the records' fields.
const char* const kPagerSchema = R"(
  CREATE TABLE [PagerCarrier] ([CarrierName] VARCHAR(60), [CarrierPhoneNum] VARCHAR(60), [BaudRate] INTEGER,
    [ComPort] SMALLINT, [DataBits] SMALLINT, [StopBits] SMALLINT, [MaxCharPerBlock] SMALLINT, [Parity] SMALLINT,
    [DialRetryLimit] SMALLINT);
  CREATE TABLE [UserAccount] ([LoginName] VARCHAR(40) PRIMARY KEY, [CarrierName] VARCHAR(60), [PagerID] VARCHAR(60),
    [DefaultMessage] TEXT, [PageTimeStart] VARCHAR(40), [PageTimeEnd] VARCHAR(40), [CustomAdditionalLabel] YESNO,
    [CustomAddress] YESNO, [CustomDate] YESNO, [CustomEvent] YESNO, [CustomLabel] YESNO, [CustomTime] YESNO,
    [CustomType] YESNO);
  CREATE TABLE [UserPageNode] ([LoginName] VARCHAR(40), [NodeID] SMALLINT, [CritProcessLife] YESNO DEFAULT 0,
    [CritProcessProp] YESNO DEFAULT 0, [FireAlarm] YESNO DEFAULT 0, [FireDevZoneDisable] YESNO DEFAULT 0,
    [FireTrouble] YESNO DEFAULT 0, [MedEmergency] YESNO DEFAULT 0, [NonFireActive] YESNO DEFAULT 0,
    [NonFireActiveNoAck] YESNO DEFAULT 0, [NonFireDevDisable] YESNO DEFAULT 0, [NonFireTrouble] YESNO DEFAULT 0,
    [PreAlarm] YESNO DEFAULT 0, [SecurityAlarmLife] YESNO DEFAULT 0, [SecurityAlarmProp] YESNO DEFAULT 0,
    [SecurityTrouble] YESNO DEFAULT 0, [SupvEquipment] YESNO DEFAULT 0, [SupvGuardTour] YESNO DEFAULT 0);
)";

const char* const kQuotedLogin = R"(o"neil" OR "1"="1)";

class Pager : public LedgerioTest {
protected:
  void SetUp() override {
    LedgerioTest::SetUp();
    admin_ = PathOf("admin.mdb");
    prolarch::dao::Database::Create(admin_).ExecuteScript(kPagerSchema);
    ASSERT_EQ(BindDatabaseToLedgerioMgr(admin_.c_str(), DATABASE_TYPE_ADMIN), LEDGERIO_MGR_BOUND_EXISTING);
  }

  void AddUser(const char* login, const prolarch::dao::Value& carrier, const prolarch::dao::Value& message) {
    Execute(admin_,
            "INSERT INTO [UserAccount] VALUES (?, ?, 'PAGER ' || ?, ?, '07:00', '19:00', -1, 0, -1, 0, -1, 0, -1)",
            {login, carrier, login, message});
  }

  std::string admin_;
};

TEST_F(Pager, CarriersFillAtMost200RecordsWithTextsCutToTheirFields) {
  auto db = prolarch::dao::Database::Open(admin_);
  prolarch::dao::Transaction rows(db);
  db.Execute("INSERT INTO [PagerCarrier] VALUES (?, '555-0100', 9600, 2, 8, 1, 80, 0, 3)",
             {std::string(50, 'C')});
  for (int i = 2; i <= 250; ++i)
    db.Execute("INSERT INTO [PagerCarrier] VALUES ('CARRIER ' || ?, NULL, ?, 1, 7, 2, 20, 1, 5)", {i, 1200 * i});
  rows.Commit();
  db.Close();

  std::vector<PAGER_CARRIER> records(250);
  std::vector<PAGER_CARRIER*> pointers;
  for (PAGER_CARRIER& r : records) pointers.push_back(&r);
  int16_t count = -1;
  EXPECT_EQ(ReadPagerCarriers(count, pointers.data()), LEDGERIO_MGR_SUCCESS);
  EXPECT_EQ(count, 200);
  const PAGER_CARRIER& first = records[0];
  EXPECT_EQ(std::string(first.carrierName), std::string(35, 'C'));
  EXPECT_EQ(std::string(first.carrierPhoneNum), "555-0100");
  EXPECT_EQ(first.baudRate, 9600);
  EXPECT_EQ(first.comPort, 2);
  EXPECT_EQ(first.dataBits, 8);
  EXPECT_EQ(first.stopBits, 1);
  EXPECT_EQ(first.maxCharPerBlock, 80);
  EXPECT_EQ(first.parity, 0);
  EXPECT_EQ(first.dialRetryLimit, 3);
  EXPECT_EQ(std::string(records[199].carrierName), "CARRIER 200");
  EXPECT_EQ(records[199].baudRate, 240000);
  EXPECT_EQ(std::string(records[199].carrierPhoneNum), "") << "a Null text reads as empty";
  EXPECT_EQ(std::string(records[200].carrierName), "") << "the 201st record is not touched";
}

TEST_F(Pager, OnlyUsersWithACarrierAreRead) {
  AddUser("ann", "PAGENET", std::string(300, 'M'));
  AddUser("bob", "", "hello");
  AddUser("cal", nullptr, "hello");
  AddUser("dee", " ", "hello");
  AddUser(kQuotedLogin, "SKYTEL", nullptr);

  PAGER_USER users[5];
  PAGER_USER* pointers[] = {&users[0], &users[1], &users[2], &users[3], &users[4]};
  int16_t count = -1;
  EXPECT_EQ(ReadPagerUsers(count, pointers), LEDGERIO_MGR_SUCCESS);
  ASSERT_EQ(count, 2);
  const PAGER_USER& ann = users[0];
  EXPECT_EQ(std::string(ann.loginName), "ann");
  EXPECT_EQ(std::string(ann.carrierName), "PAGENET");
  EXPECT_EQ(std::string(ann.pagerId), "PAGER ann");
  EXPECT_EQ(std::string(ann.defaultMessage), std::string(250, 'M'));
  EXPECT_EQ(std::string(ann.pageTimeStart), "07:00");
  EXPECT_EQ(std::string(ann.pageTimeEnd), "19:00");
  EXPECT_EQ(std::vector<int>({ann.customAdditionalLabel, ann.customAddress, ann.customDate, ann.customEvent,
                              ann.customLabel, ann.customTime, ann.customType}),
            std::vector<int>({1, 0, 1, 0, 1, 0, 1}));
  EXPECT_EQ(std::string(users[1].loginName), std::string(kQuotedLogin).substr(0, 17));
  EXPECT_EQ(std::string(users[1].defaultMessage), "");
}

TEST_F(Pager, UniqueUserByItsLoginNameAsGiven) {
  AddUser(kQuotedLogin, "SKYTEL", "call me");
  AddUser("bob", "", "hello");
  auto user = std::make_unique<PAGER_USER>();
  EXPECT_EQ(ReadUniquePagerUser(kQuotedLogin, user.get()), LEDGERIO_MGR_SUCCESS);
  EXPECT_EQ(std::string(user->carrierName), "SKYTEL");
  EXPECT_EQ(std::string(user->defaultMessage), "call me");

  for (const char* missing : {"bob", "nobody", static_cast<const char*>(nullptr)}) {
    EXPECT_EQ(ReadUniquePagerUser(missing, user.get()), LEDGERIO_MGR_ROW_MISSING);
    EXPECT_EQ(std::string(user->carrierName), "SKYTEL") << "the record stays as it was";
  }
}

TEST_F(Pager, PageNodesOfTheUserAtMost240) {
  auto db = prolarch::dao::Database::Open(admin_);
  prolarch::dao::Transaction rows(db);
  db.Execute("INSERT INTO [UserPageNode] VALUES ('ann', -2, -1, 0, -1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, -1)");
  for (int node = 1; node <= 249; ++node)
    db.Execute("INSERT INTO [UserPageNode] ([LoginName], [NodeID], [FireAlarm]) VALUES ('ann', ?, 0)", {node});
  db.Execute("INSERT INTO [UserPageNode] ([LoginName], [NodeID], [FireAlarm]) VALUES ('bob', 7, -1)");
  rows.Commit();
  db.Close();

  auto user = std::make_unique<PAGER_USER>();
  std::strcpy(user->loginName, "ann");
  int16_t count = -1;
  EXPECT_EQ(ReadUserPageNodes(count, user.get()), LEDGERIO_MGR_SUCCESS);
  EXPECT_EQ(count, 240);
  const PAGER_PAGE_NODE& first = user->pageNodes[0];
  EXPECT_EQ(first.nodeId, -2);
  EXPECT_EQ(std::vector<int>({first.critProcessLife, first.critProcessProp, first.fireAlarm, first.supvEquipment,
                              first.supvGuardTour}),
            std::vector<int>({1, 0, 1, 0, 1}));
  EXPECT_EQ(user->pageNodes[239].nodeId, 239);

  std::strcpy(user->loginName, "eve");
  EXPECT_EQ(ReadUserPageNodes(count, user.get()), LEDGERIO_MGR_SUCCESS);
  EXPECT_EQ(count, 0);
}

}  // namespace
