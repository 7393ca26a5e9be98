#pragma once
#include <prolarch/current_event.h>
#include <prolarch/ledgerio/history.h>

#include <cstdio>
#include <string>

#include "ledgerio_fixture.h"

// The history tables that the library writes and reads, standing for the history template of
// the network software, which this system does not ship.
inline const char* const kHistorySchema = R"(
  CREATE TABLE [Events] ([NetworkID] INTEGER, [Node ID] SMALLINT, [Loop ID] SMALLINT, [Device ID] SMALLINT,
    [Device Type ID] SMALLINT, [Event ID] SMALLINT, [Event Type] VARCHAR(25), [Device Type] VARCHAR(20),
    [Address] VARCHAR(22), [Label] VARCHAR(82), [Additional Label] VARCHAR(46), [Operator ID] VARCHAR(40),
    [Date] VARCHAR(20), [Time] VARCHAR(20));
  CREATE TABLE [history] ([deviceid] VARCHAR(22), [status] VARCHAR(46), [atimedate] VARCHAR(41),
    [rtimedate] VARCHAR(41), [text] VARCHAR(82), [event type] VARCHAR(25), [value] VARCHAR(10),
    [site] VARCHAR(11), [devtype] VARCHAR(20), [ack] SMALLINT, [displayid] VARCHAR(22), [Units] VARCHAR(50));
  CREATE TABLE [Operators] ([Operator ID] VARCHAR(40) PRIMARY KEY, [Last Login Date] VARCHAR(20),
    [Last Login Time] VARCHAR(20));
  CREATE TABLE [Globals] ([Version] SMALLINT);
)";

// The history template where FILE_PATHS looks for it without an install folder, and the history
// database bound as kind 4, made from it at the bind.
class HistoryTest : public LedgerioTest {
public:
  static constexpr const char* kTemplate = "Databases/HistTmpl.dat";

  // An event whose texts and numbers all say which event it is.
  static CURRENT_EVENT Event(int32_t id) {
    CURRENT_EVENT e;
    e.siteNumber = 3;
    e.node = 12;
    e.addr1 = 2;
    e.addr2 = id;
    e.pointType = 1;
    e.eventIdentifier = id;
    std::snprintf(e.eventText, sizeof e.eventText, "FIRE ALARM %d", id);
    std::snprintf(e.deviceTypeText, sizeof e.deviceTypeText, "PHOTO");
    std::snprintf(e.addressText, sizeof e.addressText, "N12L2D%d", id);
    std::snprintf(e.label, sizeof e.label, "EAST STAIR %d", id);
    std::snprintf(e.additionalLabel, sizeof e.additionalLabel, "FLOOR 2");
    std::snprintf(e.operatorText, sizeof e.operatorText, "OP7");
    std::snprintf(e.dateText, sizeof e.dateText, "12/12/2026");
    std::snprintf(e.timeText, sizeof e.timeText, "15:%02d:00", id % 60);
    return e;
  }

  // The [Event ID] of every stored event, in the order the rows were added.
  static std::string StoredIds(const std::string& path) {
    return QueryValue(path, "SELECT group_concat([Event ID], ',') FROM (SELECT [Event ID] FROM [Events] ORDER BY rowid)")
        .AsTextOr("");
  }

  static void MakeHistoryFile(const std::string& path, int16_t version) {
    auto db = prolarch::dao::Database::Create(path);
    db.ExecuteScript(kHistorySchema);
    db.Execute("INSERT INTO [Globals] ([Version]) VALUES (?)", {version});
  }

protected:
  void SetUp() override {
    LedgerioTest::SetUp();
    fs::create_directory("Databases");
    MakeHistoryFile(kTemplate, 5);
    history_ = PathOf("CurrHist.his");
    ASSERT_EQ(BindDatabaseToLedgerioMgr(history_.c_str(), DATABASE_TYPE_HISTORY), LEDGERIO_MGR_BOUND_CREATED);
  }

  std::string history_;
};
