#include <prolarch/dao/recordset.h>
#include <prolarch/dao/sql_names.h>
#include <prolarch/ledgerio/print_tables.h>

#include <string>

#include <prolarch/platform/debug_line.h>
#include "field_values.h"
#include "worker_frame.h"

namespace ledgerio {
namespace {

using prolarch::dao::RecordsetOptions;
using prolarch::dao::RecordsetType;

// The work table of `which`; null for a value that names none.
const char* WorkTable(PRINTING_WINDOW which) {
  switch (which) {
    case PRINTING_WINDOW::DetailFire: return "TempDetailEventFire";
    case PRINTING_WINDOW::DetailNonFire: return "TempDetailEventNonFire";
    case PRINTING_WINDOW::DisabledDevices: return "TempDisabledDevices";
  }
  return nullptr;
}

// The rules named "jet3315 <field>" refuse an empty text with the engine's own error.
constexpr const char* kFields =
    " ([LongEvent] VARCHAR(26), [Type] VARCHAR(20), [Label] VARCHAR(82), [AdditionalLabel] VARCHAR(46),"
    " [EventAddress] VARCHAR(22) CONSTRAINT [jet3315 EventAddress] CHECK ([EventAddress] <> ''),"
    " [Time] VARCHAR(20) CONSTRAINT [jet3315 Time] CHECK ([Time] <> ''),"
    " [Date] VARCHAR(20) CONSTRAINT [jet3315 Date] CHECK ([Date] <> ''))";

Value LongEvent(const CURRENT_EVENT& e) {
  const bool marked = e.markerState == 1 && e.markerException != 2;
  return Value(Text(e.eventText).AsText() + (marked ? "*" : ""));
}

// Adds the event's row to the table: the detail tables take the long event text and the
// additional label besides the fields of every table. Nobody else may read or write the table
// meanwhile.
LEDGERIO_MGR_ERR AddPrintRow(const CURRENT_EVENT* event, const char* table, bool detail) {
  if (event == nullptr) {
    prolarch::DebugLine("No event given for [%s].", table);
    return LEDGERIO_MGR_DATABASE_ERROR;
  }
  const CURRENT_EVENT& e = *event;
  return WithLockedDatabase(DatabaseSource::Bound(DATABASE_TYPE_RUN_TIME), kReportAs3, [&](Database& db) {
    Recordset rs = db.OpenRecordset(table, RecordsetType::Dynaset, {}, RecordsetOptions{true, true});
    rs.AddNew();
    if (detail) {
      rs.SetField("LongEvent", LongEvent(e));
      rs.SetField("AdditionalLabel", Text(e.additionalLabel));
    }
    rs.SetField("Type", Text(e.deviceTypeText));
    rs.SetField("Label", Text(e.label));
    rs.SetField("EventAddress", Text(e.addressText));
    rs.SetField("Time", Text(e.timeText));
    rs.SetField("Date", Text(e.dateText));
    rs.Update();
    rs.Close();
    return LEDGERIO_MGR_SUCCESS;
  });
}

}  // namespace
}  // namespace ledgerio

using namespace ledgerio;

LEDGERIO_MGR_ERR CreateTemporaryPrintTableInDatabase(PRINTING_WINDOW which) {
  const char* table = WorkTable(which);
  if (table == nullptr) return LEDGERIO_MGR_DATABASE_ERROR;
  return WithLockedDatabase(DatabaseSource::Bound(DATABASE_TYPE_RUN_TIME), kReportAs3, [&](Database& db) {
    db.Execute("CREATE TABLE " + prolarch::dao::QuoteName(table) + kFields);
    return LEDGERIO_MGR_SUCCESS;
  });
}

LEDGERIO_MGR_ERR WriteDetailEventToTempDatabase(const CURRENT_EVENT* event, PRINTING_WINDOW which) {
  if (which != PRINTING_WINDOW::DetailFire && which != PRINTING_WINDOW::DetailNonFire)
    return LEDGERIO_MGR_DATABASE_ERROR;
  return AddPrintRow(event, WorkTable(which), true);
}

LEDGERIO_MGR_ERR WriteDisabledDeviceToTempDatabase(const CURRENT_EVENT* event) {
  return AddPrintRow(event, WorkTable(PRINTING_WINDOW::DisabledDevices), false);
}
