#pragma once
#include <array>

#include "versions/table_copy.h"

// The node settings that the conversion from the old schema and Save As into it both copy as they
// stand, in the runs in which both lists hold them.
namespace pgmedit::versions {

inline constexpr std::array kNodeTimingColumns{
    Same("Node ID"),
    Same("Job Name"),
    Same("PWRX Installed"),
    Same("Alarm Verification Time"),
    Same("Lib Det"),
    Same("Lib Mon"),
    Same("Lib Ctrl"),
    Same("Drift Dilution"),
    Same("Pre Signal Delay"),
    Same("Silence Inhibit Time"),
    Same("Cut Out Time")};

inline constexpr std::array kNodePanelColumns{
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
    ColumnCopy{.destination = "Device Blink", .source = "Device Blink", .conversion = kTruthNot}};

inline constexpr std::array kNodeReportingColumns{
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
    Same("Backup Node")};

}  // namespace pgmedit::versions
