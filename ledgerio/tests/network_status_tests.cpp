#include <gtest/gtest.h>

#include <prolarch/ledgerio/network_status.h>

#include <string>
#include <vector>

#include "network_databases.h"

namespace {

class NetworkStatus : public NetworkDatabasesTest {
protected:
  std::string Rows(const std::string& path, const std::string& table, const std::string& columns) {
    return QueryValue(path, "SELECT group_concat(" + columns + ", ';') FROM (SELECT * FROM [" + table +
                                "] ORDER BY rowid)")
        .AsTextOr("");
  }
  const char* const nodeColumns = "[NetworkID] || ',' || [Node] || ',' || ifnull([Type], '-') || ',' || "
                                  "ifnull([State], '-') || ',' || [Silence Status]";
};

TEST_F(NetworkStatus, SilenceOfANodeWithoutARowAddsItsKeyAndTheNextEditsIt) {
  ASSERT_EQ(WriteSilenceStatusInfoToDatabase(5, 9, 2), LEDGERIO_MGR_SUCCESS);
  EXPECT_EQ(Rows(admin, "Node", nodeColumns), "5,9,-,-,2");
  ASSERT_EQ(WriteNodeOnlineStatusToDatabase(5, 9, KELVA_NODE_QX7391, nodeCondition{4}), LEDGERIO_MGR_SUCCESS);
  ASSERT_EQ(WriteSilenceStatusInfoToDatabase(5, 9, 0), LEDGERIO_MGR_SUCCESS);
  ASSERT_EQ(WriteSilenceStatusInfoToDatabase(6, 9, 1), LEDGERIO_MGR_SUCCESS);  // another site's node 9
  EXPECT_EQ(Rows(admin, "Node", nodeColumns), "5,9,3,4,0;6,9,-,-,1");
}

TEST_F(NetworkStatus, TheLocalNodeRowIsFoundByItsTypeWithStateOneOnlyForNodeZero) {
  Execute(admin, "INSERT INTO [Node] VALUES (1, 1, 3, 7, 0)");
  ASSERT_EQ(WriteLocalCsxNodeIdToDatabase(5, 0, KELVA_NODE_QZ1190), LEDGERIO_MGR_SUCCESS);
  EXPECT_EQ(Rows(admin, "Node", nodeColumns), "1,1,3,7,0;5,0,4,1,0");
  ASSERT_EQ(WriteLocalCsxNodeIdToDatabase(6, 12, KELVA_NODE_QZ1190), LEDGERIO_MGR_SUCCESS);
  EXPECT_EQ(Rows(admin, "Node", nodeColumns), "1,1,3,7,0;6,12,4,2,0");
}

TEST_F(NetworkStatus, RemovingANodeDeletesItsRowAloneAndANodeWithoutOneIsNoFailure) {
  Execute(admin, "INSERT INTO [Node] VALUES (5, 9, 3, 1, 0), (6, 9, 3, 1, 0), (5, 10, 3, 1, 0)");
  EXPECT_EQ(RemoveNodeOnlineStatusEntryFromDatabase(5, 11), LEDGERIO_MGR_SUCCESS);
  EXPECT_EQ(RemoveNodeOnlineStatusEntryFromDatabase(5, 9), LEDGERIO_MGR_SUCCESS);
  EXPECT_EQ(Rows(admin, "Node", "[NetworkID] || ',' || [Node]"), "6,9;5,10");
  EXPECT_TRUE(lines_.empty());
}

TEST_F(NetworkStatus, RemovingANodeFailsAsTheOtherNodeWritersDo) {
  Execute(admin, "INSERT INTO [Node] VALUES (5, 9, 3, 1, 0)");
  SetLedgerioLockWaitMsForTesting(20);
  {
    LockHolder other;
    EXPECT_EQ(RemoveNodeOnlineStatusEntryFromDatabase(5, 9), LEDGERIO_MGR_LOCK_TIMEOUT);
  }
  EXPECT_EQ(lines_, std::vector<std::string>{"Mutex error in RemoveNodeOnlineStatusEntryFromDatabase, Node: 9"});
  lines_.clear();
  {
    WritingConnection other(admin);
    EXPECT_EQ(RemoveNodeOnlineStatusEntryFromDatabase(5, 9), LEDGERIO_MGR_TABLE_LOCKED);
  }
  ASSERT_EQ(lines_.size(), 1u);
  EXPECT_EQ(lines_[0].rfind("Error in RemoveNodeOnlineStatusEntryFromDatabase, DBERR: 326", 0), 0u) << lines_[0];
  EXPECT_EQ(RowCount(admin, "Node"), 1);
  lines_.clear();
  Execute(admin, "DROP TABLE [Node]");
  EXPECT_EQ(RemoveNodeOnlineStatusEntryFromDatabase(5, 9), LEDGERIO_MGR_DATABASE_ERROR);
  EXPECT_EQ(lines_, (std::vector<std::string>{"Error in RemoveNodeOnlineStatusEntryFromDatabase, DBERR: 3078, Node: 9",
                                              "Database Error 3078."}));
}

TEST_F(NetworkStatus, ProgrammingFlagsGoIntoTheFirstRowOnly) {
  ASSERT_EQ(WriteWiringStyleInfoToDatabase(true), LEDGERIO_MGR_SUCCESS);
  const char* const flags = "[TimeKeeper] || ',' || [TimeKeeperID] || ',' || [Style4]";
  EXPECT_EQ(Rows(admin, "LVQProgramming", flags), "0,0,1");
  Execute(admin, "INSERT INTO [LVQProgramming] VALUES (0, 0, 0)");
  ASSERT_EQ(WriteTimekeeperInfoToDatabase(17, true), LEDGERIO_MGR_SUCCESS);
  ASSERT_EQ(WriteWiringStyleInfoToDatabase(false), LEDGERIO_MGR_SUCCESS);
  EXPECT_EQ(Rows(admin, "LVQProgramming", flags), "1,17,0;0,0,0");
  ASSERT_EQ(WriteTimekeeperInfoToDatabase(3, false), LEDGERIO_MGR_SUCCESS);
  EXPECT_EQ(Rows(admin, "LVQProgramming", flags), "0,3,0;0,0,0");
}

TEST_F(NetworkStatus, EachNetworkCounterLandsInItsColumn) {
  NETWORK_STATISTICS s;
  s.nodeAddress = 250;  // widened without a sign
  s.bfiFailures = 1;
  s.crcFailures = 2;
  s.reconnectionsInitiated = 3;
  s.messagesTransmitted = 4;
  s.messagesReceived = 5;
  s.visibleNodes = 6;
  s.offLineTransitions = 7;
  s.reconnectionsSeen = 8;
  s.sleepModeEntries = 9;
  s.heartbeatsTransferred = 10;
  s.heartbeatsReceived = 11;
  s.tripleBroadcasts = 12;
  s.tripleBroadcastsReceived = 13;
  s.buffersFull = 14;
  s.unstoredA[0] = s.unstoredB = s.unstoredD = s.unstoredE[2] = 99;
  ASSERT_EQ(WriteNetworkStatsToDatabase(s), LEDGERIO_MGR_SUCCESS);
  EXPECT_EQ(Rows(runTime, "Network Statistics",
                 "[Node Address] || ',' || [BFI Failures] || ',' || [CRC Failures] || ',' || [Reconns Initiated] || ',' "
                 "|| [Messages Transmitted] || ',' || [Messages Received] || ',' || [Visible Nodes] || ',' || "
                 "[Off-Line Transitions] || ',' || [Recons Seen] || ',' || [Sleep Mode Entered] || ',' || "
                 "[Heartbeats Transferred] || ',' || [Heartbeats Received] || ',' || [Triple Broadcast] || ',' || "
                 "[Triple Broadcast Received] || ',' || [Buffers Full]"),
            "250,1,2,3,4,5,6,7,8,9,10,11,12,13,14");
}

TEST_F(NetworkStatus, APortIsKeyedByItsWholeTextWhateverCharactersItHolds) {
  // Port texts are bound as values: quotes and criteria syntax are just characters of the key.
  const char* const ports[] = {"COM1", "COM\"1", "X\" OR \"1\"=\"1", "it's", "com1"};
  TMX_232_STATISTICS s;
  s.noCAckCounter = 1;
  s.badCrcCounter = 2;
  s.byteTimeoutCounter = 3;
  s.maxXmitRetryCounter = 4;
  s.furtherCounters[0] = 99;
  for (const char* port : ports) ASSERT_EQ(WriteQNPPortStatsToDatabase(s, port, 33), LEDGERIO_MGR_SUCCESS) << port;
  s.badCrcCounter = 20;
  ASSERT_EQ(WriteQNPPortStatsToDatabase(s, "X\" OR \"1\"=\"1", 33), LEDGERIO_MGR_SUCCESS);
  ASSERT_EQ(WriteQNPPortStatsToDatabase(s, "COM1", 34), LEDGERIO_MGR_SUCCESS);
  // Keys compare without regard to case, as the tables do: "com1" edited the row of "COM1".
  EXPECT_EQ(Rows(runTime, "QNP Port Statistics",
                 "[Node Address] || ',' || [Port] || ',' || [NoCAckCounter] || ',' || [BadCrcCounter] || ',' || "
                 "[ByteTimeoutCounter] || ',' || [MaxXmitRetryCounter]"),
            "33,com1,1,2,3,4;33,COM\"1,1,2,3,4;33,X\" OR \"1\"=\"1,1,20,3,4;33,it's,1,2,3,4;34,COM1,1,20,3,4");
  EXPECT_TRUE(lines_.empty());
}

}  // namespace
