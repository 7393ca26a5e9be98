#include "points/point_panel_rules.h"

#include <algorithm>
#include <array>

#include <prolarch/dao/recordset.h>

#include "session/point_key.h"

namespace pgmedit::points {

namespace dao = prolarch::dao;

namespace {

bool Flag(const dao::Value& value) { return !value.IsNull() && value.AsBool(); }
int16_t Number(const dao::Value& value) { return value.IsNull() ? int16_t{0} : value.AsInt16(); }

// The Type IDs whose tracking may be changed.
constexpr std::array<int16_t, 10> kTrackingTypes = {3, 11, 27, 41, 56, 63, 64, 70, 71, 72};
// The Type IDs of walk-test groups that offer no walk test.
constexpr std::array<int16_t, 4> kNoWalkTest = {7, 10, 15, 52};

bool OneOf(int16_t value, const auto& list) { return std::find(list.begin(), list.end(), value) != list.end(); }

// A box not on screen takes the stored state first, then shows as the type asks.
void Offer(OptionBox& box, bool panelShown, bool stored, bool offered) {
  if (!box.shown || !panelShown) box.ticked = stored;
  box.shown = offered;
}

}  // namespace

std::optional<StoredPoint> ReadStoredPoint(OpenDatabases& databases, const NodeEdit& edit,
                                           const PointWindowIdentity& identity, int16_t deviceId) {
  if (!databases.MainDb.db) return std::nullopt;
  dao::Recordset rs = databases.MainDb.db->OpenRecordset(
      "select * from [QX7391 Device Data] where " + PointKeyCondition(), dao::RecordsetType::Snapshot,
      PointKey(edit.Current, {identity.loop, deviceId, identity.type}));
  if (rs.Eof()) return std::nullopt;
  return StoredPoint{rs.Field("Device ID").AsInt16(),
                     rs.Field("Type").AsInt16(),
                     Number(rs.Field("Type ID")),
                     rs.Field("Device Label").AsTextOr(""),
                     rs.Field("CBE").AsTextOr(""),
                     rs.Field("CCBE").AsTextOr(""),
                     Number(rs.Field("Annunciator Panel Map")),
                     Number(rs.Field("Annunciator Point Map")),
                     Flag(rs.Field("Verification or Silence")),
                     Flag(rs.Field("Day/Night Setting or Walktest")),
                     Flag(rs.Field("Tracking")),
                     Number(rs.Field("Sensitivity"))};
}

Sensitivity SensitivityOf(int16_t stored) {
  if (stored == 1) return Sensitivity::High;
  if (stored == 2) return Sensitivity::Low;
  return Sensitivity::Medium;
}

const DeviceType* FindType(const std::vector<DeviceType>& types, int16_t typeId) {
  const auto found = std::find_if(types.begin(), types.end(), [typeId](const DeviceType& t) { return t.typeId == typeId; });
  return found == types.end() ? nullptr : &*found;
}

void ConfigurePointControls(PointControls& controls, const DeviceType* type, const StoredPoint& stored) {
  const DeviceType none;
  const DeviceType& t = type ? *type : none;
  const int16_t typeId = type ? type->typeId : int16_t{-1};
  const bool shown = controls.panelShown;
  controls.forwardBox = t.logic && t.cbe;
  controls.reverseBox = !t.logic && t.cbe;
  controls.ccbeBox = typeId == 23;
  Offer(controls.verify, shown, stored.verifySilence, t.verify);
  Offer(controls.silence, shown, stored.verifySilence, t.silence);
  Offer(controls.tracking, shown, stored.tracking, t.tracking);
  controls.tracking.enabled = OneOf(typeId, kTrackingTypes);
  Offer(controls.walktest, shown, stored.dayNightWalk, (t.group == 5 || t.group == 6) && !OneOf(typeId, kNoWalkTest));
  Offer(controls.dayNight, shown, stored.dayNightWalk, t.group == 1);
  if (!controls.sensitivityShown || !shown) controls.sensitivity = SensitivityOf(stored.sensitivity);
  controls.sensitivityShown = t.sensitivity;
}

PanelContent ShowPointContent(const StoredPoint& stored, const DeviceType* type, bool newPoint) {
  PanelContent content;
  content.deviceNumber = std::to_string(stored.deviceId);
  if (type) content.typeId = type->typeId;
  content.label = stored.label;
  content.annunPanel = std::to_string(stored.annunPanel);
  content.annunPoint = std::to_string(stored.annunPoint);
  const bool forward = type && type->logic;
  // An empty stored equation shows as the empty form of its kind.
  content.forward = forward ? (stored.cbe.empty() ? "()" : stored.cbe) : "()";
  content.reverse = forward ? "OR()" : (stored.cbe.empty() ? "OR()" : stored.cbe);
  content.ccbe = stored.ccbe;
  content.cancelEnabled = !newPoint;
  return content;
}

}  // namespace pgmedit::points
