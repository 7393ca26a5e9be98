#include <prolarch/ledgerio/system_tables.h>

#include <cstdio>
#include <ctime>

#include "field_values.h"
#include "keyed_upsert.h"
#include "row_walk.h"

namespace ledgerio {
namespace {

// Date/Time values as the database holds them: a date alone at midnight, a time of day alone
// on the engine's zero date.
std::string DateAtMidnight(const std::tm& t) {
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d 00:00:00", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday);
  return text;
}

std::string TimeOfDay(const std::tm& t) {
  char text[64];
  std::snprintf(text, sizeof text, "1899-12-30 %02d:%02d:%02d", t.tm_hour, t.tm_min, t.tm_sec);
  return text;
}

}  // namespace
}  // namespace ledgerio

using namespace ledgerio;

LEDGERIO_MGR_ERR WriteMiscXldrInfoToDatabase(uint8_t node, uint8_t timeSync, const char* path) {
  ManagerLockHold lock;
  if (!lock.Held()) return LEDGERIO_MGR_LOCK_TIMEOUT;
  const std::tm now = LocalTimeNow();
  return WithOpenDatabase(DatabaseSource::AtPath(path), kReportAs3, [&](Database& db) {
    prolarch::dao::Transaction transaction(db);
    Recordset rows = db.OpenRecordset("QX7391 System Data");
    EditOrAdd(rows, "[Node ID] = ?", {Value(node)});
    rows.SetField("Node ID", Value(node));
    rows.SetField("TimeSync", YesNo(timeSync));
    rows.SetField("Date Stamp", Value(DateAtMidnight(now)));
    rows.SetField("Time Stamp", Value(TimeOfDay(now)));
    rows.Update();
    rows.Close();
    transaction.Commit();
    return LEDGERIO_MGR_SUCCESS;
  });
}

LEDGERIO_MGR_ERR ReadMiscXldrInfoFromDatabase(uint8_t node, uint8_t& timeSync, const char* path) {
  return WithLockedDatabase(DatabaseSource::AtPath(path), kReportAs3, [&](Database& db) {
    std::optional<Recordset> rows = SelectNodeRows(db, {"QX7391 System Data", "[Node ID] = ?", {Value(node)}, node});
    if (!rows) return LEDGERIO_MGR_DATABASE_ERROR;
    if (rows->Eof()) return LEDGERIO_MGR_ROW_MISSING;
    timeSync = ReadLowByte(rows->Field("TimeSync"));
    return LEDGERIO_MGR_SUCCESS;
  });
}
