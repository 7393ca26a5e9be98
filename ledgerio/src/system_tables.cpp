#include <prolarch/ledgerio/system_tables.h>

#include <string>

#include <prolarch/platform/debug_line.h>
#include "field_values.h"
#include "keyed_upsert.h"
#include "row_walk.h"

namespace ledgerio {
namespace {

constexpr int32_t kLoops = 10;
constexpr int32_t kAnnunciators = 32;

// How a system option column reads back into its byte.
enum class OptionRead {
  LowByte,   // the low 8 bits
  Flag,      // 1 when the low 8 bits are not 0
  LibDet,    // the panel counts library entries from 0: 0 (none) gives 255, v gives v - 1
  LibPlus98  // the panel numbers these library entries from 99: 0 gives 255, v gives v + 98
};

struct SystemOption {
  const char* column;
  uint8_t QX7391_SYSTEM_DATA::*field;
  OptionRead read;
};

using S = QX7391_SYSTEM_DATA;
using enum OptionRead;
constexpr SystemOption kOptions[] = {
    {"PWRX Installed", &S::pwrxInstalled, LowByte},
    {"Alarm Verification Time", &S::alarmVerificationTime, LowByte},
    {"Lib Det", &S::libDet, LibDet},
    {"Lib Mon", &S::libMon, LibPlus98},
    {"Lib Ctrl", &S::libCtrl, LibPlus98},
    {"Drift Dilution", &S::driftDilution, LowByte},
    {"Pre Signal Delay", &S::preSignalDelay, LowByte},
    {"Silence Inhibit Time", &S::silenceInhibitTime, LowByte},
    {"Cut Out Time", &S::cutOutTime, LowByte},
    {"Zone Boundary", &S::zoneBoundary, LowByte},
    {"Software Control", &S::softwareControl, LowByte},
    {"Battery Type", &S::batteryType, LowByte},
    {"Battery Capacity", &S::batteryCapacity, LowByte},
    {"Battery Standby", &S::batteryStandby, LowByte},
    {"High Detector Zone", &S::highDetectorZone, LowByte},
    {"Low Detector Zone", &S::lowDetectorZone, LowByte},
    {"DIALCOM Address", &S::dialcomAddress, LowByte},
    {"Detector Verification Count", &S::detectorVerificationCount, LowByte},
    {"Terminal Supervision", &S::terminalSupervision, Flag},
    {"Printer Supervision", &S::printerSupervision, Flag},
    {"Status Line Enabled", &S::statusLineEnabled, Flag},
    {"Key Lock", &S::keyLock, Flag},
    {"Local Panel Printer", &S::localPanelPrinter, Flag},
    {"Print Control Point", &S::printControlPoint, Flag},
    {"NONA / NOA Reporting", &S::nonaNoaReporting, Flag},
    {"Z8 Devices", &S::z8Devices, Flag},
    {"Screen Saver Enabled", &S::screenSaverEnabled, Flag},
    {"Multi Line CRT Enabled", &S::multiLineCrtEnabled, Flag},
    {"Printer Trouble Inhibit", &S::printerTroubleInhibit, Flag},
    {"Redirect Reports to CRT", &S::redirectReportsToCrt, Flag},
    {"NFPA 72A", &S::nfpa72A, Flag},
    {"NFPA 72B", &S::nfpa72B, Flag},
    {"NFPA 72C", &S::nfpa72C, Flag},
    {"NFPA 72D", &S::nfpa72D, Flag},
    {"NFPA 71", &S::nfpa71, Flag},
    {"NFPA RCV", &S::nfpaRcv, Flag},
    {"Event Reminder", &S::eventReminder, Flag},
    {"Device Blink", &S::deviceBlink, Flag},
    {"TXB Ch A Low / High", &S::txbChALowHigh, Flag},
    {"TXB Ch B Low / High", &S::txbChBLowHigh, Flag},
    {"Dual Port", &S::dualPort, Flag},
    {"TXB Supports Dual Port", &S::txbSupportsDualPort, Flag},
    {"QB 5512 installed", &S::qb5512Installed, Flag},
    {"JCI QB-NET installed", &S::jciQbNetInstalled, Flag},
    {"Printer Error Continue", &S::printerErrorContinue, Flag},
    {"Bi-Direction Copy Enabled", &S::biDirectionCopyEnabled, Flag},
    {"Security Module Reporting", &S::securityModuleReporting, Flag},
    {"Drift Compensation", &S::driftCompensation, Flag},
    {"Pager", &S::pager, Flag},
    {"Modem", &S::modem, Flag},
    {"RMX Enabled", &S::rmxEnabled, Flag},
    {"Rapid Polling Enabled", &S::rapidPollingEnabled, Flag},
    {"Pre-Alarm", &S::preAlarm, Flag},
    {"ANX Supervisory", &S::anxSupervisory, Flag},
    {"QX7391 Database", &S::qx7391Database, Flag},
    {"DaylightSaving", &S::daylightSaving, Flag},
    {"AsrLockout", &S::asrLockout, Flag},
    {"AsrLanFail", &S::asrLanFail, Flag},
    {"InternationalAlarm", &S::internationalAlarm, Flag},
    {"ImprovedDiagnosticsPresent", &S::improvedDiagnosticsPresent, Flag},
    {"SignalSilenceInhibitMode", &S::signalSilenceInhibitMode, LowByte},
};

uint8_t ReadOption(const Value& value, OptionRead read) {
  const uint8_t low = ReadLowByte(value);
  switch (read) {
    case LowByte: return low;
    case Flag: return low != 0 ? 1 : 0;
    case LibDet: return low == 0 ? 255 : static_cast<uint8_t>(low - 1);
    case LibPlus98: return low == 0 ? 255 : static_cast<uint8_t>(low + 98);
  }
  return low;
}

const std::string kLoopKeyCriteria = KeyCriteria({"NetworkID", "Node ID", "Loop ID"});
const std::string kAnnunciatorKeyCriteria = KeyCriteria({"NetworkID", "Node ID", "Annunciator ID"});
const std::string kSystemKeyCriteria = KeyCriteria({"NetworkID", "Node ID"});

// A loop's row is made afresh: the old one goes, and a new one comes when the loop is installed.
void WriteLoops(Database& db, const QX7391_SYSTEM_DATA& system) {
  Recordset loops = db.OpenRecordset("QX7391 Loop Data");
  for (int32_t n = 1; n <= kLoops; ++n) {
    if (loops.FindFirst(kLoopKeyCriteria, {Value(system.networkId), Value(system.node), Value(n)})) loops.Delete();
    if (system.loopStyle[n] <= 0) continue;
    loops.AddNew();
    loops.SetField("NetworkID", Value(system.networkId));
    loops.SetField("Node ID", Integer16(system.node));
    loops.SetField("Loop ID", Value(n));
    loops.SetField("Style4/6", YesNo(system.loopStyle[n] == 4));
    loops.SetField("DetectorMode", Value(system.detectorMode[n] != 0 ? 1 : 0));
    loops.SetField("ModuleMode", Value(system.moduleMode[n] != 0 ? 1 : 0));
    loops.Update();
  }
}

// An installed annunciator keeps the label of its row; a new row is labelled " ".
void WriteAnnunciators(Database& db, const QX7391_SYSTEM_DATA& system) {
  Recordset panels = db.OpenRecordset("QX7391 Annunciators");
  for (int32_t a = 1; a <= kAnnunciators; ++a) {
    const bool found = panels.FindFirst(kAnnunciatorKeyCriteria, {Value(system.networkId), Value(system.node), Value(a)});
    if (system.annunciatorInstalled[a] != 1) {
      if (found) panels.Delete();
      continue;
    }
    if (found) {
      panels.Edit();
    } else {
      panels.AddNew();
      panels.SetField("Label", Value(" "));
    }
    panels.SetField("NetworkID", Value(system.networkId));
    panels.SetField("Node ID", Integer16(system.node));
    panels.SetField("Annunciator ID", Value(a));
    panels.Update();
  }
}

int32_t DatabaseIdentifier(const QX7391_SYSTEM_DATA& system) {
  const uint8_t* b = system.databaseIdentifier;
  return static_cast<int32_t>(uint32_t{b[0]} | uint32_t{b[1]} << 8 | uint32_t{b[2]} << 16 | uint32_t{b[3]} << 24);
}

void WriteSystemRow(Database& db, const QX7391_SYSTEM_DATA& system) {
  Recordset rows = db.OpenRecordset("QX7391 System Data");
  EditOrAdd(rows, kSystemKeyCriteria, {Value(system.networkId), Value(system.node)});
  rows.SetField("NetworkID", Value(system.networkId));
  rows.SetField("Node ID", Value(static_cast<uint8_t>(system.node)));
  rows.SetField("Job Name", Text(system.jobName));
  for (const SystemOption& option : kOptions) rows.SetField(option.column, Value(system.*option.field));
  rows.SetField("Database Identifier", Value(DatabaseIdentifier(system)));
  rows.Update();
}

LEDGERIO_MGR_ERR WriteSystem(Database& db, const QX7391_SYSTEM_DATA& system) {
  prolarch::dao::Transaction transaction(db);
  LEDGERIO_MGR_ERR result = LEDGERIO_MGR_SUCCESS;
  KeepFirstFailure(result, InSavepoint(db, kReportAs3, [&] { WriteLoops(db, system); }));
  KeepFirstFailure(result, InSavepoint(db, kReportAs3, [&] { WriteAnnunciators(db, system); }));
  KeepFirstFailure(result, InSavepoint(db, kReportAs3, [&] { WriteSystemRow(db, system); }));
  transaction.Commit();
  return result;
}

// A reading stage: a database error ends it, reported, and the next stage still runs.
template <typename Stage>
LEDGERIO_MGR_ERR ReadStage(Stage&& stage) {
  try {
    return stage();
  } catch (const DaoError& error) {
    ReportDatabaseError(error);
    return LEDGERIO_MGR_DATABASE_ERROR;
  }
}

NodeRows RowsOfNode(const char* table, uint8_t node) { return {table, "[Node ID] = ?", {Value(node)}, node}; }

LEDGERIO_MGR_ERR ReadLoops(Database& db, uint8_t node, QX7391_SYSTEM_DATA& system) {
  for (int32_t& style : system.loopStyle) style = 0;
  std::optional<Recordset> loops = SelectNodeRows(db, RowsOfNode("QX7391 Loop Data", node));
  if (!loops) return LEDGERIO_MGR_DATABASE_ERROR;
  for (; !loops->Eof(); loops->MoveNext()) {
    const int32_t n = ReadInteger(loops->Field("Loop ID"));
    if (n < 1 || n > kLoops) {
      prolarch::DebugLine("Loop %d of node N%d is out of range; its row is skipped.", n, node);
      continue;
    }
    system.loopStyle[n] = ReadFlag(loops->Field("Style4/6")) ? 4 : 6;
    system.detectorMode[n] = ReadLowByte(loops->Field("DetectorMode"));
    system.moduleMode[n] = ReadLowByte(loops->Field("ModuleMode"));
  }
  return LEDGERIO_MGR_SUCCESS;
}

LEDGERIO_MGR_ERR ReadAnnunciators(Database& db, uint8_t node, QX7391_SYSTEM_DATA& system) {
  std::optional<Recordset> panels = SelectNodeRows(db, RowsOfNode("QX7391 Annunciators", node));
  if (!panels) return LEDGERIO_MGR_DATABASE_ERROR;
  for (; !panels->Eof(); panels->MoveNext()) {
    const int32_t a = ReadLowByte(panels->Field("Annunciator ID"));
    if (a < 1 || a > kAnnunciators) {
      prolarch::DebugLine("Annunciator %d of node N%d is out of range; its row is skipped.", a, node);
      continue;
    }
    system.annunciatorInstalled[a] = 1;
  }
  return LEDGERIO_MGR_SUCCESS;
}

LEDGERIO_MGR_ERR ReadSystemRow(Database& db, uint8_t node, QX7391_SYSTEM_DATA& system) {
  std::optional<Recordset> rows = SelectNodeRows(db, RowsOfNode("QX7391 System Data", node));
  if (!rows) return LEDGERIO_MGR_DATABASE_ERROR;
  if (rows->Eof()) return LEDGERIO_MGR_ROW_MISSING;
  const Recordset& row = *rows;
  system.networkId = 0;
  system.node = ReadLowByte(row.Field("Node ID"));
  ReadText(row.Field("Job Name"), system.jobName);
  for (const SystemOption& option : kOptions) system.*option.field = ReadOption(row.Field(option.column), option.read);
  const auto identifier = static_cast<uint32_t>(row.Field("Database Identifier").AsInt32());
  for (int i = 0; i < 4; ++i) system.databaseIdentifier[i] = static_cast<uint8_t>(identifier >> (8 * i));
  return LEDGERIO_MGR_SUCCESS;
}

}  // namespace
}  // namespace ledgerio

