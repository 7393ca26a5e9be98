#include <gtest/gtest.h>

#include <prolarch/dao/refused_writes.h>
#include <prolarch/ledgerio/history.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "history_fixture.h"

namespace {

const char* const kBufferFull = "ERR: LedgerioMgr::WriteHistoryEvent() buffer full - can't add history event.";

std::string IdsFromTo(int first, int last) {
  std::string ids;
  for (int id = first; id <= last; ++id) ids += (ids.empty() ? "" : ",") + std::to_string(id);
  return ids;
}

using HistoryBuffer = HistoryTest;

TEST_F(HistoryBuffer, FiftiethEventWritesTheWholeBatchInOrder) {
  for (int32_t id = 1; id <= 49; ++id) ASSERT_EQ(WriteHistoryEvent(Event(id), false), LEDGERIO_MGR_EVENT_BUFFERED) << id;
  EXPECT_EQ(RowCount(history_, "Events"), 0);

  EXPECT_EQ(WriteHistoryEvent(Event(50), false), LEDGERIO_MGR_SUCCESS);
  EXPECT_EQ(StoredIds(history_), IdsFromTo(1, 50));
  EXPECT_EQ(FlushHistoryDatabaseWriteBuffer(), LEDGERIO_MGR_DATABASE_ERROR) << "nothing should be left waiting";

  // Every column of a row, with texts that fill their fields to the last byte and are cut
  // there rather than read on into the next field.
  CURRENT_EVENT full = Event(51);
  full.node = 0x10007;  // an Integer column keeps the low 16 bits
  std::memset(full.addressText, 'A', sizeof full.addressText);
  std::memset(full.label, 'L', sizeof full.label);
  EXPECT_EQ(WriteHistoryEvent(full, true), LEDGERIO_MGR_SUCCESS);
  EXPECT_EQ(QueryValue(history_, "SELECT [NetworkID] || ',' || [Node ID] || ',' || [Loop ID] || ',' || [Device ID] || "
                                 "',' || [Device Type ID] || ',' || [Event ID] || ',' || [Event Type] || ',' || "
                                 "[Device Type] || ',' || [Address] || ',' || [Label] || ',' || [Additional Label] || "
                                 "',' || [Operator ID] || ',' || [Date] || ',' || [Time] FROM [Events] "
                                 "WHERE [Event ID] = 51")
                .AsTextOr(""),
            "3,7,2,51,1,51,FIRE ALARM 51,PHOTO," + std::string(22, 'A') + "," + std::string(82, 'L') +
                ",FLOOR 2,OP7,12/12/2026,15:51:00");
}

TEST_F(HistoryBuffer, FullBufferDropsTheNextEventOnceAndKeepsTheRest) {
  fs::remove(history_);  // bound, but no longer there to open
  for (int32_t id = 1; id <= 75; ++id) WriteHistoryEvent(Event(id), false);
  lines_.clear();

  EXPECT_EQ(WriteHistoryEvent(Event(76), false), LEDGERIO_MGR_OPEN_FAILED);
  EXPECT_EQ(std::count(lines_.begin(), lines_.end(), kBufferFull), 1);

  MakeHistoryFile(history_, 5);
  EXPECT_EQ(FlushHistoryDatabaseWriteBuffer(), LEDGERIO_MGR_SUCCESS);
  EXPECT_EQ(StoredIds(history_), IdsFromTo(1, 75));
}

TEST_F(HistoryBuffer, RowThatFailsWaitsWithTheOnesAfterItForTheNextFlush) {
  prolarch::dao::test::RefuseRows(history_, "Events", "[Event ID] = 7");
  for (int32_t id = 1; id <= 9; ++id) ASSERT_EQ(WriteHistoryEvent(Event(id), false), LEDGERIO_MGR_EVENT_BUFFERED);
  EXPECT_EQ(WriteHistoryEvent(Event(10), true), LEDGERIO_MGR_FLUSH_ERROR);
  EXPECT_EQ(StoredIds(history_), IdsFromTo(1, 6));
  int32_t count = 0;
  EXPECT_EQ(GetHistoryDbEventCount(count), LEDGERIO_MGR_SUCCESS);
  EXPECT_EQ(count, 10);

  prolarch::dao::test::AllowWrites(history_, "Events");
  EXPECT_EQ(FlushHistoryDatabaseWriteBuffer(), LEDGERIO_MGR_SUCCESS);
  EXPECT_EQ(StoredIds(history_), IdsFromTo(1, 10));
}

TEST_F(HistoryBuffer, EmptyBufferGives3EvenWithNothingBound) {
  ResetLedgerioForTesting();
  EXPECT_EQ(FlushHistoryDatabaseWriteBuffer(), LEDGERIO_MGR_DATABASE_ERROR);
  EXPECT_EQ(WriteHistoryEvent(Event(1), true), LEDGERIO_MGR_NOT_BOUND);
}

TEST_F(HistoryBuffer, CountAddsTheWaitingEventsToTheStoredRows) {
  for (int32_t id = 1; id <= 10; ++id) WriteHistoryEvent(Event(id), id == 10);
  for (int32_t id = 11; id <= 13; ++id) WriteHistoryEvent(Event(id), false);
  int32_t count = -1;
  EXPECT_EQ(GetHistoryDbEventCount(count), LEDGERIO_MGR_SUCCESS);
  EXPECT_EQ(count, 13);

  count = -1;
  ResetLedgerioForTesting();
  EXPECT_EQ(GetHistoryDbEventCount(count), LEDGERIO_MGR_NOT_BOUND);
  EXPECT_EQ(count, -1);
}

// The alternate suite's row of one event: blanks for empty texts, the acknowledgement from the
// event state.
struct SuiteCase {
  const char* name;
  bool emptyTexts;
  int32_t eventState;
  const char* row;
};

void PrintTo(const SuiteCase& c, std::ostream* out) { *out << c.name; }

const SuiteCase kSuiteCases[] = {
    {"FullTexts", false, 1,
     "N12L2D4|FLOOR 2|12/12/2026 15:04:00|12/12/2026 15:04:00|EAST STAIR 4|FIRE ALARM 4|0|3|PHOTO|0|N12L2D4|Unknown"},
    {"EmptyTextsAreBlanks", true, 2, " | |12/12/2026 15:04:00|12/12/2026 15:04:00| | |0|3| |1| |Unknown"},
    {"AcknowledgedCleared", false, 4,
     "N12L2D4|FLOOR 2|12/12/2026 15:04:00|12/12/2026 15:04:00|EAST STAIR 4|FIRE ALARM 4|0|3|PHOTO|1|N12L2D4|Unknown"},
    {"Acknowledged", false, 3,
     "N12L2D4|FLOOR 2|12/12/2026 15:04:00|12/12/2026 15:04:00|EAST STAIR 4|FIRE ALARM 4|0|3|PHOTO|0|N12L2D4|Unknown"},
};

class SuiteHistory : public HistoryTest, public ::testing::WithParamInterface<SuiteCase> {};

TEST_P(SuiteHistory, RowGoesToTheHistoryTableInItsForms) {
  const SuiteCase& c = GetParam();
  CURRENT_EVENT e = Event(4);
  e.eventState = c.eventState;
  if (c.emptyTexts) {
    for (char* text : {e.addressText, e.additionalLabel, e.label, e.eventText, e.deviceTypeText}) text[0] = '\0';
  }
  SetAppType(1);
  EXPECT_EQ(WriteHistoryEvent(e, true), LEDGERIO_MGR_SUCCESS);
  EXPECT_EQ(RowCount(history_, "Events"), 0);
  EXPECT_EQ(QueryValue(history_, "SELECT [deviceid] || '|' || [status] || '|' || [atimedate] || '|' || [rtimedate] || "
                                 "'|' || [text] || '|' || [event type] || '|' || [value] || '|' || [site] || '|' || "
                                 "[devtype] || '|' || [ack] || '|' || [displayid] || '|' || [Units] FROM [history]")
                .AsTextOr(""),
            c.row);
}

INSTANTIATE_TEST_SUITE_P(Cases, SuiteHistory, ::testing::ValuesIn(kSuiteCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HistoryBuffer, OperatorLoginIsStoredByItsIdentifierAsGiven) {
  const char* const quoted = R"(O"Brien" OR 1=1)";
  EXPECT_EQ(WriteHistoryOperatorName("OP7", "12/11/2026", "08:00:00"), LEDGERIO_MGR_SUCCESS);
  EXPECT_EQ(WriteHistoryOperatorName(quoted, "12/11/2026", "09:00:00"), LEDGERIO_MGR_SUCCESS);
  EXPECT_EQ(WriteHistoryOperatorName("OP7", "12/12/2026", "10:30:00"), LEDGERIO_MGR_SUCCESS);
  EXPECT_EQ(WriteHistoryOperatorName(nullptr, nullptr, nullptr), LEDGERIO_MGR_SUCCESS);
  EXPECT_EQ(QueryValue(history_, "SELECT group_concat([Operator ID] || '@' || [Last Login Date] || ' ' || "
                                 "[Last Login Time], ';') FROM (SELECT * FROM [Operators] ORDER BY [Operator ID])")
                .AsTextOr(""),
            std::string("@ ;") + quoted + "@12/11/2026 09:00:00;OP7@12/12/2026 10:30:00");
}

TEST_F(HistoryBuffer, EventsWaitingWhenTheProcessEndsAreWritten) {
  const pid_t child = ::fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    ::execl(PROLARCH_HISTORY_CHILD, PROLARCH_HISTORY_CHILD, history_.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(StoredIds(history_), IdsFromTo(1, 10));
}

}  // namespace
