#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "identity/help_contexts.h"
#include "sysdata/sys_data_form.h"

// The system-data window's controls as data: which column each bound control shows, its caption
// and limits, where it sits, its status-line help; the point types of the annunciator page; the
// controls each display mode hides. The window is built from these tables and the rules read
// them, so a name is spelled in one place.
namespace pgmedit::sysdata {

enum class SysTab : int16_t { Lib = 0, Annunciator = 1, Parameters = 2, Misc = 3 };
// The help-context number of each tab, in tab order.
inline constexpr std::array<int, 4> kTabHelpContext = help::kSystemDataTabs;

enum class ControlKind { TextBox, CheckBox };
// The arrays of option check boxes bound to the row.
enum class OptionFamily { None, LocalParam, AdditionalParam, ExtEquip, PxbParameters };

// A control bound to a column of "[QX7391 System Data]". Arrays are named "<family>_<index>".
struct BoundControl {
  std::string_view name;
  ControlKind kind;
  std::string_view caption;  // a check box's caption; a text box's label
  std::string_view column;
  int maxLength;             // text boxes; 0 for no limit
  SysTab tab;
  std::string_view panel;    // the frame it sits in
  std::string_view tooltip;
  int16_t labela = -1;       // the index of its field label Labela, -1 for another label
  OptionFamily family = OptionFamily::None;  // a check box of an option array ...
  int16_t index = -1;                        // ... and its index there
};

// The field labels Labela, by index: their captions.
inline constexpr std::array<std::string_view, 14> kLabelaCaptions = {
    "Lo:", "Silence Inhibit Timer (0,1-255s):", "Signal Cut Out Time (1-2040s):", "Fwd Zone Boundary (1-239):",
    "PWRX Installed (0-16):", "Alarm Verification Timer (5-50s):", "DIALCOM Addr: ", "Day/Night Zone:", "Hi:",
    "Max address in local mode:", "Det.", "Mon.", "Ctrl.", "Det. Ver. Count:"};

std::span<const BoundControl> BoundControls();
const BoundControl* FindBound(std::string_view control);
// Control name -> column, for the row binder.
std::map<std::string, std::string> Bindings();

// A status-line help text: nothing keeps the status line as it is, an empty text clears it.
std::optional<std::string_view> HelpText(std::string_view control);

// The display mode of a database converted from an older schema: 0 (from 2.77), 1 (from 2.82 up
// to 3.0), 2 (exactly 3.0); nothing for the latest schema (0) and any other version.
std::optional<int16_t> DisplayMode(double openDbVersion);
// The bound control that is a mode control, if it is one of the table's.
std::optional<std::string_view> BoundControlOf(ModeControl control);
// The controls that ShowSystemDataControls hides in a mode: that mode's row and every row below.
std::vector<ModeControl> HiddenControls(int16_t mode);
// What the window shows in the place of a bound control that its design hides.
enum class ShownInstead {
  Nothing,
  Seconds,  // Cut_Out_Time_x8: the stored value times 8
  Inverse,  // sschkDeviceBlink: ticked when the stored value is false
};
struct DesignHidden {
  std::string_view control;
  ShownInstead instead;
};
// Bound controls hidden by the design whatever the mode.
inline constexpr std::array<DesignHidden, 3> kDesignHidden = {{
    {"Cut_Out_Time", ShownInstead::Seconds},
    {"Additional_Param_12", ShownInstead::Nothing},
    {"Local_Param_7", ShownInstead::Inverse},
}};

// An entry of the point-type list Annun_Combo: its 12-character text and the Type ID it stands
// for (255: not installed).
struct AnnunPointType {
  std::string_view text;
  int16_t typeId;
};
inline constexpr int16_t kNotInstalledType = 255;
std::span<const AnnunPointType> AnnunPointTypes();

}  // namespace pgmedit::sysdata
