#include "sysdata/field_rules.h"

#include <algorithm>
#include <cmath>

#include <prolarch/platform/ui.h>

#include "host/window_id.h"
#include "session/basic_semantics.h"
#include "session/database_error.h"
#include "session/key_filters.h"
#include "identity/program_identity.h"
#include "sysdata/numeric_fields.h"
#include "sysdata/sys_data_controls.h"

namespace pgmedit::sysdata {

using prolarch::dao::DaoError;
using prolarch::dao::Value;
using enum FieldStep;

namespace {

// The steps that put a box back after a refused key.
std::vector<FieldStep> KeyRestoreSteps(const std::string& control) {
  if (control == "Loc_Ctrl" || control == "Loc_Det" || control == "Loc_Mon") return {Reload, Focus};
  if (control == "DIALCOM_Address") return {Rebind, Focus, Reload};
  if (control == "Cut_Out_Time_x8") return {Rebind, Reload};
  return {Rebind, Reload, Focus};
}

}  // namespace

prolarch::ui::Answer FieldRules::Caution(const std::string& text) {
  return ui_.Message({.title = "CAUTION",
                      .text = text,
                      .buttons = prolarch::ui::Buttons::OkCancel,
                      .icon = prolarch::ui::Icon::Exclamation,
                      .defaultButton = 1});
}

void FieldRules::Load() {
  nodeEdit_.ZoneBoundary = basic::RoundToInt16(basic::Val(edit_.Text("Boundary"))).value_or(0);
  nodeEdit_.DialcomAddress =
      static_cast<uint8_t>(basic::RoundToInt16(basic::Val(edit_.Text("DIALCOM_Address"))).value_or(0));
  cutOutTyped_.reset();
}

FieldOutcome FieldRules::KeyDown(const std::string& control, int16_t keyCode, int16_t shift) {
  FieldOutcome outcome;
  const NumericKey verdict = NumericKeyDown(ui_, keyCode, shift);
  if (verdict == NumericKey::Accepted && control == "Boundary") nodeEdit_.BoundaryEditPending = true;
  if (verdict != NumericKey::Refused) return outcome;
  outcome.steps = KeyRestoreSteps(control);
  // Putting the box back drops only its own edit: what is typed in the other boxes stays.
  if (control == "Cut_Out_Time_x8")
    cutOutTyped_.reset();
  else
    edit_.Row().Rebind(control);
  return outcome;
}

FieldOutcome FieldRules::LeaveField(const std::string& control) {
  if (control == "Boundary") return LeaveBoundary();
  if (control == "Cut_Out_Time_x8") return LeaveCutOut();
  if (control == "DIALCOM_Address") return LeaveDialcom();
  if (control == "Silence_Inh") return LeaveSilenceInhibit();
  if (FindNumericField(control)) return LeaveNumeric(control);
  FieldOutcome outcome;
  // The option boxes save their change when they are left; the other boxes (the job name, time
  // synchronization) wait for the next save.
  const BoundControl* bound = FindBound(control);
  const bool optionBox = bound && bound->family != OptionFamily::None && bound->family != OptionFamily::LocalParam;
  if (!optionBox || !edit_.Row().Changed(control)) return outcome;
  outcome.written = edit_.SaveNodeData();
  if (!outcome.written) outcome.steps.push_back(Focus);
  return outcome;
}

// A refused value: the box's own steps, in its order; the row is not written.
FieldOutcome FieldRules::Refuse(const NumericField& field) {
  FieldOutcome outcome;
  for (FieldStep step : field.refusedSteps) {
    if (step == Message) edit_.DisplayOutOfRangeMessage();
    // Putting the box back drops only its own edit: what is typed in the other boxes stays.
    if (step == Rebind || step == Reload) edit_.Row().Rebind(std::string(field.control));
    outcome.steps.push_back(step);
  }
  return outcome;
}

std::optional<FieldOutcome> FieldRules::RefusePending(const std::string& control) {
  if (control == "Cut_Out_Time_x8") {
    if (!cutOutTyped_) return std::nullopt;
    const double seconds = std::round(basic::Val(*cutOutTyped_));
    if ((seconds != 0 || *cutOutTyped_ == "0") && seconds >= 0 && seconds <= 2040) return std::nullopt;
    cutOutTyped_.reset();
    ui_.Message({.title = "Invalid Entry", .text = "Signal Cut Out Time must be between 0 and 2040."});
    return FieldOutcome{.steps = {Reload, Message, Focus}};
  }
  if (!edit_.Row().Changed(control)) return std::nullopt;
  const std::string text = edit_.Text(control);
  if (control == "DIALCOM_Address") {
    const double value = basic::Val(text);
    if (!text.empty() && value >= 0 && value <= 32) return std::nullopt;
    edit_.Row().Rebind(control);
    edit_.DisplayOutOfRangeMessage();
    return FieldOutcome{.steps = {Rebind, Message, Focus, Reload}};
  }
  const NumericField* field = FindNumericField(control);
  if (!field || Accepts(*field, text)) return std::nullopt;
  return Refuse(*field);
}

std::optional<RefusedValue> FieldRules::CheckUnsaved() {
  if (!edit_.HasRow()) return std::nullopt;
  std::vector<std::string> boxes = edit_.Row().ChangedControls();
  boxes.emplace_back("Cut_Out_Time_x8");
  for (const std::string& control : boxes)
    if (std::optional<FieldOutcome> refused = RefusePending(control))
      return RefusedValue{.control = control, .outcome = std::move(*refused)};
  return std::nullopt;
}

FieldOutcome FieldRules::LeaveNumeric(const std::string& control) {
  FieldOutcome outcome;
  if (!edit_.Row().Changed(control)) return outcome;
  if (std::optional<FieldOutcome> refused = RefusePending(control)) return std::move(*refused);
  outcome.written = edit_.SaveNodeData();
  if (!outcome.written) {
    outcome.steps.push_back(Focus);
    // The low zone ends showing the stored value; the others keep the refused text to try again.
    if (control == "Low_Det_Zone") {
      outcome.steps.push_back(Reload);
      edit_.Row().Rebind(control);
    }
  }
  return outcome;
}

FieldOutcome FieldRules::LeaveSilenceInhibit() {
  // Checked whenever it is left, changed or not, and written by a plain update of the row.
  FieldOutcome outcome;
  const NumericField& field = *FindNumericField("Silence_Inh");
  if (!Accepts(field, edit_.Text("Silence_Inh"))) return Refuse(field);
  const auto refused = edit_.Row().Update();
  if (!refused) {
    outcome.written = true;
  } else if (refused->Number() == prolarch::dao::jet::kTypeConversion) {
    edit_.DisplayOutOfRangeMessage();
    outcome.steps = {Message, Focus};
  } else {
    ShowDatabaseError(ui_, "Silence_Inh_LostFocus: ", *refused);
    edit_.Row().Rebind("Silence_Inh");
    outcome.steps = {Message, Reload};
  }
  return outcome;
}

void FieldRules::BoxEdited(const std::string& control, const std::string& text) {
  edit_.Row().Edit(control, Value(text));
  if (control == "Boundary") nodeEdit_.BoundaryEditPending = true;
}

FieldOutcome FieldRules::SettleBoundary() {
  if (!nodeEdit_.BoundaryEditPending) return {};
  return LeaveBoundary();
}

FieldOutcome FieldRules::LeaveBoundary() {
  FieldOutcome outcome;
  const std::string text = edit_.Text("Boundary");
  const double value = basic::Val(text);
  if (text.empty() || value < 1 || value > 239) {
    ui_.Message(
        {.title = kProgramTitle, .text = "Invalid Entry.  Please enter a  FWD Zone Boundary from 1 to 239."});
    // The box shows the boundary in force (1 for none); the change stays pending.
    const int16_t shown = nodeEdit_.ZoneBoundary == 0 ? 1 : nodeEdit_.ZoneBoundary;
    if (Value(shown) == edit_.Row().Stored("Zone Boundary"))
      edit_.Row().Rebind("Boundary");
    else
      edit_.Row().Edit("Boundary", Value(std::to_string(shown)));
    outcome.steps = {Message};
    return outcome;
  }
  const int16_t boundary = nodeEdit_.ZoneBoundary;
  const int16_t typed = basic::RoundToInt16(value).value_or(boundary);
  if (typed != boundary) {
    const bool lowering = typed < boundary;
    const int32_t first = lowering ? typed + 1 : boundary + 1;
    const int32_t last = lowering ? boundary : typed;
    const std::string question =
        lowering ? "All Zone CBE Equations between Zones" + basic::NumberText(first) + " and " +
                       basic::NumberText(boundary) + " will be Deleted!"
                 : "All Zone CBE and CCBE Equations between Zones" + basic::NumberText(first) + " and " + text +
                       " will be Deleted!";
    if (Caution(question) != prolarch::ui::Answer::Ok) {
      edit_.Row().Rebind("Boundary");
    } else {
      // The boundary and the zones that change sides change together or not at all.
      outcome = SaveWithRows("Boundary_LostFocus", "Boundary", [&] {
        const Value values[] = {lowering ? 23 : 22, lowering ? "OR()" : "()", "()", !lowering,
                                nodeEdit_.Current.Network, nodeEdit_.Current.Node, first, last};
        databases_.MainDb.db->Execute(
            "UPDATE [QX7391 Device Data] SET [Type ID] = ?, [CBE] = ?, [CCBE] = ?, [Forward Activated] = ? "
            "WHERE [NetworkID] = ? AND [Node ID] = ? AND [Type] = 3 AND [Device ID] BETWEEN ? AND ?",
            values);
      });
      if (outcome.written) {
        nodeEdit_.ZoneBoundary = typed;
        host_.Refresh(WindowId::Point(kZonesTag));
      }
    }
  }
  nodeEdit_.BoundaryEditPending = false;
  return outcome;
}

std::string FieldRules::CutOutSeconds() const {
  if (cutOutTyped_) return *cutOutTyped_;
  return std::to_string(static_cast<int64_t>(basic::Val(edit_.Text("Cut_Out_Time"))) * 8);
}

FieldOutcome FieldRules::LeaveCutOut() {
  FieldOutcome outcome;
  if (std::optional<FieldOutcome> refused = RefusePending("Cut_Out_Time_x8")) return std::move(*refused);
  if (!cutOutTyped_) return outcome;
  const double seconds = std::round(basic::Val(*cutOutTyped_));
  cutOutTyped_.reset();
  const auto units = static_cast<int64_t>(std::ceil(seconds / 8));
  if (Value(units) == edit_.Row().Stored("Cut Out Time")) return outcome;
  edit_.Row().Edit("Cut_Out_Time", Value(units));
  outcome.written = edit_.SaveNodeData();
  if (!outcome.written) edit_.Row().Rebind("Cut_Out_Time");
  return outcome;
}

FieldOutcome FieldRules::LeaveDialcom() {
  FieldOutcome outcome;
  if (!edit_.Row().Changed("DIALCOM_Address")) return outcome;
  if (std::optional<FieldOutcome> refused = RefusePending("DIALCOM_Address")) return std::move(*refused);
  const double value = basic::Val(edit_.Text("DIALCOM_Address"));
  const auto address = static_cast<uint8_t>(basic::RoundToInt16(value).value_or(0));
  const std::string question =
      address == 0 ? "Setting the DIALCOM Address to 0 reenables the first 8 associated Annunciator Points for the "
                     "previously established DIALCOM Address."
                   : "Setting the DIALCOM Address results in the removal of the first 8 associated Annunciator "
                     "Points, which are reserved for normal DIALCOM operation.";
  if (Caution(question) != prolarch::ui::Answer::Ok) {
    edit_.Row().Rebind("DIALCOM_Address");
    return outcome;
  }
  // The address and the points it reserves change together or not at all.
  outcome = SaveWithRows("DIALCOM_Address_LostFocus", "DIALCOM_Address", [&] {
    if (address == 0) return;
    const Value keys[] = {nodeEdit_.Current.Network, nodeEdit_.Current.Node, address};
    databases_.MainDb.db->Execute(
        "DELETE FROM [QX7391 Annunciator Points] WHERE [NetworkID] = ? AND [Node ID] = ? AND "
        "[Annunciator ID] = ? AND [Point ID] <= 8",
        keys);
  });
  if (outcome.written) nodeEdit_.DialcomAddress = address;
  return outcome;
}

FieldOutcome FieldRules::SaveWithRows(const char* handler, const std::string& control,
                                      const std::function<void()>& alongside) {
  FieldOutcome outcome;
  outcome.written = edit_.InOneTransaction(handler, [&] {
    if (!edit_.SaveNodeData()) return false;
    alongside();
    return true;
  });
  if (!outcome.written) {
    edit_.Row().Rebind(control);
    outcome.steps = {Focus};
  }
  return outcome;
}

void FieldRules::DropUnsaved() {
  if (edit_.HasRow()) edit_.Row().DropEdits();
  cutOutTyped_.reset();
  nodeEdit_.BoundaryEditPending = false;
}

void FieldRules::Unload() {
  if (!edit_.HasRow()) return;
  // A box the user left unchecked goes through its check first; refused values are dropped.
  for (const std::string& control : edit_.Row().ChangedControls()) RefusePending(control);
  for (const std::string control : {"Boundary", "DIALCOM_Address"}) {
    if (!edit_.Row().Changed(control)) continue;
    LeaveField(control);
    edit_.Row().Rebind(control);
  }
  if (cutOutTyped_) LeaveCutOut();
  // Each change left is written on its own, so that one the database refuses is dropped alone.
  for (const std::string& control : edit_.Row().ChangedControls()) {
    if (const auto refused = edit_.Row().UpdateControl(control)) {
      edit_.ReportRefusedUpdate(*refused);
      edit_.Row().Rebind(control);
    }
  }
}

}  // namespace pgmedit::sysdata
