#include "versions/export_copiers.h"

#include "versions/node_settings_columns.h"

namespace pgmedit::versions {
namespace {

// The scratch node (site 0, node 0) backs up a node under edit: it is no node of the site.
const RowFilter kWithoutScratchNode{.column = "NetworkID", .condition = "NOT ([NetworkID] = 0 AND [Node ID] = 0)"};

// A setting that older releases do not hold: left out of a template without it.
ColumnCopy Tolerant(std::string_view destination, std::string_view source) {
  return {.destination = destination, .source = source, .whenMissing = WhenMissing::Skip};
}

const TableCopier kNodes{
    .source = "QX7391 System Data",
    .destination = "Nodes",
    .caption = "Copying Node Data ... ",
    .errorText = "The following error has occurred when copying Nodes:",
    .columns = Columns(kNodeTimingColumns,
                   Renamed("Boundary", "Zone Boundary"),
                   Same("Software Control"),
                   Tolerant("Database Identifier", "Database Identifier"),
                   kNodePanelColumns,
                   Renamed("MIN Ch A Low / High", "TXB Ch A Low / High"),
                   Same("TXB Ch B Low / High"),
                   Renamed("Style 7", "Dual Port"),
                   kNodeReportingColumns,
                   Renamed("QX7391", "QX7391 Database"),
                   Tolerant("ANX Supervisory", "ANX Supervisory"),
                   Tolerant("Detector Verification Count", "Detector Verification Count"),
                   Tolerant("TimeSync", "TimeSync"),
                   Tolerant("InternationalAlarm", "InternationalAlarm"),
                   Tolerant("HighRateBatteryCharge", "HighRateBatteryCharge"),
                   kTimeStampNow,
                   kDateStampNow,
                   // Under the names that the conversion reads them by, where the release holds them.
                   Tolerant("TXB Supports Dual Port", "TXB Supports Dual Port"),
                   Tolerant("QB 5512 installed", "QB 5512 installed"),
                   Tolerant("Daylight Savings Time", "DaylightSaving"),
                   Tolerant("ASR Lockout", "AsrLockout"),
                   Tolerant("ASR Lockout During LAN Failure", "AsrLanFail")),
    .filter = kWithoutScratchNode};

const TableCopier kLoops{
    .source = "QX7391 Loop Data",
    .destination = "Loops",
    .caption = "Copying Loop Data ... ",
    .errorText = "The following error has occurred when copying Loops:",
    .columns = {Same("Node ID"), Same("Loop ID"),
                // The old schema marks Style 6 loops, the current one Style 4 loops.
                {.destination = "Style 6", .source = "Style4/6", .conversion = kTruthNot}},
    .filter = kWithoutScratchNode};

// An old module's number is its address plus 100.
constexpr std::string_view kOldAddress = "CASE WHEN [Type] = 2 THEN {} + 100 ELSE {} END";
// Any other value leaves the old templates' default, "M".
constexpr std::string_view kOldSensitivity = "CASE {} WHEN 0 THEN 'M' WHEN 1 THEN 'H' WHEN 2 THEN 'L' ELSE 'M' END";

const TableCopier kDevices{
    .source = "QX7391 Device Data",
    .destination = "Devices",
    .caption = "Copying Device Data ... ",
    .errorText = "The following error has occurred when copying Devices:",
    .columns = {Same("Node ID"),
                {.destination = "Device ID", .source = "Device ID", .conversion = kOldAddress},
                Same("Loop ID"),
                Renamed("Type", "Type ID"),
                Same("Trouble Type"),
                {.destination = "Sensitivity", .source = "Sensitivity", .conversion = kOldSensitivity},
                Renamed("CBE_Ascii", "CBE"),
                Renamed("CCBE_Ascii", "CCBE"),
                Same("Device Label"),
                Renamed("Annun ID", "Annunciator Panel Map"),
                Renamed("Annun Point ID", "Annunciator Point Map"),
                Renamed("Verify Counter", "Verification Count"),
                Same("Alarm Level"),
                Same("Forward Activated"),
                Renamed("Detector Verification / Silence", "Verification or Silence"),
                {.destination = "Installed", .fill = Fill::True},
                Renamed("Disable / Offhook", "Disabled Device or Offhook"),
                Renamed("DayNight / WalkTest", "Day/Night Setting or Walktest"),
                Same("Tracking")},
    .filter = kWithoutScratchNode};

const TableCopier kAnnunciators{
    .source = "QX7391 Annunciators",
    .destination = "Annunciators",
    .caption = "Copying Annunciator Data ... ",
    .errorText = "The following error has occurred when copying Annunciators:",
    .columns = {Same("Node ID"), Renamed("Annun ID", "Annunciator ID"), Same("Label")},
    .filter = kWithoutScratchNode};

const TableCopier kAnnunciatorPoints{
    .source = "QX7391 Annunciator Points",
    .destination = "AnnunciatorPoints",
    .caption = "Copying Annunciator Point Data ... ",
    .errorText = "The following error has occurred when copying AnnunciatorPoints:",
    .columns = {Same("Node ID"), Renamed("Annun ID", "Annunciator ID"), Renamed("Annun Point ID", "Point ID"),
                Renamed("AnnunType", "Type ID"), Same("Red LED"), Same("Yellow LED")},
    .filter = kWithoutScratchNode};

}  // namespace

CopyResult ExportNodes(TableCopyFrame& frame) { return frame.Copy(kNodes); }
CopyResult ExportLoops(TableCopyFrame& frame) { return frame.Copy(kLoops); }
CopyResult ExportDevices(TableCopyFrame& frame) { return frame.Copy(kDevices); }
CopyResult ExportAnnunciators(TableCopyFrame& frame) { return frame.Copy(kAnnunciators); }
CopyResult ExportAnnunciatorPoints(TableCopyFrame& frame) { return frame.Copy(kAnnunciatorPoints); }

}  // namespace pgmedit::versions
