#include <gtest/gtest.h>

#include <prolarch/ledgerio/network_status.h>
#include <prolarch/ledgerio/qz700_tables.h>

#include <functional>
#include <string>
#include <vector>

#include "network_databases.h"
#include "qz700_record_at.h"

// Every single-row writer of the second model's tables and of the network state, as one table
// of cases: the same four stories told of each.
namespace {

struct WriterCase {
  const char* name;
  DATABASE_TYPE kind;  // the database it writes
  const char* table;
  // Writes version 1 or 2 of its row: the same key, other values.
  std::function<LEDGERIO_MGR_ERR(int version)> write;
  const char* keyWhere;  // the written row, by its key columns
  const char* column;    // a column that the versions write differently, as `version * 11`
  LEDGERIO_MGR_ERR whenLocked;  // the second model's writers report a locked database as any error
  std::string mutexLine;        // the writer's own line for a lock time-out, if any
  std::string errorLine;        // its own line for a missing table, if any
};

void PrintTo(const WriterCase& c, std::ostream* out) { *out << c.name; }

const std::vector<WriterCase>& Cases() {
  static const std::vector<WriterCase> cases = {
      {"Qz700Device", DATABASE_TYPE_UPLOAD_DOWNLOAD, "QZ700 Device Data",
       [](int v) {
         auto d = Qz700At<QZ700_DEVICE_DATA>(3, 12, DEVICE_DETECTOR);
         d.alarmLevel = 11 * v;
         return WriteDeviceToDatabase(d, false);
       },
       "[NetworkID] = 2 AND [Node ID] = 7 AND [Loop ID] = 3 AND [Device ID] = 12 AND [Type] = 1", "Alarm Level",
       LEDGERIO_MGR_DATABASE_ERROR, "", ""},
      {"Qz700Event", DATABASE_TYPE_RUN_TIME, "QZ700 Device Data",
       [](int v) {
         QZ700_EVENT e;
         e.systemNumber = 2;
         e.node = 7;
         e.addr1 = 3;
         e.addr2 = 13;
         e.pointType = DEVICE_MODULE;
         e.firstEventCode = 11 * v;
         return WriteDeviceToDatabase(e, true);
       },
       "[NetworkID] = 2 AND [Node ID] = 7 AND [Loop ID] = 3 AND [Device ID] = 13 AND [Type] = 2", "Primary Event",
       LEDGERIO_MGR_DATABASE_ERROR, "", ""},
      {"Qz700Zone", DATABASE_TYPE_RUN_TIME, "QZ700 Device Data",
       [](int v) {
         auto z = Qz700At<QZ700_ZONE_DATA>(0, 5, DEVICE_ZONE);
         z.delayTime = 11 * v;
         return WriteZoneToDatabase(z, true);
       },
       "[NetworkID] = 2 AND [Node ID] = 7 AND [Loop ID] = 0 AND [Device ID] = 5 AND [Type] = 3", "Delay Time",
       LEDGERIO_MGR_DATABASE_ERROR, "", ""},
      {"Qz700AnnunPanel", DATABASE_TYPE_UPLOAD_DOWNLOAD, "QZ700 Annunciators",
       [](int v) {
         auto a = Qz700At<QZ700_ANNUNCIATOR_DATA>(4, 0, DEVICE_ANNUNCIATOR);
         a.readRequestNumber = static_cast<uint32_t>(11 * v);
         return WriteAnnunPanelToDatabase(a, false);
       },
       "[NetworkID] = 2 AND [Node ID] = 7 AND [Annunciator ID] = 4", "ReadRequestNumber", LEDGERIO_MGR_DATABASE_ERROR,
       "", ""},
      {"Qz700AnnunPoint", DATABASE_TYPE_RUN_TIME, "QZ700 Annunciator Points",
       [](int v) {
         auto a = Qz700At<QZ700_ANNUNCIATOR_DATA>(4, 9, DEVICE_ANNUNCIATOR);
         a.offset = 11 * v;
         return WriteAnnunPointToDatabase(a, true);
       },
       "[NetworkID] = 2 AND [Node ID] = 7 AND [Annunciator ID] = 4 AND [Point ID] = 9", "Offset",
       LEDGERIO_MGR_DATABASE_ERROR, "", ""},
      {"Qz700System", DATABASE_TYPE_RUN_TIME, "QZ700 System Data",
       [](int v) {
         auto s = Qz700At<QZ700_SYSTEM_DATA>(0, 0, DEVICE_PANEL);
         s.autoSilence = 11 * v;
         return WriteSystemInfoToDatabase(s, true);
       },
       "[NetworkID] = 2 AND [Node ID] = 7", "Auto Silence", LEDGERIO_MGR_DATABASE_ERROR, "", ""},
      {"NodeOnlineStatus", DATABASE_TYPE_ADMIN, "Node",
       [](int v) { return WriteNodeOnlineStatusToDatabase(5, 9, KELVA_NODE_QX7391, nodeCondition{11 * v}); },
       "[NetworkID] = 5 AND [Node] = 9", "State", LEDGERIO_MGR_TABLE_LOCKED,
       "Mutex error in WriteNodeOnlineStatusToDatabase, Node: 9",
       "Error in WriteNodeOnlineStatusToDatabase, DBERR: 3078, NetID: 5, Node: 9, Type: 3, State: 11"},
      {"SilenceStatus", DATABASE_TYPE_ADMIN, "Node",
       [](int v) { return WriteSilenceStatusInfoToDatabase(5, 9, 11 * v); }, "[NetworkID] = 5 AND [Node] = 9",
       "Silence Status", LEDGERIO_MGR_TABLE_LOCKED, "Mutex error in WriteSilenceStatusInfoToDatabase, Node: 9",
       "Error in WriteSilenceStatusInfoToDatabase, DBERR: 3078, Node: 9, Silence Stat: 11"},
      {"LocalNodeId", DATABASE_TYPE_ADMIN, "Node",
       [](int v) { return WriteLocalCsxNodeIdToDatabase(5, static_cast<int16_t>(11 * v), KELVA_NODE_QZ1190); },
       "[Type] = 4", "Node", LEDGERIO_MGR_TABLE_LOCKED, "", ""},
      {"TimeKeeper", DATABASE_TYPE_ADMIN, "LVQProgramming",
       [](int v) { return WriteTimekeeperInfoToDatabase(static_cast<uint8_t>(11 * v), true); }, "1", "TimeKeeperID",
       LEDGERIO_MGR_TABLE_LOCKED, "", ""},
      {"WiringStyle", DATABASE_TYPE_ADMIN, "LVQProgramming",
       // Style 4 is a flag: version 1 sets it and version 2 clears it.
       [](int v) { return WriteWiringStyleInfoToDatabase(v == 1); }, "1", "Style4", LEDGERIO_MGR_TABLE_LOCKED, "", ""},
      {"NetworkStats", DATABASE_TYPE_RUN_TIME, "Network Statistics",
       [](int v) {
         NETWORK_STATISTICS s;
         s.nodeAddress = 33;
         s.crcFailures = static_cast<uint32_t>(11 * v);
         return WriteNetworkStatsToDatabase(s);
       },
       "[Node Address] = 33", "CRC Failures", LEDGERIO_MGR_TABLE_LOCKED, "", ""},
      {"PortStats", DATABASE_TYPE_RUN_TIME, "QNP Port Statistics",
       [](int v) {
         TMX_232_STATISTICS s;
         s.badCrcCounter = static_cast<uint32_t>(11 * v);
         return WriteQNPPortStatsToDatabase(s, "COM2", 33);
       },
       "[Node Address] = 33 AND [Port] = 'COM2'", "BadCrcCounter", LEDGERIO_MGR_TABLE_LOCKED, "", ""},
  };
  return cases;
}

class PeripheryWriter : public NetworkDatabasesTest, public ::testing::WithParamInterface<WriterCase> {
protected:
  const std::string& Path() const { return PathOfKind(GetParam().kind); }
  int64_t ColumnValue() const {
    const WriterCase& c = GetParam();
    return QueryValue(Path(), std::string("SELECT [") + c.column + "] FROM [" + c.table + "] WHERE " + c.keyWhere)
        .AsInt64();
  }
  // What version 1 or 2 leaves in the column.
  static int64_t Expected(int version) {
    if (std::string(GetParam().column) == "Style4") return version == 1 ? 1 : 0;
    return 11 * version;
  }
};

TEST_P(PeripheryWriter, AddsItsRowThenEditsItInPlace) {
  const WriterCase& c = GetParam();
  ASSERT_EQ(c.write(1), LEDGERIO_MGR_SUCCESS);
  EXPECT_EQ(RowCount(Path(), c.table, c.keyWhere), 1);
  EXPECT_EQ(ColumnValue(), Expected(1));
  const int64_t rows = RowCount(Path(), c.table);
  ASSERT_EQ(c.write(2), LEDGERIO_MGR_SUCCESS);
  EXPECT_EQ(RowCount(Path(), c.table), rows);
  EXPECT_EQ(ColumnValue(), Expected(2));
  EXPECT_TRUE(lines_.empty());
}

TEST_P(PeripheryWriter, ADatabaseThatAnotherConnectionWritesIsLeftAlone) {
  const WriterCase& c = GetParam();
  {
    WritingConnection other(Path());
    EXPECT_EQ(c.write(1), c.whenLocked);
  }
  EXPECT_EQ(RowCount(Path(), c.table), 0);
  if (c.whenLocked == LEDGERIO_MGR_TABLE_LOCKED) {
    EXPECT_EQ(FrameErrorLines(), 0u) << testing::PrintToString(lines_);
    EXPECT_EQ(lines_.size(), c.errorLine.empty() ? 0u : 1u) << testing::PrintToString(lines_);
  } else {
    EXPECT_EQ(FrameErrorLines(), 1u) << testing::PrintToString(lines_);
  }
}

TEST_P(PeripheryWriter, AnyOtherDatabaseErrorGivesThreeWithItsLine) {
  const WriterCase& c = GetParam();
  Execute(Path(), std::string("DROP TABLE [") + c.table + "]");
  EXPECT_EQ(c.write(1), LEDGERIO_MGR_DATABASE_ERROR);
  std::vector<std::string> expected;
  if (!c.errorLine.empty()) expected.push_back(c.errorLine);
  expected.push_back("Database Error 3078.");
  EXPECT_EQ(lines_, expected);
}

TEST_P(PeripheryWriter, ALockTimeOutGivesSixAndTouchesNothing) {
  const WriterCase& c = GetParam();
  SetLedgerioLockWaitMsForTesting(20);
  const std::string bytes = FileBytes(Path());
  {
    LockHolder other;
    EXPECT_EQ(c.write(1), LEDGERIO_MGR_LOCK_TIMEOUT);
  }
  EXPECT_EQ(FileBytes(Path()), bytes);
  EXPECT_EQ(lines_, c.mutexLine.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.mutexLine});
}

INSTANTIATE_TEST_SUITE_P(Each, PeripheryWriter, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<WriterCase>& info) { return info.param.name; });

}  // namespace
