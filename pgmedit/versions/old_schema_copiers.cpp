#include "versions/old_schema_copiers.h"

#include <string>

#include <prolarch/dao/error.h>
#include <prolarch/dao/recordset.h>

namespace pgmedit::versions {
namespace {

using prolarch::dao::Database;
using prolarch::dao::DaoError;
using prolarch::dao::Recordset;
using prolarch::dao::RecordsetType;

// A Yes/No turned over as a truth value: any non-zero becomes False, 0 becomes True.
constexpr std::string_view kNot = "CASE WHEN {} IS NULL THEN NULL WHEN {} <> 0 THEN 0 ELSE -1 END";

ColumnCopy Same(std::string_view name) { return {.destination = name, .source = name}; }
ColumnCopy Renamed(std::string_view destination, std::string_view source) {
  return {.destination = destination, .source = source};
}
// A column that old releases may lack: it then gets `fill`.
ColumnCopy Optional(std::string_view destination, std::string_view source, Fill fill) {
  return {.destination = destination, .source = source, .whenMissing = WhenMissing::Fallback, .fill = fill};
}

const TableCopier kNodes{
    .source = "Nodes",
    .destination = "QX7391 System Data",
    .caption = "Copying Node Data ... ",
    .errorText = "The following error has occurred when copying Nodes:",
    .networkGuard = true,
    .columns =
        {Same("Node ID"),
         Same("Job Name"),
         Same("PWRX Installed"),
         Same("Alarm Verification Time"),
         Same("Lib Det"),
         Same("Lib Mon"),
         Same("Lib Ctrl"),
         Same("Drift Dilution"),
         Same("Pre Signal Delay"),
         Same("Silence Inhibit Time"),
         Same("Cut Out Time"),
         Renamed("Zone Boundary", "Boundary"),
         Same("Software Control"),
         // Older releases spelled it without the second "i".
         {.destination = "Database Identifier",
          .source = "Database Identifer",
          .whenMissing = WhenMissing::Skip,
          .alternative = "Database Identifier"},
         Same("Battery Type"),
         Same("Battery Capacity"),
         Same("Battery Standby"),
         Same("High Detector Zone"),
         Same("Low Detector Zone"),
         Same("DIALCOM Address"),
         Same("Terminal Supervision"),
         Same("Printer Supervision"),
         Same("Status Line Enabled"),
         Same("Key Lock"),
         Same("Local Panel Printer"),
         Same("Print Control Point"),
         Same("NONA / NOA Reporting"),
         Same("Z8 Devices"),
         Same("Screen Saver Enabled"),
         Same("Multi Line CRT Enabled"),
         Same("NFPA 72A"),
         Same("NFPA 72B"),
         Same("NFPA 72C"),
         Same("NFPA 72D"),
         Same("NFPA 71"),
         Same("NFPA RCV"),
         Same("Event Reminder"),
         // The old schema marks the nodes whose devices do not blink.
         {.destination = "Device Blink", .source = "Device Blink", .conversion = kNot},
         Renamed("TXB Ch A Low / High", "MIN Ch A Low / High"),
         Same("TXB Ch B Low / High"),
         Renamed("Dual Port", "Style 7"),
         Optional("TXB Supports Dual Port", "TXB Supports Dual Port", Fill::True),
         Optional("QB 5512 installed", "QB 5512 installed", Fill::True),
         Same("Printer Error Continue"),
         Same("Bi-Direction Copy Enabled"),
         Same("Redirect Reports to CRT"),
         Same("Printer Trouble Inhibit"),
         Same("Security Module Reporting"),
         Same("Drift Compensation"),
         Same("Pager"),
         Same("Modem"),
         Same("Pre-Alarm"),
         Same("Rapid Polling Enabled"),
         Same("RMX Enabled"),
         Same("Database Revision"),
         Same("Backup Node"),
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
         {.destination = "Time Stamp", .whenMissing = WhenMissing::Skip, .fill = Fill::TimeOfDay},
         {.destination = "Date Stamp", .whenMissing = WhenMissing::Skip, .fill = Fill::Today}},
    .whenTableMissing = WhenTableMissing::FailQuietly};

const TableCopier kLoops{
    .source = "Loops",
    .destination = "QX7391 Loop Data",
    .caption = "Copying Loop Data ... ",
    .errorText = "The following error has occurred when copying Loops:",
    .networkGuard = true,
    .columns = {Same("Node ID"),
                Same("Loop ID"),
                // The old schema marks Style 6 loops, the current one Style 4 loops.
                {.destination = "Style4/6", .source = "Style 6", .conversion = kNot}}};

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

// The fire-alarm device types of the old catalogue: groups 1 and 4 but types 41 and 56.
constexpr char kClearFireAlarmTracking[] =
    "UPDATE main.[QX7391 Device Data] SET [Tracking] = 0 WHERE [Type ID] IN (SELECT [Type] FROM source.[Device Types] "
    "WHERE [Type] <> 41 AND [Type] <> 56 AND ([Group ID] = 1 OR [Group ID] = 4))";

std::string Nfpa72aNotice(const std::string& node) {
  return "Node: " + node + "\r\n\r\n" + "NFPA 72A selection results in the removal of tracking options " + "\r\n" +
         "    for all currently installed FACP fire alarm points." + "\r\n\r\n";
}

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

int16_t ConvertNodes(TableCopyFrame& frame, bool& nfpa72a) {
  if (frame.Copy(kNodes) != kCopied) return kCopyFailed;
  try {
    Recordset nodes = frame.Source().OpenRecordset("SELECT [Node ID], [NFPA 72A] FROM [Nodes] ORDER BY rowid",
                                                   RecordsetType::Snapshot);
    for (; !nodes.Eof(); nodes.MoveNext()) {
      const prolarch::dao::Value marked = nodes.Field("NFPA 72A");
      if (marked.IsNull() || !marked.AsBool()) continue;
      Tell(frame.Context(), Nfpa72aNotice(nodes.Field("Node ID").AsTextOr("")));
      // The tracking goes once the points are copied, in the new file; the catalogue it needs
      // is checked here, where the node asks for it.
      if (!frame.Source().FieldExists("Device Types", "Type") || !frame.Source().FieldExists("Device Types", "Group ID"))
        throw DaoError(prolarch::dao::jet::kObjectNotFound,
                       "The database engine cannot find the table or query 'Device Types'.");
      nfpa72a = true;
    }
    return kCopied;
  } catch (const DaoError& error) {
    return frame.Report(kNodes, error);
  }
}

int16_t ConvertDevices(TableCopyFrame& frame, bool nfpa72a) {
  if (frame.Copy(kDevices) != kCopied) return kCopyFailed;
  if (!nfpa72a) return kCopied;
  try {
    frame.Work().Execute(kClearFireAlarmTracking);
    return kCopied;
  } catch (const DaoError& error) {
    return frame.Report(kDevices, error);
  }
}

int16_t ConvertLoops(TableCopyFrame& frame) { return frame.Copy(kLoops); }
int16_t ConvertAnnunciators(TableCopyFrame& frame) { return frame.Copy(kAnnunciators); }
int16_t ConvertAnnunciatorPoints(TableCopyFrame& frame) { return frame.Copy(kAnnunciatorPoints); }

}  // namespace pgmedit::versions
