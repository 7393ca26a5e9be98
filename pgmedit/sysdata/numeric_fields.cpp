#include "sysdata/numeric_fields.h"

#include <algorithm>

#include "session/basic_semantics.h"

namespace pgmedit::sysdata {
namespace {

using enum FieldStep;
constexpr FieldStep D = Rebind, R = Reload, M = Message, F = Focus;

const std::vector<NumericField> kFields = {
    {"Alarm_Ver", 5, 50, true, false, {D, M, R, F}},
    {"PWRX_Inst", 0, 16, false, false, {D, R, M, F}},
    {"Battery_Capacity", 9, 32, true, false, {M, D, F, R}},
    {"Det_Ver_Count", 0, 20, false, false, {D, R, M, F}},
    {"High_Det_Zone", 0, 240, false, false, {M, D, F, R}},
    {"Low_Det_Zone", 0, 240, false, false, {M, D, F, R}},
    {"Loc_Ctrl", 0, 99, false, false, {M, R, F}},
    {"Loc_Det", 0, 99, false, false, {M, F, R}},
    {"Loc_Mon", 0, 99, false, false, {M, F, R}},
    {"Silence_Inh", 0, 255, false, true, {D, M, R, F}},
};

}  // namespace

std::span<const NumericField> NumericFields() { return kFields; }

const NumericField* FindNumericField(std::string_view control) {
  const auto found = std::ranges::find(kFields, control, &NumericField::control);
  return found == kFields.end() ? nullptr : &*found;
}

bool Accepts(const NumericField& field, std::string_view text) {
  if (text.empty()) return false;
  const double value = basic::Val(text);
  return (field.zeroToo && value == 0) || (value >= field.low && value <= field.high);
}

}  // namespace pgmedit::sysdata
