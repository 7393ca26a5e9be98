#include "session/panel_text.h"

#include <algorithm>

#include <prolarch/panel_text.h>

namespace pgmedit {

bool IsPanelText(std::u16string_view text) {
  // A surrogate half is never in the set, so a character beyond 16 bits is refused as well.
  return std::all_of(text.begin(), text.end(), [](char16_t c) { return prolarch::panel_text::IsPanelCharacter(c); });
}

}  // namespace pgmedit
