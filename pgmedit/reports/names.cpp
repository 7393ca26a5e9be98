#include "names.h"

#include <algorithm>
#include <cctype>

namespace pgmedit::reports {

bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
           return std::tolower(x) == std::tolower(y);
         });
}

bool IsPlainName(std::string_view name) {
  return !name.empty() && std::none_of(name.begin(), name.end(), [](unsigned char c) {
    return c == '[' || c == ']' || c < 0x20 || c == 0x7f;
  });
}

std::optional<std::string> ReadQuotedText(std::string_view text, size_t& at) {
  std::string content;
  for (size_t i = at + 1; i < text.size(); ++i) {
    if (text[i] != '"') {
      content += text[i];
    } else if (i + 1 < text.size() && text[i + 1] == '"') {
      content += '"';
      ++i;
    } else {
      at = i + 1;
      return content;
    }
  }
  return std::nullopt;
}

}  // namespace pgmedit::reports
