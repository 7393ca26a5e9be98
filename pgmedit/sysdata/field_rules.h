#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include <prolarch/platform/ui.h>

#include "host/window_host.h"
#include "session/session.h"
#include "sysdata/sys_data_form.h"
#include "sysdata/system_data_edit.h"

// The system-data window's boxes when a key is pressed in them and when they are left: the plain
// numeric boxes, and the zone boundary, signal cut-out time and DIALCOM address with their side
// effects.
namespace pgmedit::sysdata {

struct NumericField;

// A value that a box holds unsaved and that the box's check refuses.
struct RefusedValue {
  std::string control;   // the box, as LeaveField names it
  FieldOutcome outcome;  // the steps of its refusal
};

class FieldRules {
public:
  FieldRules(OpenDatabases& databases, NodeEdit& nodeEdit, WindowHost& host, prolarch::ui::Services& ui,
             SystemDataEdit& edit)
      : databases_(databases), nodeEdit_(nodeEdit), host_(host), ui_(ui), edit_(edit) {}

  // After the row is read: ZoneBoundary and DialcomAddress as the boxes show them; nothing typed
  // in the cut-out box.
  void Load();

  // A bound box lost the focus: its check, and the write or the restoring steps.
  FieldOutcome LeaveField(const std::string& control);
  // A key pressed in a numeric box (the shift state a bit set: 1 Shift, 2 Ctrl, 4 Alt). A refused
  // key is told, consumed, and the box put back by the steps given; an accepted key in Boundary
  // marks a boundary change as pending.
  FieldOutcome KeyDown(const std::string& control, int16_t keyCode, int16_t shift);
  // Cut_Out_Time_x8, which is not bound: the seconds it shows, and the user's typing in it.
  std::string CutOutSeconds() const;
  void EditCutOutSeconds(const std::string& text) { cutOutTyped_ = text; }

  // Form_QueryUnload: false while a zone-boundary change is pending.
  bool MayClose() const { return !nodeEdit_.BoundaryEditPending; }
  // The text of a box changed by the user, typed or pasted: a boundary typed so is pending.
  void BoxEdited(const std::string& control, const std::string& text);
  // The end of the edit: a pending boundary goes through the check and question of leaving its box.
  FieldOutcome SettleBoundary();
  // Before an end of the edit that writes what the boxes hold: the first box whose check refuses
  // its unsaved value goes through that refusal as leaving it would (the user is told, the box put
  // back), and nothing is written. None when every unsaved value passes.
  [[nodiscard]] std::optional<RefusedValue> CheckUnsaved();
  // Form_Unload: every changed box goes through its check as leaving it would, then what is left
  // unsaved is written; what a check or the database refuses is not written.
  void Unload();
  // The edit is not kept: what the boxes hold unsaved, a pending boundary among them, is dropped,
  // and Unload writes nothing.
  void DropUnsaved();

private:
  FieldOutcome Refuse(const NumericField& field);
  // The refusal of what the box holds unsaved, when its check refuses it (told and put back as
  // leaving the box does); none when it holds nothing unsaved or a value its check takes.
  std::optional<FieldOutcome> RefusePending(const std::string& control);
  FieldOutcome LeaveNumeric(const std::string& control);
  FieldOutcome LeaveSilenceInhibit();
  FieldOutcome LeaveBoundary();
  FieldOutcome LeaveCutOut();
  FieldOutcome LeaveDialcom();
  prolarch::ui::Answer Caution(const std::string& text);
  // Saves the box's value and the rows that change with it (`alongside`) in one transaction; when
  // that fails nothing of it stays, and the box shows the stored value and takes the focus back.
  FieldOutcome SaveWithRows(const char* handler, const std::string& control, const std::function<void()>& alongside);

  OpenDatabases& databases_;
  NodeEdit& nodeEdit_;
  WindowHost& host_;
  prolarch::ui::Services& ui_;
  SystemDataEdit& edit_;
  std::optional<std::string> cutOutTyped_;
};

}  // namespace pgmedit::sysdata
