#include "history_buffer.h"

#include <prolarch/dao/recordset.h>
#include <prolarch/ledgerio/history.h>
#include <prolarch/platform/resources.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <string>

#include <prolarch/platform/debug_line.h>
#include "field_values.h"
#include "keyed_upsert.h"
#include "worker_frame.h"

namespace ledgerio {
namespace {

using prolarch::dao::Transaction;

constexpr uint32_t kUnitsText = 4096;

// A flush that fails on a row gives 5; the rows before it are kept.
constexpr ErrorRule kFlushFailure{false, LEDGERIO_MGR_FLUSH_ERROR};

class HistoryBuffer;
LEDGERIO_MGR_ERR Flush(HistoryBuffer& buffer);

// The events waiting for the history database, oldest first. Whatever still waits when the
// library is unloaded or the process ends normally is written then.
class HistoryBuffer {
public:
  HistoryBuffer() {
    // The last flush needs the manager's state, its lock and the string table; touching them
    // first makes them outlive this buffer.
    (void)AppType();
    { ManagerLockHold touch; }
    (void)LVQ_RESOURCES::Text(kUnitsText);
  }
  ~HistoryBuffer() {
    if (count_ == 0) return;
    const uint16_t waiting = count_;
    const LEDGERIO_MGR_ERR result = Flush(*this);
    if (result != LEDGERIO_MGR_SUCCESS)
      prolarch::DebugLine("ERR: LedgerioMgr: %d history events waiting at the end were not all written (result %d).", waiting,
                result);
  }
  HistoryBuffer(const HistoryBuffer&) = delete;
  HistoryBuffer& operator=(const HistoryBuffer&) = delete;

  // Read without the lock only to see whether anything waits.
  uint16_t Count() const { return count_; }
  const CURRENT_EVENT& Event(uint16_t index) const { return events_[index]; }

  // The rest is called under the manager lock.
  bool Add(const CURRENT_EVENT& event) {
    if (count_ == LEDGERIO_HISTORY_BUFFER_CAPACITY) return false;
    events_[count_] = event;
    ++count_;
    return true;
  }
  void RemoveOldest(uint16_t written) {
    const uint16_t count = count_;
    std::copy(events_.begin() + written, events_.begin() + count, events_.begin());
    count_ = static_cast<uint16_t>(count - written);
  }
  void Empty() { count_ = 0; }

private:
  std::array<CURRENT_EVENT, LEDGERIO_HISTORY_BUFFER_CAPACITY> events_{};
  std::atomic<uint16_t> count_{0};
};

HistoryBuffer& TheBuffer() {
  static HistoryBuffer buffer;
  return buffer;
}

void StoreEventRow(Recordset& rs, const CURRENT_EVENT& e) {
  rs.SetField("NetworkID", Value(e.siteNumber));
  rs.SetField("Node ID", Integer16(e.node));
  rs.SetField("Loop ID", Integer16(e.addr1));
  rs.SetField("Device ID", Integer16(e.addr2));
  rs.SetField("Device Type ID", Integer16(e.pointType));
  rs.SetField("Event ID", Integer16(e.eventIdentifier));
  rs.SetField("Event Type", Text(e.eventText));
  rs.SetField("Device Type", Text(e.deviceTypeText));
  rs.SetField("Address", Text(e.addressText));
  rs.SetField("Label", Text(e.label));
  rs.SetField("Additional Label", Text(e.additionalLabel));
  rs.SetField("Operator ID", Text(e.operatorText));
  rs.SetField("Date", Text(e.dateText));
  rs.SetField("Time", Text(e.timeText));
}

// The alternate suite's columns hold one blank where a text is empty.
Value BlankIfEmpty(Value text) { return text.TextView().empty() ? Value(" ") : text; }

void StoreSuiteRow(Recordset& rs, const CURRENT_EVENT& e, const Value& units) {
  const Value when(Text(e.dateText).AsText() + " " + Text(e.timeText).AsText());
  rs.SetField("deviceid", BlankIfEmpty(Text(e.addressText)));
  rs.SetField("status", BlankIfEmpty(Text(e.additionalLabel)));
  rs.SetField("atimedate", when);
  rs.SetField("rtimedate", when);
  rs.SetField("text", BlankIfEmpty(Text(e.label)));
  rs.SetField("event type", BlankIfEmpty(Text(e.eventText)));
  rs.SetField("value", Value("0"));
  rs.SetField("site", Value(std::to_string(e.siteNumber)));
  rs.SetField("devtype", BlankIfEmpty(Text(e.deviceTypeText)));
  rs.SetField("ack", Integer16(e.eventState == 2 || e.eventState == 4 ? 1 : 0));
  rs.SetField("displayid", BlankIfEmpty(Text(e.addressText)));
  rs.SetField("Units", BlankIfEmpty(units));
}

Value UnitsText() {
  char units[50];
  LVQ_RESOURCES::LoadLVQString(kUnitsText, units, sizeof units);
  return Value(units);
}

// Adds one row per waiting event in one transaction. The events written leave the buffer only
// once the transaction is committed; a row that fails ends the flush, and it and the events
// after it wait for the next one.
LEDGERIO_MGR_ERR Flush(HistoryBuffer& buffer) {
  if (buffer.Count() == 0) return LEDGERIO_MGR_DATABASE_ERROR;
  return WithLockedDatabase(DatabaseSource::Bound(DATABASE_TYPE_HISTORY), kFlushFailure, [&](Database& db) {
    const bool suite = AppType() == 1;
    const Value units = suite ? UnitsText() : Value();
    Transaction transaction(db);
    Recordset rs = db.OpenRecordset(suite ? "history" : "Events");
    LEDGERIO_MGR_ERR result = LEDGERIO_MGR_SUCCESS;
    uint16_t written = 0;
    try {
      for (; written < buffer.Count(); ++written) {
        rs.AddNew();
        if (suite)
          StoreSuiteRow(rs, buffer.Event(written), units);
        else
          StoreEventRow(rs, buffer.Event(written));
        rs.Update();
      }
    } catch (const DaoError& error) {
      ReportDatabaseError(error);
      result = LEDGERIO_MGR_FLUSH_ERROR;
    }
    rs.Close();
    transaction.Commit();
    buffer.RemoveOldest(written);
    return result;
  });
}

Value TextOrEmpty(const char* text) { return Value(text ? text : ""); }

}  // namespace

void EmptyHistoryBuffer() {
  ManagerLockHold lock;
  TheBuffer().Empty();
}

}  // namespace ledgerio

