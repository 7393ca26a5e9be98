#include "system_data_definition.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <tuple>
#include <vector>

#include "reports/formula.h"
#include "sysdata/sys_data_controls.h"

namespace pgmedit::reports {

namespace sd = sysdata;

namespace {

constexpr std::string_view kJobName = "Job_Name";

constexpr SystemDataTemplate kTemplates[] = {
    {"node.rpt", "System Data", 0.0},
    {"node_old.rpt", "System Data (before 3.0)", 2.82},
    {"node_old_277.rpt", "System Data (2.77)", 2.77},
};

// The window's frames, in the order the window shows them, with the heading each gets here: the
// frames of bound controls, and those of the loops and the annunciators, rows of their own tables.
struct Group {
  std::string_view panel;
  std::string_view heading;
};
constexpr std::string_view kLoops = "Panel3D1";
constexpr std::string_view kAnnunciators = "Panel3D2";
constexpr Group kGroups[] = {
    {"Panel_Job", "LIB"},
    {kLoops, "LIB: Loops"},
    {kAnnunciators, "Annunciator"},
    {"Panel3D6", "Parameters: Local Parameters"},
    {"Panel3D9", "Parameters: Additional Parameters"},
    {"Panel3D5", "Parameters: PXB Parameters"},
    {"SSPanel5", "Misc.: Time Synchronization"},
    {"SSPanel2", "Misc.: Zone Boundary"},
    {"SSPanel3", "Misc.: Power Supplies"},
    {"Panel3D7", "Misc.: External Equipment"},
    {"Panel3D4", "Misc.: Time Delays"},
};

// The option buttons of the window, which the table of bound controls does not hold: each after
// the bound control it follows in the window, with the texts of its buttons.
struct OptionGroup {
  std::string_view after;
  std::string_view caption;
  std::string_view column;
  std::string_view texts;
  std::optional<sd::ModeControl> shownWith;
};
constexpr OptionGroup kOptionGroups[] = {
    {"Job_Name", "Panel Type:", "QX7391 Database", "PanelType", std::nullopt},
    {"Loc_Ctrl", "Battery Type", "Battery Type", "BatteryType", std::nullopt},
    {"Loc_Ctrl", "Battery Standby:", "Battery Standby", "BatteryStandby", std::nullopt},
    {"DIALCOM_Address", "Sig Silence Inhibit Mode:", "SignalSilenceInhibitMode", "InhibitMode",
     sd::ModeControl::InhibitUsa},
};

// What the option buttons and the check box "Dev. No Blink" show for each stored value.
constexpr std::string_view kTexts[] = {
    R"(TEXTS PanelType "0" "QZ1190" "" "QZ1190" "*" "QX7391")",
    R"(TEXTS BatteryType "2" "Nicad" "*" "Lead Acid")",
    R"(TEXTS BatteryStandby "0" "4 hours" "1" "24 hours" "2" "48 hours" "3" "60 hours")",
    R"(TEXTS InhibitMode "0" "USA" "*" "Canada")",
    R"(TEXTS NoBlink "0" "Yes" "" "Yes" "*" "No")",
    R"(TEXTS Installed "" "Not installed" "*" "Installed")",
    R"(TEXTS Style "0" "Style 6" "-1" "Style 4")",
};

// The field labels that stand before a row of boxes in the window ("Max address in local mode:"
// before "Det.", "Mon." and "Ctrl."), by the boxes they lead.
struct LeadLabel {
  std::string_view control;
  int16_t labela;
};
constexpr LeadLabel kLeadLabels[] = {
    {"Loc_Det", 9}, {"Loc_Mon", 9}, {"Loc_Ctrl", 9}, {"Low_Det_Zone", 7}, {"High_Det_Zone", 7}};

std::string Trimmed(std::string_view text) {
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return std::string(text);
}

std::string Caption(const sd::BoundControl& control) {
  if (control.labela < 0) return Trimmed(control.caption);
  std::string caption = Trimmed(sd::kLabelaCaptions[static_cast<size_t>(control.labela)]);
  for (const LeadLabel& lead : kLeadLabels)
    if (lead.control == control.name)
      caption = Trimmed(sd::kLabelaCaptions[static_cast<size_t>(lead.labela)]) + " " + caption;
  return caption;
}

std::string Quoted(std::string_view text) { return QuotedText(text); }

std::string Setting(std::string_view caption, std::string_view column, std::string_view format) {
  return "SETTING " + Quoted(caption) + " " + Quoted(column) + " " + std::string(format) + "\n";
}

// A bound control's line: a check box as Yes or No, a box as its number. One that the design hides
// prints as the window shows it instead (the cut-out time in seconds, "Dev. No Blink"), or not at
// all when the window shows nothing in its place.
std::string BoundSetting(const sd::BoundControl& control) {
  const auto* hidden = std::ranges::find(sd::kDesignHidden, control.name, &sd::DesignHidden::control);
  if (hidden != std::end(sd::kDesignHidden)) {
    switch (hidden->instead) {
      case sd::ShownInstead::Nothing: return {};
      case sd::ShownInstead::Seconds: return Setting(Trimmed(sd::kLabelaCaptions[2]), control.column, "TIMES 8");
      case sd::ShownInstead::Inverse: return Setting(control.caption, control.column, "TEXTS NoBlink");
    }
  }
  if (control.kind == sd::ControlKind::CheckBox) return Setting(control.caption, control.column, "YESNO");
  return Setting(Caption(control), control.column, "NUMBER");
}

// One setting for each row by number that a table of the node can hold (loops 1 to 10,
// annunciators 1 to 32): "Installed" and the row's `detail` field in its format, or "Not installed".
std::string NumberedRows(size_t count, std::string_view table, std::string_view numberField, std::string_view caption,
                         bool twoDigits, std::string_view detail, std::string_view detailFormat) {
  std::string text;
  for (size_t number = 1; number <= count; ++number) {
    const std::string digits = (twoDigits && number < 10 ? "0" : "") + std::to_string(number);
    std::string link(caption);
    link.erase(std::remove(link.begin(), link.end(), ' '), link.end());
    link += digits;
    text += "LINK " + link + " 1 " + Quoted(table) + " \"NetworkID\" \"Node ID\" " + Quoted(numberField) + " = " +
            std::to_string(number) + "\n";
    text += "SETTING " + Quoted(std::string(caption) + digits) + " " + Quoted(link + "." + std::string(numberField)) +
            " TEXTS Installed " + Quoted(link + "." + std::string(detail)) + " " + std::string(detailFormat) + "\n";
  }
  return text;
}

// The loops' wiring as the window's Style 6 box shows it: "Style4/6" true is Style 4.
std::string LoopSettings() {
  return NumberedRows(std::tuple_size_v<decltype(sd::SysDataForm::loops)>, "QX7391 Loop Data", "Loop ID", "Loop ", false,
                      "Style4/6", "TEXTS Style");
}

std::string AnnunciatorSettings() {
  return NumberedRows(std::tuple_size_v<decltype(sd::SysDataForm::annunciators)>, "QX7391 Annunciators",
                      "Annunciator ID", "A ", true, "Label", "TEXT");
}

}  // namespace

std::span<const SystemDataTemplate> SystemDataTemplates() { return kTemplates; }

std::string SystemDataDefinition(const SystemDataTemplate& report) {
  std::vector<sd::ModeControl> hidden;
  if (const std::optional<int16_t> mode = sd::DisplayMode(report.version)) hidden = sd::HiddenControls(*mode);
  const auto shown = [&](std::string_view control) {
    return std::none_of(hidden.begin(), hidden.end(), [&](sd::ModeControl c) { return sd::BoundControlOf(c) == control; });
  };

  std::string text =
      "REPORT 1\n"
      "# Made by the build (system-data-definitions) from the system-data window's table of controls:\n"
      "# every setting the window shows for the database's version, in the window's groups. The\n"
      "# loops and the annunciators come from their own tables of the second data file.\n"
      "TITLE " + Quoted(report.title) + "\n"
      "SOURCE 0 \"QX7391 System Data\"\n"
      "PAGE A4 PORTRAIT\n";
  for (std::string_view texts : kTexts) text += std::string(texts) + "\n";
  text +=
      "PAGEHEADER FIELD \"Site: \" \"NetworkID\"\n"
      "PAGEHEADER FIELD \"Node: \" \"Node ID\"\n";
  // The job name is as wide as the page's header and heads every page; the stamp of the last save
  // with its date and its time.
  for (const sd::BoundControl& control : sd::BoundControls())
    if (control.name == kJobName)
      text += "PAGEHEADER FIELD " + Quoted(Trimmed(control.caption) + " ") + " " + Quoted(control.column) + "\n";
  text += "PAGEHEADER FIELD \"Last saved: \" \"Date Stamp\" DATE \"Time Stamp\" TIME\n";
  // A frame whose every control the version hides (the time synchronization before 2.82) is left out.
  for (const Group& group : kGroups) {
    std::string settings = group.panel == kLoops ? LoopSettings() : group.panel == kAnnunciators ? AnnunciatorSettings() : "";
    for (const sd::BoundControl& control : sd::BoundControls()) {
      if (control.panel != group.panel || !shown(control.name)) continue;
      if (control.name != kJobName) settings += BoundSetting(control);
      for (const OptionGroup& option : kOptionGroups)
        if (option.after == control.name &&
            (!option.shownWith || std::find(hidden.begin(), hidden.end(), *option.shownWith) == hidden.end()))
          settings += Setting(option.caption, option.column, "TEXTS " + std::string(option.texts));
    }
    if (!settings.empty()) text += "SECTION " + Quoted(group.heading) + "\n" + settings;
  }
  return text;
}

}  // namespace pgmedit::reports
