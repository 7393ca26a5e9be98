#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What the system-data window shows beyond its bound controls, and what its rules answer: the
// values its parts of rules hand to the window.
namespace pgmedit::sysdata {

enum class BatteryType { LeadAcid, Nicad };
enum class InhibitMode { USA, Canada };
enum class PanelKind { QX7391, QZ1190 };

// The controls that a database converted from an older schema has no column or setting for, by the
// release that added them (2.82, 3.0, after 3.0).
enum class ModeControl {
  DetVerCountLabel, DetVerCount, AnxSupervisory, TimeSync, TimeSyncFrame,
  DaylightSaving, InternationalAlarm, AsrLockout, AsrLanFail, TxbSupportsDualPort,
  HighRateBatteryCharge, InhibitModeLabel, InhibitUsa, InhibitCanada,
};
inline constexpr std::size_t kModeControlCount = 14;

// The three option-button groups, as selected.
struct OptionGroups {
  BatteryType battery = BatteryType::LeadAcid;
  std::optional<int16_t> standby;  // 0 to 3 (4, 24, 48, 60 hours); none selected when the row holds another value
  InhibitMode inhibit = InhibitMode::USA;
  friend bool operator==(const OptionGroups&, const OptionGroups&) = default;
};

struct LoopState {
  bool installed = false;
  bool style6 = false;
};

struct AnnunciatorState {
  bool installed = false;
  std::string label;
  bool hasErrors = false;  // the last program check found errors on it: its label shows yellow
};

// A point of the annunciator page.
struct AnnunPoint {
  bool installed = false;
  std::string typeText = "Not Installed";
  bool hasErrors = false;   // the last program check reported it: its label shows yellow
  int16_t listPosition = 0; // its entry in the type list (0 "Not Installd")
  bool enabled = true;      // false for P01 to P08 of the DIALCOM's annunciator
};

// The point page of one annunciator as it opens.
struct AnnunPage {
  int16_t annunciator = 1;  // 1 to 32
  std::string panelNumber;  // "Panel 5"
  bool labelEditable = false;
  std::string label;
  std::array<AnnunPoint, 64> points{};
};

// A point selected on the page: where the type list opens and what it shows.
struct PointSelection {
  int16_t listPosition = 0;
  int32_t topTwips = 0;
  int32_t leftTwips = 0;
  std::string selectedAnnun;             // "A 2 - P 12"
  std::vector<std::string> programmedDevices;
};

// What the window shows after its load, beyond the bound controls.
struct SysDataForm {
  OptionGroups options;
  PanelKind panel = PanelKind::QX7391;
  std::array<LoopState, 10> loops{};
  std::array<AnnunciatorState, 32> annunciators{};
  std::vector<ModeControl> hidden;  // controls hidden for the schema the database came from
  bool deviceNoBlink = false;           // sschkDeviceBlink: the inverse of "Device Blink"
};

// A step that puts a refused box back or tells the user, in the order the box's rule gives.
enum class FieldStep {
  Rebind,   // D: the box drops its edit and shows the stored value
  Reload,   // R: the box shows the stored value again (the other boxes keep their edits)
  Message,  // M: the out-of-range message
  Focus,    // F: the focus goes back to the box
};

struct FieldOutcome {
  bool written = false;        // the row now holds the box's value
  std::vector<FieldStep> steps;  // what the window does, in order
};

}  // namespace pgmedit::sysdata