using namespace ledgerio;

LEDGERIO_MGR_ERR WriteHistoryEvent(const CURRENT_EVENT& event, bool flushNow) {
  HistoryBuffer& buffer = TheBuffer();
  ManagerLockHold lock;
  if (!lock.Held()) return LEDGERIO_MGR_LOCK_TIMEOUT;
  if (!buffer.Add(event)) prolarch::DebugLine("ERR: LedgerioMgr::WriteHistoryEvent() buffer full - can't add history event.");
  if (!flushNow && buffer.Count() < LEDGERIO_HISTORY_FLUSH_AT) return LEDGERIO_MGR_EVENT_BUFFERED;
  return Flush(buffer);
}

LEDGERIO_MGR_ERR FlushHistoryDatabaseWriteBuffer() { return Flush(TheBuffer()); }

LEDGERIO_MGR_ERR WriteHistoryOperatorName(const char* operatorId, const char* lastLoginDate,
                                          const char* lastLoginTime) {
  return WithLockedDatabase(DatabaseSource::Bound(DATABASE_TYPE_HISTORY), kReportAs3, [&](Database& db) {
    const Value id = TextOrEmpty(operatorId);
    Recordset rs = db.OpenRecordset("Operators");
    EditOrAdd(rs, "[Operator ID] = ?", {id});
    rs.SetField("Operator ID", id);
    rs.SetField("Last Login Date", TextOrEmpty(lastLoginDate));
    rs.SetField("Last Login Time", TextOrEmpty(lastLoginTime));
    rs.Update();
    rs.Close();
    return LEDGERIO_MGR_SUCCESS;
  });
}

LEDGERIO_MGR_ERR GetHistoryDbEventCount(int32_t& count) {
  return WithLockedDatabase(DatabaseSource::Bound(DATABASE_TYPE_HISTORY), kReportAs3, [&](Database& db) {
    Recordset rows = db.OpenRecordset("SELECT count(*) FROM [Events]", prolarch::dao::RecordsetType::Snapshot);
    count = rows.Field(0).AsInt32() + TheBuffer().Count();
    return LEDGERIO_MGR_SUCCESS;
  });
}
