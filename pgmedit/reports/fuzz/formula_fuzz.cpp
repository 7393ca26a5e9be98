// Arbitrary texts to the formula parser. A selection that parses has one bound value for each
// "?" of its SQL and no text of the formula outside its quoted names; a named formula that parses gives
// its text back through QuotedText unchanged.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "reports/formula.h"

namespace reports = pgmedit::reports;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);

  const auto selection = reports::ParseSelection(text);
  if (selection.Ok() && selection.value->has_value()) {
    const reports::Selection& parsed = **selection.value;
    size_t marks = 0;
    bool inName = false;
    for (char c : parsed.sql) {
      // A quoted name's doubled quote leaves it and enters it again at once.
      if (c == '"') inName = !inName;
      // Outside the quoted names only the parser's own words and marks appear.
      if (!inName && (c == '[' || c == ']' || c == '\'')) std::abort();
      if (!inName && c == '?') ++marks;
    }
    if (inName) std::abort();
    if (marks != parsed.values.size()) std::abort();
  } else if (!selection.Ok() && (selection.error.position < 1 || selection.error.position > size + 1)) {
    std::abort();
  }

  const auto named = reports::ParseNamedText(text);
  if (named.Ok()) {
    const auto again = reports::ParseNamedText(named.value->name + " = " + reports::QuotedText(named.value->text));
    if (!again.Ok() || again.value->text != named.value->text) std::abort();
  }
  return 0;
}
