#include "versions/old_schema_copiers.h"

#include <string>

#include <prolarch/dao/error.h>

#include "versions/fire_alarm_tracking.h"
#include "versions/node_settings_columns.h"

namespace pgmedit::versions {
namespace {

using prolarch::dao::Database;
using prolarch::dao::DaoError;

const TableCopier kNodes{
    .source = "Nodes",
    .destination = "QX7391 System Data",
    .caption = "Copying Node Data ... ",
    .errorText = "The following error has occurred when copying Nodes:",
    .networkGuard = true,
    .columns = Columns(kNodeTimingColumns,
                   Renamed("Zone Boundary", "Boundary"),
                   Same("Software Control"),
                   // Older releases spelled it without the second "i".
                   ColumnCopy{.destination = "Database Identifier",
                              .source = "Database Identifer",
                              .whenMissing = WhenMissing::Skip,
                              .alternative = "Database Identifier"},
                   kNodePanelColumns,
                   Renamed("TXB Ch A Low / High", "MIN Ch A Low / High"),
                   Same("TXB Ch B Low / High"),
                   Renamed("Dual Port", "Style 7"),
                   Optional("TXB Supports Dual Port", "TXB Supports Dual Port", Fill::True),
                   Optional("QB 5512 installed", "QB 5512 installed", Fill::True),
                   kNodeReportingColumns,
                   Renamed("QX7391 Database", "QX7391"),
                   Optional("DaylightSaving", "Daylight Savings Time", Fill::True),
                   Optional("ANX Supervisory", "ANX Supervisory", Fill::False),
                   Optional("Detector Verification Count", "Detector Verification Count", Fill::Zero),
                   Optional("TimeSync", "TimeSync", Fill::False),
                   Optional("AsrLockout", "ASR Lockout", Fill::False),
                   Optional("AsrLanFail", "ASR Lockout During LAN Failure", Fill::True),
                   Optional("InternationalAlarm", "InternationalAlarm", Fill::False),
                   Optional("HighRateBatteryCharge", "HighRateBatteryCharge", Fill::False),
                   Optional("ImprovedDiagnosticsPresent", "ImprovedDiagnosticPresent", Fill::False),
                   Optional("SignalSilenceInhibitMode", "SignalSilenceInhibitMode", Fill::Zero),
                   // A converted node is stamped with the moment of its conversion.
                   kTimeStampNow,
                   kDateStampNow),
    .whenSourceMissing = WhenTableMissing::FailQuietly,
    .whenDestinationMissing = WhenTableMissing::FailQuietly};

const TableCopier kLoops{
    .source = "Loops",
    .destination = "QX7391 Loop Data",
    .caption = "Copying Loop Data ... ",
    .errorText = "The following error has occurred when copying Loops:",
    .networkGuard = true,
    .columns = {Same("Node ID"),
                Same("Loop ID"),
                // The old schema marks Style 6 loops, the current one Style 4 loops.
                {.destination = "Style4/6", .source = "Style 6", .conversion = kTruthNot}}};

// Zones stand on loop 0; an old module's number is its address plus 100.
constexpr std::string_view kPointType = "CASE WHEN [Loop ID] = 0 THEN 3 WHEN {} > 100 THEN 2 ELSE 1 END";
constexpr std::string_view kPointAddress = "CASE WHEN [Loop ID] = 0 THEN {} WHEN {} > 100 THEN {} - 100 ELSE {} END";
// Only an exact "L" or "H" is low or high; the old column compares without regard to case.
constexpr std::string_view kSensitivity =
    "CASE WHEN {} = 'L' COLLATE BINARY THEN 2 WHEN {} = 'H' COLLATE BINARY THEN 1 ELSE 0 END";

const TableCopier kDevices{
    .source = "Devices",
    .destination = "QX7391 Device Data",
    .caption = "Copying Device Data ... ",
    .errorText = "The following error has occurred when copying Devices:",
    .networkGuard = true,
    .columns = {Same("Node ID"),
                {.destination = "Type", .source = "Device ID", .conversion = kPointType},
                {.destination = "Device ID", .source = "Device ID", .conversion = kPointAddress},
                Same("Loop ID"),
                Renamed("Type ID", "Type"),
                Same("Trouble Type"),
                {.destination = "Sensitivity", .source = "Sensitivity", .conversion = kSensitivity},
                Renamed("CBE", "CBE_Ascii"),
                Renamed("CCBE", "CCBE_Ascii"),
                Same("Device Label"),
                Renamed("Annunciator Panel Map", "Annun ID"),
                Renamed("Annunciator Point Map", "Annun Point ID"),
                Renamed("Verification Count", "Verify Counter"),
                Same("Alarm Level"),
                Same("Forward Activated"),
                Renamed("Verification or Silence", "Detector Verification / Silence"),
                Renamed("Disabled Device or Offhook", "Disable / Offhook"),
                Renamed("Day/Night Setting or WalkTest", "DayNight / WalkTest"),
                Same("Tracking")},
    // The current schema keeps no point that is not installed.
    .filter = RowFilter{.column = "Installed", .condition = "[Installed] IS NULL OR [Installed] <> 0"}};

const TableCopier kAnnunciators{
    .source = "Annunciators",
    .destination = "QX7391 Annunciators",
    .caption = "Copying Annunciator Data ... ",
    .errorText = "The following error has occurred when copying Annunciators:",
    .networkGuard = true,
    .columns = {Same("Node ID"), Renamed("Annunciator ID", "Annun ID"), Same("Label")}};

const TableCopier kAnnunciatorPoints{
    .source = "AnnunciatorPoints",
    .destination = "QX7391 Annunciator Points",
    .caption = "Copying Annunciator Point Data ... ",
    .errorText = "The following error has occurred when copying AnnunciatorPoints:",
    .networkGuard = true,
    .columns = {Same("Node ID"), Renamed("Annunciator ID", "Annun ID"), Renamed("Point ID", "Annun Point ID"),
                Renamed("Type ID", "AnnunType"), Same("Red LED"), Same("Yellow LED")}};

const TrackingRule kOldTracking{.nodes = "Nodes", .catalogue = "Device Types", .typeColumn = "Type"};

bool HasField(Database& db, std::string_view table, std::string_view field) {
  try {
    return db.FieldExists(table, field);
  } catch (const DaoError&) {
    return false;
  }
}

}  // namespace

double GetOldSchemaLevel(Database& old) {
  if (!HasField(old, "Nodes", "Detector Verification Count")) return 2.77;
  return HasField(old, "Nodes", "InternationalAlarm") ? 3.0 : 2.82;
}

CopyResult ConvertNodes(TableCopyFrame& frame, bool& nfpa72a) {
  if (frame.Copy(kNodes) != CopyResult::Copied) return CopyResult::Failed;
  return TellNfpa72aNodes(frame, kNodes, kOldTracking, nfpa72a);
}

CopyResult ConvertDevices(TableCopyFrame& frame, bool nfpa72a) {
  if (frame.Copy(kDevices) != CopyResult::Copied) return CopyResult::Failed;
  return nfpa72a ? ClearFireAlarmTracking(frame, kDevices, kOldTracking) : CopyResult::Copied;
}

CopyResult ConvertLoops(TableCopyFrame& frame) { return frame.Copy(kLoops); }
CopyResult ConvertAnnunciators(TableCopyFrame& frame) { return frame.Copy(kAnnunciators); }
CopyResult ConvertAnnunciatorPoints(TableCopyFrame& frame) { return frame.Copy(kAnnunciatorPoints); }

}  // namespace pgmedit::versions
