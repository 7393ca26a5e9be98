#include "sysdata/sys_data_controls.h"

#include <algorithm>
#include <string>

namespace pgmedit::sysdata {
namespace {

using enum ControlKind;
using enum SysTab;
using enum OptionFamily;

constexpr BoundControl kBound[] = {
    {"Job_Name", TextBox, "Job Name:", "Job Name", 40, Lib, "Panel_Job", ""},
    // Parameters: local parameters and battery.
    {"Local_Param_0", CheckBox, "NFPA 72A", "NFPA 72A", 0, Parameters, "Panel3D6", "", -1, LocalParam, 0},
    {"Local_Param_1", CheckBox, "NFPA 72B", "NFPA 72B", 0, Parameters, "Panel3D6", "", -1, LocalParam, 1},
    {"Local_Param_2", CheckBox, "NFPA 72C", "NFPA 72C", 0, Parameters, "Panel3D6", "", -1, LocalParam, 2},
    {"Local_Param_3", CheckBox, "NFPA 72D", "NFPA 72D", 0, Parameters, "Panel3D6", "", -1, LocalParam, 3},
    {"Local_Param_4", CheckBox, "NFPA 71", "NFPA 71", 0, Parameters, "Panel3D6", "", -1, LocalParam, 4},
    {"Local_Param_5", CheckBox, "NFPA RCV", "NFPA RCV", 0, Parameters, "Panel3D6", "", -1, LocalParam, 5},
    {"Local_Param_6", CheckBox, "Event Rem.", "Event Reminder", 0, Parameters, "Panel3D6", "", -1, LocalParam, 6},
    {"Local_Param_7", CheckBox, "Dev. No Blink", "Device Blink", 0, Parameters, "Panel3D6", "", -1, LocalParam, 7},
    {"Additional_Param_4", CheckBox, "Pre-Alarm", "Pre-Alarm", 0, Parameters, "Panel3D6", "", -1, AdditionalParam, 4},
    {"Additional_Param_12", CheckBox, "HR Battery Charge", "HighRateBatteryCharge", 0, Parameters, "Panel3D6", "", -1, AdditionalParam, 12},
    {"Loc_Det", TextBox, "Det.", "Lib Det", 2, Parameters, "Panel3D6", "", 10},
    {"Loc_Mon", TextBox, "Mon.", "Lib Mon", 2, Parameters, "Panel3D6", "", 11},
    {"Loc_Ctrl", TextBox, "Ctrl.", "Lib Ctrl", 2, Parameters, "Panel3D6", "", 12},
    {"Battery_Capacity", TextBox, "Capacity:", "Battery Capacity", 2, Parameters, "Panel3D6", "0, or 9-32"},
    {"Det_Ver_Count", TextBox, "Det. Ver. Count:", "Detector Verification Count", 2, Parameters, "Panel3D6", "0-20", 13},
    {"Low_Det_Zone", TextBox, "Lo:", "Low Detector Zone", 3, Parameters, "Panel3D6", "0-240", 0},
    {"High_Det_Zone", TextBox, "Hi:", "High Detector Zone", 3, Parameters, "Panel3D6", "0-240", 8},
    {"DIALCOM_Address", TextBox, "DIALCOM Addr: ", "DIALCOM Address", 2, Parameters, "Panel3D6", "0-32", 6},
    // Parameters: additional parameters.
    {"Additional_Param_2", CheckBox, "SACM/SEQM Rpt.", "Security Module Reporting", 0, Parameters, "Panel3D9", "", -1, AdditionalParam, 2},
    {"Additional_Param_3", CheckBox, "Drift Compensation", "Drift Compensation", 0, Parameters, "Panel3D9", "", -1, AdditionalParam, 3},
    {"Additional_Param_5", CheckBox, "Pager", "Pager", 0, Parameters, "Panel3D9", "", -1, AdditionalParam, 5},
    {"Additional_Param_6", CheckBox, "Modem", "Modem", 0, Parameters, "Panel3D9", "", -1, AdditionalParam, 6},
    {"Additional_Param_7", CheckBox, "Rapid Polling ", "Rapid Polling Enabled", 0, Parameters, "Panel3D9", "", -1, AdditionalParam, 7},
    {"Additional_Param_8", CheckBox, "RMX Enabled", "RMX Enabled", 0, Parameters, "Panel3D9", "", -1, AdditionalParam, 8},
    {"Additional_Param_9", CheckBox, "Day. Savings Time", "DaylightSaving", 0, Parameters, "Panel3D9", "", -1, AdditionalParam, 9},
    {"Additional_Param_10", CheckBox, "ANX Supervisory", "ANX Supervisory", 0, Parameters, "Panel3D9", "", -1, AdditionalParam, 10},
    {"Additional_Param_11", CheckBox, "International Alarm", "InternationalAlarm", 0, Parameters, "Panel3D9", "", -1, AdditionalParam, 11},
    // Parameters: PXB parameters.
    {"PXB_Parameters_1", CheckBox, "TXB Channel A ", "TXB Ch A Low / High", 0, Parameters, "Panel3D5", "", -1, PxbParameters, 1},
    {"PXB_Parameters_2", CheckBox, "TXB Channel B", "TXB Ch B Low / High", 0, Parameters, "Panel3D5", "", -1, PxbParameters, 2},
    {"PXB_Parameters_3", CheckBox, "Dual Data Port ", "Dual Port", 0, Parameters, "Panel3D5", "", -1, PxbParameters, 3},
    {"PXB_Parameters_4", CheckBox, "ASR Lockout", "AsrLockout", 0, Parameters, "Panel3D5", "", -1, PxbParameters, 4},
    {"PXB_Parameters_5", CheckBox, "ASR Re-enable During LAN Failure", "AsrLanFail", 0, Parameters, "Panel3D5", "", -1, PxbParameters, 5},
    {"PXB_Parameters_6", CheckBox, "TXB Supports Dual Port", "TXB Supports Dual Port", 0, Parameters, "Panel3D5", "", -1, PxbParameters, 6},
    // Misc.
    {"chkTimeSync", CheckBox, "Time Synchronization", "TimeSync", 0, Misc, "SSPanel5", ""},
    {"Boundary", TextBox, "Fwd Zone Boundary (1-239):", "Zone Boundary", 3, Misc, "SSPanel2", "", 3},
    {"PWRX_Inst", TextBox, "PWRX Installed (0-16):", "PWRX Installed", 2, Misc, "SSPanel3", "", 4},
    {"Ext_Equip_0", CheckBox, "Terminal Superv.", "Terminal Supervision", 0, Misc, "Panel3D7", "", -1, ExtEquip, 0},
    {"Ext_Equip_2", CheckBox, "Status Line", "Status Line Enabled", 0, Misc, "Panel3D7", "", -1, ExtEquip, 2},
    {"Ext_Equip_4", CheckBox, "Aux. Printer Monitor", "Local Panel Printer", 0, Misc, "Panel3D7", "", -1, ExtEquip, 4},
    {"Ext_Equip_5", CheckBox, "Ctrl. Module Report", "Print Control Point", 0, Misc, "Panel3D7", "", -1, ExtEquip, 5},
    {"Ext_Equip_6", CheckBox, "NONA/NOA Print", "NONA / NOA Reporting", 0, Misc, "Panel3D7", "", -1, ExtEquip, 6},
    {"Ext_Equip_10", CheckBox, "Redirect Reports", "Redirect Reports to CRT", 0, Misc, "Panel3D7", "", -1, ExtEquip, 10},
    {"Ext_Equip_11", CheckBox, "Printer Trouble Inhibit", "Printer Trouble Inhibit", 0, Misc, "Panel3D7", "", -1, ExtEquip, 11},
    {"Additional_Param_0", CheckBox, "Printer Err. Continue", "Printer Error Continue", 0, Misc, "Panel3D7", "", -1, AdditionalParam, 0},
    {"Additional_Param_1", CheckBox, "Bidir. Copy Enable", "Bi-Direction Copy Enabled", 0, Misc, "Panel3D7", "", -1, AdditionalParam, 1},
    {"Ext_Equip_7", CheckBox, "Led Latching", "Z8 Devices", 0, Misc, "Panel3D7", "", -1, ExtEquip, 7},
    {"Cut_Out_Time", TextBox, "", "Cut Out Time", 0, Misc, "Panel3D4", ""},
    {"Silence_Inh", TextBox, "Silence Inhibit Timer (0,1-255s):", "Silence Inhibit Time", 3, Misc, "Panel3D4", "", 1},
    {"Alarm_Ver", TextBox, "Alarm Verification Timer (5-50s):", "Alarm Verification Time", 2, Misc, "Panel3D4", "", 5},
};

struct Help {
  std::string_view control;  // a control, or a family ending in "_"
  std::string_view text;
};

constexpr std::string_view kLocalMode = "Only Devices below this address will perform local mode operation";
constexpr std::string_view kSilenceHelp = "Sets the delay time in seconds for the Silence Inhibit Timer - 0 = Disabled";
constexpr std::string_view kCutOutHelp = "Sets the delay time in seconds for the Signal Cut Out Timer - 0 = Disabled";
constexpr std::string_view kAlarmVerHelp = "Sets the delay time in seconds for the Alarm Verification Timer";
constexpr std::string_view kPwrxHelp = "Number of PWRX power supplies installed in panel";
constexpr std::string_view kHighZoneHelp = "Detectors assigned to this zone will have high day / night sensitivity";
constexpr std::string_view kTxbHelp = "TXB threshold settings  -  Selected = High";

constexpr Help kHelp[] = {
    {"Job_Name", "Job Name up to 40 Characters"},
    {"AnnunInst_", "Select to install Annunciator Panel"},
    {"Annun_Label_", "Click here to Edit Panel's Points"},
    {"Annun_Panel_Label", "Panel Label up to 20 Characters"},
    {"Point_Installed_", "Click here to select point type"},
    {"Type_Label_", "Click here to select point type"},
    {"Done_Panel_Points", "Done Editing Panel Points"},
    {"Loc_Ctrl", kLocalMode},
    {"Loc_Det", kLocalMode},
    {"Loc_Mon", kLocalMode},
    {"Battery_Standby_", "Select the battery standby time"},
    {"Battery_Type_", "Select the battery type"},
    {"Battery_Capacity", "Select the battery capacity -  9 to 32 Ah"},
    {"optSigSilInhibitMode_", "Select the Signal Silence Inhibit Mode"},
    {"Det_Ver_Count", "Select the Detector Verification Trouble count"},
    {"Low_Det_Zone", "Detectors assigned to this zone will have low day / night sensitivity"},
    {"High_Det_Zone", kHighZoneHelp},
    {"DIALCOM_Address", "Address of DIALCOM 1-32,  0 = Disabled"},
    {"chkTimeSync", "Select this node as Time Synchronization Master"},
    {"Boundary",
     "The Highest Forward activated zone in the panel - This represents the division between forward and reverse "
     "activated zones"},
    {"PWRX_Inst", kPwrxHelp},
    {"Cut_Out_Time_x8", kCutOutHelp},
    {"Silence_Inh", kSilenceHelp},
    {"Alarm_Ver", kAlarmVerHelp},
    {"LoopInstalled_", "Loop Interface Board installed"},
    {"Style6_", "Loop has Style 6 wiring"},
    // Cleared by the window's background, the point page and the frames.
    {"SysData", ""},
    {"Annun_Page", ""},
    {"Label1_", ""},
    {"Panel3D1", ""},
    {"Panel3D2", ""},
    {"Panel3D4", ""},
    {"Panel3D6", ""},
    {"Panel3D7", ""},
    {"Panel3D9", ""},
    {"Panel_Box", ""},
    {"Panel_Number", ""},
    {"Picture5", ""},
    {"Picture9", ""},
    {"Picture12", ""},
    {"Picture13", ""},
    {"Picture14", ""},
    {"Picture15", ""},
    {"SSTabMain", ""},
    // The field labels by index; Labela_13 ("Det. Ver. Count:") keeps the status line.
    {"Labela_0", ""},
    {"Labela_1", kSilenceHelp},
    {"Labela_2", kCutOutHelp},
    {"Labela_3", "Highest Forward activ. zone in panel - Represents division between forw. and rev. activated zones"},
    {"Labela_4", kPwrxHelp},
    {"Labela_5", kAlarmVerHelp},
    {"Labela_6", "Address of DIALCOM - 0 = Disabled"},
    {"Labela_7", kHighZoneHelp},
    {"Labela_8", ""},
    {"Labela_9", kLocalMode},
    {"Labela_10", kLocalMode},
    {"Labela_11", kLocalMode},
    {"Labela_12", kLocalMode},
    // The option check boxes.
    {"Additional_Param_0", "Data will be transmitted to the printer under Printer Error conditions"},
    {"Additional_Param_1", "CRT will process data received through it's AUX port"},
    {"Additional_Param_2", "Module state changes for Modules with the software type ID SACM or SEQM will be printed out"},
    {"Additional_Param_3",
     "The addressable detectors will automatically compensate for enviornmental contaminants and other factors over "
     "time"},
    {"Additional_Param_4", "Pre-Alarm will signal a trouble when a detector reaches 80% of it's alarm threshold"},
    {"Additional_Param_5", "The pager mode must be enabled when a compatible pager is connected the auxiliary printer port"},
    {"Additional_Param_6", "Modem Installed"},
    {"Additional_Param_7", "Rapid Polling Enabled"},
    {"Additional_Param_8", "RMX Enabled"},
    {"Additional_Param_10", "Supervisory modules to illuminate active LED"},
    {"Additional_Param_11", "International Alarm option"},
    {"Ext_Equip_0", "Electrical supervision of the CRT Monitor - Unless selected the CRT will not beep"},
    {"Ext_Equip_2",
     "Terminal Status Line - CRT's bottom line displays # of ack'ed, pending alarms and troubles in system"},
    {"Ext_Equip_4",
     "Printer's Ready/Busy line monitored for errors - Not to be enabled for external 80 column printers"},
    {"Ext_Equip_5", "Control Module Reporting - Control Module state changes will be printed out"},
    {"Ext_Equip_6", "Module state changes for Modules with the software type ID NONA or NOA will be printed out"},
    {"Ext_Equip_7", "Enables 99 device LED latching"},
    {"Ext_Equip_10", "Redirects Reports to CRT"},
    {"Ext_Equip_11", "Printer Trouble Inhibit"},
    {"PXB_Parameters_1", kTxbHelp},
    {"PXB_Parameters_2", kTxbHelp},
    {"PXB_Parameters_3", "Enables Style 7 wiring"},
    {"PXB_Parameters_4", ""},
    {"PXB_Parameters_5", ""},
    {"PXB_Parameters_6", ""},
    {"Local_Param_0", "NFPA 72-1993 (72A) Local Fire Alarm Systems  Software ID = EVGA  Address = L1M96"},
    {"Local_Param_1", "NFPA 72-1993 (72B) Local Auxiliary Fire Alarm Systems  Software ID = GAS  Address = L1M97"},
    {"Local_Param_2",
     "NFPA 72-1993 (72C) Local Remote Station Fire Alarm Systems  Software ID = GAC  Address = L1M98 / L1M99 "},
    {"Local_Param_3", "NFPA 72-1993 (72D) Proprietary Fire Alarm Systems"},
    {"Local_Param_4", "NFPA 72-1993 (71) Central Station Fire Alarm Systems"},
    {"Local_Param_5", "Receiving Unit (RCV) and Central Station Unit"},
    {"Local_Param_6", "Enable / Disable Event Reminder"},
};

// Each mode hides its own row and every row below it.
using enum ModeControl;
const std::vector<std::vector<ModeControl>> kHiddenByMode = {
    {DetVerCountLabel, DetVerCount, AnxSupervisory, TimeSync, TimeSyncFrame},
    {DaylightSaving, InternationalAlarm, AsrLockout, AsrLanFail, TxbSupportsDualPort},
    {HighRateBatteryCharge, InhibitModeLabel, InhibitUsa, InhibitCanada},
};

struct BoundModeControl {
  ModeControl control;
  std::string_view bound;
};
constexpr BoundModeControl kBoundModeControls[] = {
    {DetVerCount, "Det_Ver_Count"},           {AnxSupervisory, "Additional_Param_10"},
    {TimeSync, "chkTimeSync"},                {DaylightSaving, "Additional_Param_9"},
    {InternationalAlarm, "Additional_Param_11"}, {AsrLockout, "PXB_Parameters_4"},
    {AsrLanFail, "PXB_Parameters_5"},         {TxbSupportsDualPort, "PXB_Parameters_6"},
    {HighRateBatteryCharge, "Additional_Param_12"},
};

constexpr AnnunPointType kPointTypes[] = {
    {"Not Installd", kNotInstalledType}, {"Ann Manual  ", 17}, {"Ann Ack/Step", 28}, {"Ann Sig Sil ", 29},
    {"Ann Reset   ", 30},                {"Ann Lamp Tst", 31}, {"Ann Zone    ", 32}, {"Ann Detector", 33},
    {"Ann Monitor ", 34},                {"Ann Input   ", 35}, {"Ann Control ", 36}, {"Ann Telephon", 37},
    {"Ann Suprvsry", 38},                {"Ann Forc Man", 62},
};

}  // namespace

std::span<const BoundControl> BoundControls() { return kBound; }

const BoundControl* FindBound(std::string_view control) {
  const auto* found = std::ranges::find(kBound, control, &BoundControl::name);
  return found == std::end(kBound) ? nullptr : found;
}

std::map<std::string, std::string> Bindings() {
  std::map<std::string, std::string> bindings;
  for (const BoundControl& control : kBound) bindings.emplace(control.name, control.column);
  return bindings;
}

std::optional<std::string_view> HelpText(std::string_view control) {
  for (const Help& help : kHelp) {
    const bool family = help.control.ends_with('_');
    if (family ? control.starts_with(help.control) : control == help.control) return help.text;
  }
  return std::nullopt;
}

std::optional<int16_t> DisplayMode(double openDbVersion) {
  if (openDbVersion >= 2.77 && openDbVersion < 2.82) return 0;
  if (openDbVersion >= 2.82 && openDbVersion < 3.0) return 1;
  if (openDbVersion == 3.0) return 2;
  return std::nullopt;
}

std::optional<std::string_view> BoundControlOf(ModeControl control) {
  const auto* found = std::ranges::find(kBoundModeControls, control, &BoundModeControl::control);
  if (found == std::end(kBoundModeControls)) return std::nullopt;
  return found->bound;
}

std::vector<ModeControl> HiddenControls(int16_t mode) {
  std::vector<ModeControl> hidden;
  for (size_t row = static_cast<size_t>(std::max<int16_t>(mode, 0)); row < kHiddenByMode.size(); ++row)
    hidden.insert(hidden.end(), kHiddenByMode[row].begin(), kHiddenByMode[row].end());
  return hidden;
}

std::span<const AnnunPointType> AnnunPointTypes() { return kPointTypes; }

}  // namespace pgmedit::sysdata
