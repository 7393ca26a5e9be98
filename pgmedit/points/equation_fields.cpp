#include "points/equation_fields.h"

#include <utility>
#include <vector>

#include <prolarch/platform/ui.h>
#include <prolarch/qx7391/equation_entries.h>

#include "session/equation_error_texts.h"

namespace pgmedit::points {

namespace ui = prolarch::ui;

namespace {

// The panels of ten loops: every node's equations are checked for that layout.
constexpr int16_t kTenLoopNodeType = 3;

}  // namespace

LeaveOutcome EquationFields::Leave(EquationBox box, const std::string& text) {
  return box == EquationBox::Ccbe ? LeaveCcbe(text) : LeaveCbe(box, text);
}

LeaveOutcome EquationFields::LeaveCbe(EquationBox box, const std::string& text) {
  const bool forward = box == EquationBox::Forward;
  LeaveOutcome outcome{text.empty() ? (forward ? "()" : "OR()") : text};
  auto* check = forward ? libraries_.Entry<decltype(CheckForwardCBE)>(Library::Qx7391, "CheckForwardCBE")
                        : libraries_.Entry<decltype(CheckReverseCBE)>(Library::Qx7391, "CheckReverseCBE");
  // Without the library the box stays pending; the loader has named what is missing.
  if (!check) return outcome;
  const int32_t code = check(outcome.text.c_str(), kTenLoopNodeType);
  return Checked(box, std::move(outcome), code, "CBE Error", CbeErrorText);
}

LeaveOutcome EquationFields::LeaveCcbe(const std::string& text) {
  LeaveOutcome outcome{text.empty() || text == "(" ? "()" : text};
  int32_t code = 0;
  if (outcome.text != "()") {
    auto* check = libraries_.Entry<decltype(CheckCCBEEquation)>(Library::Qx7391, "CheckCCBEEquation");
    if (!check) {
      ui_.Message({.text = "Error in CCBE_EQUATION"});
      ui_.Message({.text = libraries_.Problem()});
      return outcome;
    }
    // The checker writes into the text it is given: it gets a copy of its own.
    std::vector<char> copy(outcome.text.begin(), outcome.text.end());
    copy.push_back('\0');
    code = check(copy.data());
  }
  return Checked(EquationBox::Ccbe, std::move(outcome), code, "CCBE Error", CcbeErrorText);
}

LeaveOutcome EquationFields::Checked(EquationBox box, LeaveOutcome outcome, int32_t code, const char* errorTitle,
                                     std::string (*errorText)(int16_t)) {
  if (code == 0) {
    pending_[Index(box)] = false;
    return outcome;
  }
  ui_.Message({.title = errorTitle, .text = errorText(static_cast<int16_t>(code)), .icon = ui::Icon::Exclamation});
  outcome.refocus = true;
  return outcome;
}

}  // namespace pgmedit::points
