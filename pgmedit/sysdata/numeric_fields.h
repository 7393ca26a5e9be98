#pragma once
#include <span>
#include <string_view>
#include <vector>

#include "sysdata/sys_data_form.h"

// The numeric boxes of the system-data window that only store a number: what each accepts and
// how a refused value is put back.
namespace pgmedit::sysdata {

struct NumericField {
  std::string_view control;
  double low;            // accepted: low to high, inclusive ...
  double high;
  bool zeroToo;          // ... and 0 as well
  bool checkedUnchanged; // checked whenever it loses the focus, changed or not
  std::vector<FieldStep> refusedSteps;
};

std::span<const NumericField> NumericFields();
const NumericField* FindNumericField(std::string_view control);
// Whether the box's text is an accepted value: not empty, and its number in the field's values.
bool Accepts(const NumericField& field, std::string_view text);

}  // namespace pgmedit::sysdata
