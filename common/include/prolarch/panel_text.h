#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Texts that go to the panel (job name, point, zone and annunciator labels, equations) are one
// byte per character in one character set: printable ASCII, 0x20 to 0x7E, the characters the
// system itself counts as printable. The editor accepts only these; the database holds them as
// UTF-8 text, which for this set is the same bytes.
namespace prolarch::panel_text {

inline constexpr char kStandIn = '?';

constexpr bool IsPanelCharacter(char32_t c) { return c >= 0x20 && c <= 0x7E; }

// A database text in the panel's set: every character the panel shows as itself, any other
// (a whole UTF-8 sequence, or one byte that begins none) as one "?".
struct PanelBytes {
  std::string bytes;
  size_t replaced = 0;  // characters that became "?"
};

// The length of the UTF-8 sequence at the start of `text`, 1 for a byte that begins none.
inline size_t SequenceLength(std::string_view text) {
  const auto lead = static_cast<unsigned char>(text[0]);
  const size_t length = lead >= 0xF0 && lead <= 0xF4 ? 4 : lead >= 0xE0 ? (lead <= 0xEF ? 3 : 1) : lead >= 0xC2 ? 2 : 1;
  if (length > text.size()) return 1;
  for (size_t i = 1; i < length; ++i)
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) return 1;
  return length;
}

inline PanelBytes FromDatabaseText(std::string_view text) {
  PanelBytes panel;
  panel.bytes.reserve(text.size());
  while (!text.empty()) {
    const size_t length = SequenceLength(text);
    if (length == 1 && IsPanelCharacter(static_cast<unsigned char>(text[0]))) {
      panel.bytes += text[0];
    } else {
      panel.bytes += kStandIn;
      ++panel.replaced;
    }
    text.remove_prefix(length);
  }
  return panel;
}

// Bytes from the panel as database text: each byte its own character when it is in the set,
// "?" otherwise, so the database only ever holds valid UTF-8.
inline std::string ToDatabaseText(std::string_view bytes) {
  std::string text(bytes);
  for (char& c : text)
    if (!IsPanelCharacter(static_cast<unsigned char>(c))) c = kStandIn;
  return text;
}

}  // namespace prolarch::panel_text