using namespace ledgerio;

LEDGERIO_MGR_ERR WriteSystemInfoToDatabase(const QX7391_SYSTEM_DATA& system, bool runTime) {
  return WithLockedDatabase(DatabaseSource::Bound(runTime), kReportAs3,
                            [&](Database& db) { return WriteSystem(db, system); });
}

LEDGERIO_MGR_ERR WriteSystemInfoToDatabase(const QX7391_SYSTEM_DATA& system, const char* path) {
  return WithLockedDatabase(DatabaseSource::AtPath(path), kReportAs3,
                            [&](Database& db) { return WriteSystem(db, system); });
}

LEDGERIO_MGR_ERR ReadSystemInfoFromDatabase(uint8_t node, QX7391_SYSTEM_DATA& system, const char* path) {
  return WithLockedDatabase(DatabaseSource::AtPath(path), kReportAs3, [&](Database& db) {
    LEDGERIO_MGR_ERR result = LEDGERIO_MGR_SUCCESS;
    KeepFirstFailure(result, ReadStage([&] { return ReadLoops(db, node, system); }));
    KeepFirstFailure(result, ReadStage([&] { return ReadAnnunciators(db, node, system); }));
    KeepFirstFailure(result, ReadStage([&] { return ReadSystemRow(db, node, system); }));
    return result;
  });
}
