#include "points/point_changes.h"

#include <array>
#include <vector>

#include <prolarch/dao/database.h>
#include <prolarch/dao/error.h>
#include <prolarch/dao/recordset.h>
#include <prolarch/dao/sql_names.h>
#include <prolarch/platform/ui.h>

#include "points/device_data.h"
#include "session/basic_semantics.h"
#include "session/point_key.h"

namespace pgmedit::points {

namespace dao = prolarch::dao;
namespace ui = prolarch::ui;

namespace {

std::vector<dao::Value> Key(const NodeEdit& edit, const PointWindowIdentity& identity, int16_t deviceId) {
  return PointKey(edit.Current, {identity.loop, deviceId, identity.type});
}

int16_t FieldNumber(const std::string& text) { return basic::RoundToInt16(basic::Val(text)).value_or(0); }

void Tell(ui::Services& ui, const std::string& title, const std::string& text) {
  ui.Message({.title = title, .text = text});
}

// A clipboard field whose empty column makes the copy fail.
int16_t Required(const dao::Recordset& rs, const char* column) {
  const dao::Value value = rs.Field(column);
  if (value.IsNull()) throw dao::DaoError(94, std::string("The column ") + column + " is empty.");
  return value.AsInt16();
}
std::string RequiredText(const dao::Recordset& rs, const char* column) {
  const dao::Value value = rs.Field(column);
  if (value.IsNull()) throw dao::DaoError(94, std::string("The column ") + column + " is empty.");
  return value.AsText();
}

std::optional<ClipPoint> ReadClip(OpenDatabases& databases, const NodeEdit& edit, const PointWindowIdentity& identity,
                                  int16_t deviceId) {
  if (!databases.MainDb.db) return std::nullopt;
  const auto key = Key(edit, identity, deviceId);
  dao::Recordset rs = databases.MainDb.db->OpenRecordset(
      "select * from [QX7391 Device Data] where " + PointKeyCondition(), dao::RecordsetType::Snapshot, key);
  if (rs.Eof()) return std::nullopt;
  ClipPoint clip;
  clip.Kind = identity.type;
  clip.TypeID = Required(rs, "Type ID");
  clip.DeviceLabel = rs.Field("Device Label").AsTextOr("");
  clip.AnnunPanelMap = Required(rs, "Annunciator Panel Map");
  clip.AnnunPointMap = Required(rs, "Annunciator Point Map");
  clip.CBE = RequiredText(rs, "CBE");
  clip.CCBE = RequiredText(rs, "CCBE");
  const dao::Value verification = rs.Field("Verification or Silence");
  clip.VerificationOrSilence = verification.IsNull() ? int16_t{0} : verification.AsInt16();
  clip.ForwardActivated = Required(rs, "Forward Activated");
  clip.Tracking = Required(rs, "Tracking");
  clip.DayNightOrWalktest = Required(rs, "Day/Night Setting or Walktest");
  const dao::Value sensitivity = rs.Field("Sensitivity");
  clip.Sensitivity = sensitivity.IsNull() ? "" : basic::NumberText(sensitivity.AsInt32());
  return clip;
}

// A column and its value for a new row.
struct Column {
  const char* name;
  dao::Value value;
};

// The point creation: the duplicate check, then the row and its columns in one transaction.
// `shown` is the address as the duplicate message names it.
std::optional<int16_t> CreatePoint(OpenDatabases& databases, const NodeEdit& edit, CheckStatus& check, ui::Services& ui,
                                   const PointWindowIdentity& identity, int16_t n, const std::string& shown,
                                   const std::vector<Column>& columns) {
  dao::Database& db = *databases.MainDb.db;
  try {
    const auto key = Key(edit, identity, n);
    dao::Recordset existing = db.OpenRecordset(
        "select [Device ID] from [QX7391 Device Data] where " + PointKeyCondition(), dao::RecordsetType::Snapshot, key);
    if (!existing.Eof()) {
      Tell(ui, "Duplicate Entry", "Device" + shown + " is already installed!");
      return std::nullopt;
    }
    std::string names = kPointKeyColumns;
    std::string marks = "?, ?, ?, ?, ?";
    std::vector<dao::Value> values = key;
    for (const Column& column : columns) {
      names += ", " + dao::QuoteName(column.name);
      marks += ", ?";
      values.push_back(column.value);
    }
    dao::Transaction transaction(db);
    db.Execute("INSERT INTO [QX7391 Device Data] (" + names + ") VALUES (" + marks + ")", values);
    transaction.Commit();
  } catch (const dao::DaoError& error) {
    Tell(ui, "Check Data", error.what());
    return std::nullopt;
  }
  check.MarkOutOfDate();
  return n;
}

std::string ZoneRangeText(const PointWindowIdentity& identity) {
  return identity.type == PointType::Zone ? "Zones must be between 1 and 240" : "Devices must be between 1 and 99";
}

bool InRange(const PointWindowIdentity& identity, double value) {
  return value >= 1 && value <= (identity.type == PointType::Zone ? 240 : 99);
}

}  // namespace

bool InstallPoint(OpenDatabases& databases, const NodeEdit& edit, CheckStatus& check, ui::Services& ui,
                  const PointWindowIdentity& identity, int16_t deviceId, const InstallValues& values) {
  if (!values.typeId) {
    Tell(ui, "Check Data", "Choose the point's type before installing it.");
    return false;
  }
  const PointControls& c = values.controls;
  const bool verifyOrSilence = c.verify.shown ? c.verify.ticked : c.silence.shown && c.silence.ticked;
  const bool walkOrDayNight = c.walktest.shown ? c.walktest.ticked : c.dayNight.shown && c.dayNight.ticked;
  int16_t sensitivity = 0;
  if (c.sensitivityShown) sensitivity = c.sensitivity == Sensitivity::High ? 1 : c.sensitivity == Sensitivity::Low ? 2 : 0;
  const std::string cbe = c.forwardBox ? values.forward : c.reverseBox ? values.reverse : "()";
  const std::string ccbe = c.ccbeBox ? values.ccbe : "()";
  std::vector<dao::Value> parameters = {*values.typeId,
                                        values.label,
                                        FieldNumber(values.annunPanel),
                                        FieldNumber(values.annunPoint),
                                        basic::FromBool(values.forwardActivated),
                                        basic::FromBool(verifyOrSilence),
                                        basic::FromBool(c.tracking.shown && c.tracking.ticked),
                                        basic::FromBool(walkOrDayNight),
                                        sensitivity,
                                        cbe,
                                        ccbe};
  const auto key = Key(edit, identity, deviceId);
  parameters.insert(parameters.end(), key.begin(), key.end());
  try {
    dao::Database& db = *databases.MainDb.db;
    dao::Transaction transaction(db);
    const int32_t changed = db.Execute(
        std::string("UPDATE [QX7391 Device Data] SET [Type ID] = ?, [Device Label] = ?, [Annunciator Panel Map] = ?, "
                    "[Annunciator Point Map] = ?, [Forward Activated] = ?, [Verification or Silence] = ?, "
                    "[Tracking] = ?, [Day/Night Setting or Walktest] = ?, [Sensitivity] = ?, [CBE] = ?, [CCBE] = ? "
                    "WHERE ") +
            PointKeyCondition(),
        parameters);
    if (changed != 1) throw dao::DaoError(3021, "The point is no longer in the database.");
    transaction.Commit();
  } catch (const dao::DaoError& error) {
    Tell(ui, "Check Data", error.what());
    return false;
  }
  check.MarkOutOfDate();
  return true;
}

bool CopyPoint(OpenDatabases& databases, NodeEdit& edit, ui::Services& ui, const PointWindowIdentity& identity,
               std::optional<int16_t> deviceId) {
  std::optional<ClipPoint> clip;
  try {
    if (deviceId) clip = ReadClip(databases, edit, identity, *deviceId);
  } catch (const dao::DaoError&) {
    clip.reset();
  }
  if (!clip) {
    Tell(ui, "", "Please select a device row for copying.");
    return false;
  }
  edit.PointClipboard = *clip;
  return true;
}

bool DeletePoint(OpenDatabases& databases, NodeEdit& edit, CheckStatus& check, ui::Services& ui,
                 const PointWindowIdentity& identity, int16_t deviceId, DeleteReason reason) {
  if (reason == DeleteReason::Cut) {
    if (const auto refusal = ReservedModuleRefusal(databases, edit, identity, deviceId)) {
      Tell(ui, "Device Edit", *refusal);
      return false;
    }
    if (!CopyPoint(databases, edit, ui, identity, deviceId)) return false;
  } else {
    CopyPoint(databases, edit, ui, identity, deviceId);
  }
  try {
    dao::Database& db = *databases.MainDb.db;
    dao::Transaction transaction(db);
    const int32_t deleted =
        db.Execute("DELETE FROM [QX7391 Device Data] WHERE " + PointKeyCondition(), Key(edit, identity, deviceId));
    transaction.Commit();
    if (deleted == 0) return false;
  } catch (const dao::DaoError& error) {
    Tell(ui, "Check Data", error.what());
    return false;
  }
  check.MarkOutOfDate();
  return true;
}

std::optional<int16_t> PastePoint(OpenDatabases& databases, const NodeEdit& edit, CheckStatus& check, ui::Services& ui,
                                  const PointWindowIdentity& identity) {
  const ClipPoint& clip = edit.PointClipboard;
  if (clip.Kind != identity.type || !databases.MainDb.db) return std::nullopt;
  const bool zones = identity.type == PointType::Zone;
  const std::string answer =
      ui.Input(zones ? ui::InputRequest{"To what Zone would you like to paste?", "Paste Zone"}
                     : ui::InputRequest{"To what Device address would you like to paste", "Paste Device"});
  if (answer.empty()) return std::nullopt;
  const std::optional<int16_t> rounded = basic::RoundToInt16(basic::Val(answer));
  if (!rounded || !InRange(identity, *rounded)) {
    Tell(ui, "Invalid Entry", ZoneRangeText(identity));
    return std::nullopt;
  }
  const int16_t n = *rounded;
  std::vector<Column> columns;
  if (zones) {
    const bool forward = n <= edit.ZoneBoundary;
    columns.push_back({"Type ID", forward ? 22 : 23});
    columns.push_back({"Forward Activated", basic::FromBool(forward)});
    if (!forward) columns.push_back({"CCBE", clip.CCBE});
  } else {
    columns.push_back({"Type ID", clip.TypeID});
    columns.push_back({"Forward Activated", clip.ForwardActivated});
  }
  columns.push_back({"Device Label", clip.DeviceLabel});
  columns.push_back({"Annunciator Panel Map", clip.AnnunPanelMap});
  columns.push_back({"Annunciator Point Map", clip.AnnunPointMap});
  columns.push_back({"CBE", clip.CBE});
  if (!zones) {
    columns.push_back({"Verification or Silence", clip.VerificationOrSilence});
    columns.push_back({"Tracking", clip.Tracking});
    columns.push_back({"Day/Night Setting or Walktest", clip.DayNightOrWalktest});
  }
  // An empty copied sensitivity leaves the new row's default.
  if (identity.type == PointType::Detector && !clip.Sensitivity.empty())
    columns.push_back({"Sensitivity", basic::RoundToInt16(basic::Val(clip.Sensitivity)).value_or(0)});
  return CreatePoint(databases, edit, check, ui, identity, n, basic::NumberText(n), columns);
}

std::optional<int16_t> AddNewPoint(OpenDatabases& databases, const NodeEdit& edit, CheckStatus& check, ui::Services& ui,
                                   const PointWindowIdentity& identity) {
  if (!databases.MainDb.db) return std::nullopt;
  const bool zones = identity.type == PointType::Zone;
  const std::string answer =
      ui.Input(zones ? ui::InputRequest{"What Zone would you like to add (1-240)", "New Zone"}
                     : ui::InputRequest{"What Device would you like to add (1-99)", "New Device"});
  if (answer.empty()) return std::nullopt;
  const double typed = basic::Val(answer);
  if (!InRange(identity, typed)) {
    Tell(ui, "Invalid Entry", ZoneRangeText(identity));
    return std::nullopt;
  }
  const int16_t n = basic::RoundToInt16(typed).value_or(0);
  const bool reverseZone = zones && typed > edit.ZoneBoundary;
  const std::vector<Column> columns = {
      {"Type ID", zones ? (reverseZone ? 23 : 22) : identity.type == PointType::Module ? 3 : 0},
      {"Forward Activated", basic::FromBool(!reverseZone)},
      {"CBE", reverseZone ? "OR()" : "()"},
      {"Verification Count", 0},
  };
  return CreatePoint(databases, edit, check, ui, identity, n, (typed < 0 ? "" : " ") + basic::DecimalText(typed),
                     columns);
}

}  // namespace pgmedit::points
