#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <prolarch/dao/error.h>
#include <prolarch/dao/value.h>

#include "host/window_host.h"
#include "session/session.h"
#include "sysdata/system_data_row.h"

// The rules of the system-data window without its widgets: loading the node's row and tables,
// the two ways the row is written, the display mode, the annunciator error marks, the field
// checks and when the window may close. The window shows what these give and hands every user
// change to them.
namespace pgmedit::sysdata {

struct NumericField;

enum class BatteryType { LeadAcid, Nicad };
enum class InhibitMode { USA, Canada };
enum class PanelKind { QX7391, QZ1190 };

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
  std::vector<std::string_view> hidden;  // controls hidden for the schema the database came from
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

class SysDataRules {
public:
  // `refreshDeviceWindows`: the shell's refresh of the open point windows.
  SysDataRules(Session& session, WindowHost& host, std::function<void()> refreshDeviceWindows = {});

  // Form_Load and LoadSystemDataForm: reads the row and the node's tables and sets ZoneBoundary
  // and DialcomAddress. Nothing when the node has no system-data row (the user is told; the
  // window does not open). Writes nothing.
  std::optional<SysDataForm> Load();
  bool LoadComplete() const { return loadComplete_; }

  // The bound controls' values and changes.
  SystemDataRow& Row() { return *row_; }
  // The text a bound text box shows ("" for Null); whether a bound check box is ticked.
  std::string Text(const std::string& control) const;
  bool Checked(const std::string& control) const;

  // Writes every changed bound control into the row. False when the database refused, after the
  // user has been told; the row is unchanged and the refused text stays in its box.
  bool SaveNodeData();
  // An option button was clicked: after the load, writes the three groups into the row; a
  // refusal is told as SaveNodeData tells it and leaves the row and Options() unchanged.
  bool OptionClicked(const OptionGroups& options);
  const OptionGroups& Options() const { return options_; }

  // The out-of-range message of the field checks.
  static void DisplayOutOfRangeMessage();
  // Per annunciator 1 to 32 (index 0 to 31): whether the check table holds errors for it.
  std::array<bool, 32> AnnunciatorErrors() const;
  // ShowAnnunciatorErrors: the annunciators take the marks of the check table as it now stands.
  void ShowAnnunciatorErrors();

  // A bound box lost the focus: its check, and the write or the restoring steps.
  FieldOutcome LeaveField(const std::string& control);

  // A key pressed in a numeric box (the shift state a bit set: 1 Shift, 2 Ctrl, 4 Alt). A refused
  // key is told, consumed, and the box put back by the steps given; an accepted key in Boundary
  // marks a boundary change as pending.
  FieldOutcome KeyDown(const std::string& control, int16_t keyCode, int16_t shift);
  // Cut_Out_Time_x8, which is not bound: the seconds it shows, and the user's typing in it.
  std::string CutOutSeconds() const;
  void EditCutOutSeconds(const std::string& text) { cutOutTyped_ = text; }

  // The LIB tab: a loop's box ticked or cleared (index 0 to 9), its Style 6 box, the panel type.
  // Each gives what the window shows afterwards; the loops as they now stand are Loops().
  LoopState LoopClicked(int16_t index, bool ticked);
  void Style6Clicked(int16_t index, bool ticked);
  PanelKind PanelTypeClicked(PanelKind chosen);
  const std::array<LoopState, 10>& Loops() const { return loops_; }
  PanelKind Panel() const { return panel_; }

  // Local_Param_Click, after the box's edit (index 0 to 7). NFPA 72A to 72C reserve their
  // modules on loop 1; the others only save the row. The box shows Checked() afterwards.
  void LocalParamClicked(int16_t index);
  // sschkDeviceBlink: "Dev. No Blink" ticked stores "Device Blink" false.
  void DeviceNoBlinkClicked(bool ticked);

  // The annunciator page. The annunciators as they now stand are Annunciators(); the open page
  // is Page(). Every database error is told and the page read again from the database.
  void AnnunInstClicked(int16_t index, bool ticked);
  const std::array<AnnunciatorState, 32>& Annunciators() const { return annunciators_; }
  // Annun_Label_Click: opens the page of annunciator index + 1 (when none is open).
  void OpenAnnunPage(int16_t index);
  const std::optional<AnnunPage>& Page() const { return page_; }
  // Point_Installed_Click (and a click on its type label): selects the point for a type choice.
  PointSelection SelectPoint(int16_t index);
  // Annun_Combo_Click: the selected point takes the list entry at `position`, written at once.
  void ChooseType(int16_t position);
  // A click into the label box: false, after telling the user, while the annunciator is not
  // installed.
  bool LabelMayBeTyped() const;
  // Done_Panel_Points_Click ("OK", and the program check's call): saves the typed label of an
  // installed annunciator and closes the page.
  void DonePanelPoints(const std::string& label);
  // The "Annunciator" tab chosen again: the page closes without saving the label.
  void HideAnnunPage() { page_.reset(); }

  // Form_QueryUnload: false while a zone-boundary change is pending.
  bool MayClose() const { return session_.BoundaryEditPending == 0; }
  // The text of a box changed by the user, typed or pasted: a boundary typed so is pending.
  void BoxEdited(const std::string& control, const std::string& text);
  // The end of the edit: a pending boundary goes through the check and question of leaving its box.
  FieldOutcome SettleBoundary();
  // Form_Unload: every changed box goes through its check as leaving it would, then what is left
  // unsaved is written; what a check or the database refuses is not written.
  void Unload();

private:
  void ReportRefusedUpdate(const prolarch::dao::DaoError& error) const;
  FieldOutcome Refuse(const NumericField& field);
  FieldOutcome LeaveNumeric(const std::string& control);
  FieldOutcome LeaveSilenceInhibit();
  FieldOutcome LeaveBoundary();
  FieldOutcome LeaveCutOut();
  FieldOutcome LeaveDialcom();
  void ApplyLocalSystemOption(int16_t index);
  LoopState LoopChanged(int16_t index, bool ticked);
  void LoadAnnunciatorPoints(AnnunPage& page);
  void ReloadAnnunPage(const char* handler, const prolarch::dao::DaoError& error);
  // Runs `change` in one transaction, committed when it gives true. When it gives false (it has
  // told the user) or fails in the database, nothing of it stays and the stored row is read
  // again; a database error is told under `handler`'s name. True when committed.
  bool InOneTransaction(const char* handler, const std::function<bool()>& change);
  void LoadLoops(SysDataForm& form) const;
  void LoadAnnunciators(SysDataForm& form) const;

  Session& session_;
  WindowHost& host_;
  std::function<void()> refreshDeviceWindows_;
  std::optional<SystemDataRow> row_;
  OptionGroups options_;
  std::array<LoopState, 10> loops_{};
  PanelKind panel_ = PanelKind::QX7391;
  std::optional<std::string> cutOutTyped_;
  std::array<AnnunciatorState, 32> annunciators_{};
  std::optional<AnnunPage> page_;
  int16_t selectedPoint_ = 0;
  bool loadComplete_ = false;
};

}  // namespace pgmedit::sysdata
