#include <prolarch/ledgerio/device_tables.h>

#include "field_values.h"
#include "point_key.h"
#include "record_writer.h"

namespace ledgerio {
namespace {

// Only what the panel reports about a point's state: the programming columns it does not
// report (CBE, annunciator maps, levels, read request number) keep what was stored.
void StoreEventStatus(Recordset& rs, const QX7391_EVENT& event) {
  EditOrAddPoint(rs, AddressOf(event));
  rs.SetField("Primary Event", Integer16(event.firstEventCode));
  rs.SetField("Secondary Event", Integer16(event.secondEventCode));
  rs.SetField("Type ID", Integer16(event.typeId));
  rs.SetField("Trouble Type", Integer16(event.troubleIndex));
  rs.SetField("Device Label", Text(event.label));
  rs.SetField("Sensitivity", Integer16(event.sensitivity));
  rs.SetField("Disabled Device or Offhook", YesNo(event.disabled));
  rs.SetField("Forward Activated", YesNo(event.forwardActivated));
  rs.SetField("Verification or Silence", YesNo(event.verificationOrSilence));
  rs.SetField("Day/Night Setting or Walktest", YesNo(event.dayNightOrWalktest));
  rs.SetField("Tracking", YesNo(event.tracking));
  rs.Update();
}

}  // namespace
}  // namespace ledgerio

using namespace ledgerio;

LEDGERIO_MGR_ERR WriteDeviceToDatabase(const QX7391_EVENT& event, bool runTime) {
  return WithLockedDatabase(DatabaseSource::Bound(runTime), kReportAs3, [&](Database& db) {
    return StoreRecords(db, kPointTable, &event, 1, StoreEventStatus);
  });
}
