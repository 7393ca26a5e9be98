#include <gtest/gtest.h>

#include <prolarch/ledgerio/site_lookups.h>

#include <functional>
#include <string>
#include <vector>

#include "network_databases.h"

namespace {

class SiteLookup : public NetworkDatabasesTest {
protected:
  void SetUp() override {
    NetworkDatabasesTest::SetUp();
    // This site table keeps its addresses in a column of no declared type, and another program
    // stored one of them as bytes: the search does not take it for the same text.
    Execute(admin, "DROP TABLE [Network]");
    Execute(admin, "CREATE TABLE [Network] ([NetworkID] INTEGER, [IpAddress], [Name] VARCHAR(50))");
    Execute(admin, "INSERT INTO [Network] VALUES (1, '10.0.0.1', 'North'), (2, '10.0.0.2', 'Say \"Hi\"')");
    Execute(admin, "INSERT INTO [Network] VALUES (3, CAST('10.9.9.9' AS BLOB), 'East')");
  }
};

struct FindCase {
  const char* what;
  std::function<LEDGERIO_MGR_ERR(int32_t*)> find;
  int32_t found;
};

TEST_F(SiteLookup, FindsASiteByItsNumberAddressOrName) {
  ASSERT_EQ(RowCount(admin, "Network", "[IpAddress] = '10.9.9.9'"), 0);
  const FindCase cases[] = {
      {"listed id", [](int32_t* f) { return FindSiteIdInAdminNetworkTable(2, f); }, 1},
      {"unlisted id", [](int32_t* f) { return FindSiteIdInAdminNetworkTable(4, f); }, 0},
      {"listed name", [](int32_t* f) { return FindSiteNameInAdminNetworkTable("North", f); }, 1},
      {"name in other case", [](int32_t* f) { return FindSiteNameInAdminNetworkTable("NORTH", f); }, 1},
      {"unlisted name", [](int32_t* f) { return FindSiteNameInAdminNetworkTable("South", f); }, 0},
      {"name with quotes", [](int32_t* f) { return FindSiteNameInAdminNetworkTable("Say \"Hi\"", f); }, 1},
      {"criteria in a name", [](int32_t* f) { return FindSiteNameInAdminNetworkTable("x\" OR \"1\"=\"1", f); }, 0},
      {"listed address", [](int32_t* f) { return FindSiteIpAddressInAdminNetworkTable("10.0.0.2", f); }, 1},
      {"address only byte for byte", [](int32_t* f) { return FindSiteIpAddressInAdminNetworkTable("10.9.9.9", f); }, 1},
      {"unlisted address", [](int32_t* f) { return FindSiteIpAddressInAdminNetworkTable("10.0.0.3", f); }, 0},
      {"address prefix", [](int32_t* f) { return FindSiteIpAddressInAdminNetworkTable("10.9.9", f); }, 0},
  };
  for (const FindCase& c : cases) {
    int32_t found = 77;
    EXPECT_EQ(c.find(&found), LEDGERIO_MGR_SUCCESS) << c.what;
    EXPECT_EQ(found, c.found) << c.what;
  }
  EXPECT_TRUE(lines_.empty());
}

TEST_F(SiteLookup, AnEmptyTableFindsNothing) {
  Execute(admin, "DELETE FROM [Network]");
  int32_t found = 77;
  EXPECT_EQ(FindSiteIpAddressInAdminNetworkTable("10.0.0.1", &found), LEDGERIO_MGR_SUCCESS);
  EXPECT_EQ(found, 0);
}

struct FailureCase {
  const char* name;
  std::function<LEDGERIO_MGR_ERR(int32_t*)> find;
  const char* errorLine;  // with the number 3078 of a missing table
};

TEST_F(SiteLookup, FailuresLeaveFoundAloneAndNameTheFinder) {
  const FailureCase cases[] = {
      {"FindSiteIdInAdminNetworkTable", [](int32_t* f) { return FindSiteIdInAdminNetworkTable(4, f); },
       "Error in FindSiteIdInAdminNetworkTable, DBERR: 3078, SiteId: 4"},
      {"FindSiteIpAddressInAdminNetworkTable",
       [](int32_t* f) { return FindSiteIpAddressInAdminNetworkTable("10.0.0.1", f); },
       "Error in FindSiteIpAddressInAdminNetworkTable, DBERR: 3078, IpAddress: 10.0.0.1"},
      {"FindSiteNameInAdminNetworkTable", [](int32_t* f) { return FindSiteNameInAdminNetworkTable("North", f); },
       "Error in FindSiteNameInAdminNetworkTable, DBERR: 3078, SiteName: North"},
  };
  SetLedgerioLockWaitMsForTesting(20);
  for (const FailureCase& c : cases) {
    int32_t found = 77;
    lines_.clear();
    {
      LockHolder other;
      EXPECT_EQ(c.find(&found), LEDGERIO_MGR_LOCK_TIMEOUT) << c.name;
    }
    EXPECT_EQ(lines_, std::vector<std::string>{std::string("Mutex error in ") + c.name + "."});
    lines_.clear();
    {
      WritingConnection other(admin);
      EXPECT_EQ(c.find(&found), LEDGERIO_MGR_TABLE_LOCKED) << c.name;
    }
    ASSERT_EQ(lines_.size(), 1u) << c.name;
    EXPECT_EQ(lines_[0].rfind(std::string("Error in ") + c.name + ", DBERR: 326", 0), 0u) << lines_[0];
    EXPECT_EQ(found, 77) << c.name;
  }
  Execute(admin, "DROP TABLE [Network]");
  for (const FailureCase& c : cases) {
    int32_t found = 77;
    lines_.clear();
    EXPECT_EQ(c.find(&found), LEDGERIO_MGR_DATABASE_ERROR) << c.name;
    EXPECT_EQ(lines_, (std::vector<std::string>{c.errorLine, "Database Error 3078."}));
    EXPECT_EQ(found, 77) << c.name;
  }
}

}  // namespace
