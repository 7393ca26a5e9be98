#pragma once
#include <array>
#include <cstdint>
#include <string>

#include <prolarch/platform/ui.h>

#include "engine/library_loader.h"

// The edit panel's three equation boxes: a box is pending from the moment it takes the focus
// until it is left with a text that passes the panel model library's check.
namespace pgmedit::points {

enum class EquationBox { Forward, Reverse, Ccbe };

struct LeaveOutcome {
  std::string text;      // what the box holds afterwards (the empty form for an empty box)
  bool refocus = false;  // the check failed: the focus goes back into the box
};

class EquationFields {
public:
  EquationFields(LibraryLoader& libraries, prolarch::ui::Services& ui) : libraries_(libraries), ui_(ui) {}

  void Enter(EquationBox box) { pending_[Index(box)] = true; }
  bool Pending(EquationBox box) const { return pending_[Index(box)]; }
  // The box was left: its text is checked as it stands (the checkers take any length), a failure
  // is shown with its message.
  LeaveOutcome Leave(EquationBox box, const std::string& text);

private:
  static size_t Index(EquationBox box) { return static_cast<size_t>(box); }
  LeaveOutcome LeaveCbe(EquationBox box, const std::string& text);
  LeaveOutcome LeaveCcbe(const std::string& text);
  // The checker's `code` for the box's text: 0 settles the box, any other is shown under
  // `errorTitle` with its text and sends the focus back.
  LeaveOutcome Checked(EquationBox box, LeaveOutcome outcome, int32_t code, const char* errorTitle,
                       std::string (*errorText)(int16_t));

  LibraryLoader& libraries_;
  prolarch::ui::Services& ui_;
  std::array<bool, 3> pending_{};
};

}  // namespace pgmedit::points
