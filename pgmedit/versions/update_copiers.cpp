#include "versions/update_copiers.h"

#include <initializer_list>
#include <string>

#include "versions/fire_alarm_tracking.h"

namespace pgmedit::versions {
namespace {

std::vector<ColumnCopy> SameColumns(std::initializer_list<std::string_view> names) {
  std::vector<ColumnCopy> columns;
  for (std::string_view name : names) columns.push_back(Same(name));
  return columns;
}

std::vector<ColumnCopy> NodeColumns() {
  std::vector<ColumnCopy> columns = SameColumns(
      {"Node ID", "Job Name", "PWRX Installed", "Alarm Verification Time", "Lib Det", "Lib Mon", "Lib Ctrl",
       "Drift Dilution", "Pre Signal Delay", "Silence Inhibit Time", "Cut Out Time", "Zone Boundary",
       "Software Control", "Database Identifier", "Battery Type", "Battery Capacity", "Battery Standby",
       "High Detector Zone", "Low Detector Zone", "DIALCOM Address", "Terminal Supervision", "Printer Supervision",
       "Status Line Enabled", "Key Lock", "Local Panel Printer", "Print Control Point", "NONA / NOA Reporting",
       "Z8 Devices", "Screen Saver Enabled", "Multi Line CRT Enabled", "NFPA 72A", "NFPA 72B", "NFPA 72C", "NFPA 72D",
       "NFPA 71", "NFPA RCV", "Event Reminder", "Device Blink", "TXB Ch A Low / High", "TXB Ch B Low / High",
       "Dual Port"});
  for (const auto& [name, fill] : {std::pair{"TXB Supports Dual Port", Fill::True},
                                   {"QB 5512 installed", Fill::True},
                                   {"JCI QB-NET installed", Fill::True}})
    columns.push_back(Optional(name, name, fill));
  for (const ColumnCopy& column :
       SameColumns({"Printer Error Continue", "Bi-Direction Copy Enabled", "Redirect Reports to CRT",
                    "Printer Trouble Inhibit", "Security Module Reporting", "Drift Compensation", "Pager", "Modem",
                    "Pre-Alarm", "Rapid Polling Enabled", "RMX Enabled", "Database Revision", "Backup Node",
                    "QX7391 Database"}))
    columns.push_back(column);
  for (const auto& [name, fill] : {std::pair{"DaylightSaving", Fill::True},
                                   {"ANX Supervisory", Fill::False},
                                   {"Detector Verification Count", Fill::Zero},
                                   {"TimeSync", Fill::False},
                                   {"AsrLockout", Fill::False},
                                   {"AsrLanFail", Fill::True},
                                   {"InternationalAlarm", Fill::False},
                                   {"HighRateBatteryCharge", Fill::False},
                                   {"ImprovedDiagnosticsPresent", Fill::False},
                                   {"SignalSilenceInhibitMode", Fill::Zero}})
    columns.push_back(Optional(name, name, fill));
  columns.push_back(kTimeStampNow);
  columns.push_back(kDateStampNow);
  // The site of the node that a scratch row backs up: crash recovery restores that node.
  columns.push_back({.destination = "Backup Network", .source = "Backup Network", .whenMissing = WhenMissing::Skip});
  return columns;
}

const TableCopier kNodes{.source = "QX7391 System Data",
                         .destination = "QX7391 System Data",
                         .caption = "Copying Node Data ... ",
                         .errorText = "The following error has occurred when copying Nodes:",
                         .networkGuard = true,
                         .columns = NodeColumns()};

const TableCopier kLoops{
    .source = "QX7391 Loop Data",
    .destination = "QX7391 Loop Data",
    .caption = "Copying Loop Data ... ",
    .errorText = "The following error has occurred when copying Loops:",
    .networkGuard = true,
    .columns = {Same("Node ID"), Same("Loop ID"), Same("Style4/6"),
                // What a download sends for the loop.
                {.destination = "DetectorMode", .source = "DetectorMode", .whenMissing = WhenMissing::Skip},
                {.destination = "ModuleMode", .source = "ModuleMode", .whenMissing = WhenMissing::Skip}}};

const TableCopier kDevices{
    .source = "QX7391 Device Data",
    .destination = "QX7391 Device Data",
    .caption = "Copying Device Data ... ",
    .errorText = "The following error has occurred when copying Devices:",
    .networkGuard = true,
    .columns = SameColumns({"Node ID", "Device ID", "Loop ID", "Type", "Type ID", "Trouble Type", "Sensitivity", "CBE",
                            "CCBE", "Device Label", "Annunciator Panel Map", "Annunciator Point Map",
                            "Verification Count", "Alarm Level", "Forward Activated", "Verification or Silence",
                            "Disabled Device or Offhook", "Day/Night Setting or Walktest", "Tracking",
                            "Clear Air Level"})};

const TableCopier kAnnunciators{.source = "QX7391 Annunciators",
                                .destination = "QX7391 Annunciators",
                                .caption = "Copying Annunciator Data ... ",
                                .errorText = "The following error has occurred when copying Annunciators:",
                                .networkGuard = true,
                                .columns = SameColumns({"Node ID", "Annunciator ID", "Label"})};

const TableCopier kAnnunciatorPoints{
    .source = "QX7391 Annunciator Points",
    .destination = "QX7391 Annunciator Points",
    .caption = "Copying Annunciator Point Data ... ",
    .errorText = "The following error has occurred when copying AnnunciatorPoints:",
    .networkGuard = true,
    .columns = SameColumns({"Node ID", "Annunciator ID", "Point ID", "Type ID", "Red LED", "Yellow LED"})};

const TrackingRule kTracking{.nodes = "QX7391 System Data", .catalogue = "QX7391DeviceType", .typeColumn = "Type ID"};

DiagnosticsTable Diagnostics(std::string_view table, std::string_view errorText, std::string_view cancelled,
                             std::initializer_list<std::string_view> columns) {
  TableCopier copier{.source = table,
                     .destination = table,
                     .caption = "Copying Diagnostic Data ... ",
                     .errorText = errorText,
                     .columns = {},
                     .whenSourceMissing = WhenTableMissing::PassOver,
                     .whenDestinationMissing = WhenTableMissing::TellNotInTemplate};
  for (std::string_view column : columns)
    copier.columns.push_back({.destination = column, .source = column, .whenMissing = WhenMissing::Skip});
  return {std::move(copier), cancelled};
}

}  // namespace

CopyResult UpdateNodes(TableCopyFrame& frame, bool& nfpa72a) {
  if (frame.Copy(kNodes) != CopyResult::Copied) return CopyResult::Failed;
  return TellNfpa72aNodes(frame, kNodes, kTracking, nfpa72a);
}

CopyResult UpdateLoops(TableCopyFrame& frame) { return frame.Copy(kLoops); }

CopyResult UpdateDevices(TableCopyFrame& frame, bool nfpa72a) {
  if (frame.Copy(kDevices) != CopyResult::Copied) return CopyResult::Failed;
  return nfpa72a ? ClearFireAlarmTracking(frame, kDevices, kTracking) : CopyResult::Copied;
}

CopyResult UpdateAnnunciators(TableCopyFrame& frame) { return frame.Copy(kAnnunciators); }
CopyResult UpdateAnnunciatorPoints(TableCopyFrame& frame) { return frame.Copy(kAnnunciatorPoints); }

const std::vector<DiagnosticsTable>& DiagnosticsTables() {
  static const std::vector<DiagnosticsTable> tables = {
      Diagnostics("QX7391DiagMain", "The following error has occurred when copying Diagnostic Main Data:",
                  "Update cancelled during QX7391 Diagnostic Main Copy",
                  {"NetworkID",
                   "NodeID",
                   "DiagnosticAreaLastClear",
                   "HighestStackLevel",
                   "ReturnStackErrorCounter",
                   "IrqSchedulerErrorCounter",
                   "SoftwareRebootCounter",
                   "PorRebootCounter",
                   "SoftwareRebootIdx",
                   "PorRebootIdx",
                   "SoftwareClearCounter",
                   "SoftwareClearIdx",
                   "CommDownRebootCounter",
                   "CommDownRebootIdx",
                   "ValidPatternAllCountCpu",
                   "ValidPatternNewCountCpu",
                   "InitCbeTime",
                   "CcbeBufferErrCount",
                   "ValidPatternAllCountQb",
                   "ValidPatternNewCountQb",
                   "LabelErrorAddress1",
                   "LabelErrorAddress2",
                   "ValidPatternAllCountDia1",
                   "ValidPatternNewCountDia",
                   "ValidPatternAllCountDia2",
                   "CpuOverflowPacketType",
                   "DiaOverflowPacketType",
                   "TypeIdErrorAddress",
                   "DownloadTimeoutCount"}),
      Diagnostics("QX7391DiagCbeErrs", "The following error has occurred when copying Diagnostic CBE Errors:",
                  "Update cancelled during QX7391 Diagnostic CBE Errors Copy",
                  {"NetworkID", "NodeID", "TypeOfDevice", "LoopID", "Timestamp", "AddressOfCbe"}),
      Diagnostics("QX7391DiagRebootTimes", "The following error has occurred when copying Diagnostic Reboot TImes:",
                  "Update cancelled during QX7391 Diagnostic Reboot Times Copy",
                  {"NetworkID", "NodeID", "TypeOfReboot", "ArrayIdx", "Timestamp"}),
      Diagnostics("QX7391DiagSoftwareClearTimes",
                  "The following error has occurred when copying Diagnostic Software Clear Times:",
                  "Update cancelled during QX7391 Diagnostic Software Clear Times Copy",
                  {"NetworkID", "NodeID", "ArrayIdx", "Timestamp", "ValidPattern1", "ValidPattern2", "ValidPattern3",
                   "ValidPattern4", "ValidPattern5"}),
      Diagnostics("QX7391DiagTypeIdErrs", "The following error has occurred when copying Diagnostic Type ID Errors:",
                  "Update cancelled during QX7391 Diagnostic Type ID Errors Copy",
                  {"NetworkID", "NodeID", "LoopID", "TypeOfDevice", "Timestamp", "AddressOfStatus0"}),
      Diagnostics("QX7391DiagValidPatterns", "The following error has occurred when copying Diagnostic Valid Patterns:",
                  "Update cancelled during QX7391 Diagnostic Valid Patterns Copy",
                  {"NetworkID", "NodeID", "Assembly", "Bank", "ValidPattern", "ValidPatternAsciiHex", "SavedValue1",
                   "SavedValueAsciiHex1", "SavedValue2", "SavedValueAsciiHex2", "SavedCount1", "SavedCount2"}),
      Diagnostics("QX7391DiagCommFailMessages",
                  "The following error has occurred when copying Diagnostic Comm Failure Messages:",
                  "Update cancelled during QX7391 Diagnostic Comm Failure Messages Copy",
                  {"NetworkID", "NodeID", "FailMessageIdx", "MessageDestination", "CommFailType", "MessageSource",
                   "ScbAddress", "MessageSize", "MessageType", "PacketSize", "Checksum"}),
      Diagnostics("QX7391DiagCommErrs", "The following error has occurred when copying Diagnostic Comm Errors:",
                  "Update cancelled during QX7391 Diagnostic Comm Errors Copy",
                  {"NetworkID", "NodeID", "TypeOfCommErr", "Assembly", "Count"}),
      Diagnostics("QX7391DiagAssemblyErrs", "The following error has occurred when copying Diagnostic Assembly Errors:",
                  "Update cancelled during QX7391 Diagnostic Assembly Errors Copy",
                  {"NetworkID", "NodeID", "Assembly", "HighestQueue", "HeadSave", "TailSave", "WatchdogUpdateCount"}),
      Diagnostics("QX7391DiagOverflow", "The following error has occurred when copying Diagnostic Oveflow Data:",
                  "Update cancelled during QX7391 Diagnostic Overflow Data Copy",
                  {"NetworkID", "NodeID", "Assembly", "Counter", "Pkt1", "Pkt2", "Pkt3", "Pkt4", "Pkt5", "Pkt6", "Pkt7",
                   "Pkt8", "Pkt9", "Pkt10", "Pkt11", "Pkt12", "Pkt13", "Pkt14"}),
  };
  return tables;
}

}  // namespace pgmedit::versions
