#include "value_text.h"

#include <algorithm>
#include <cstdint>

#include <prolarch/dao/error.h>

namespace pgmedit::reports {

namespace dao = prolarch::dao;

namespace {

// A stored date/time is "YYYY-MM-DD HH:MM:SS".
constexpr size_t kDateLength = 10;
constexpr size_t kTimeStart = 11;
constexpr size_t kTimeLength = 8;

std::string Listed(const dao::Value& value, const ValueTexts& texts) {
  const std::string stored = value.AsTextOr("");
  const std::pair<std::string, std::string>* other = nullptr;
  for (const auto& entry : texts.entries) {
    if (entry.first == stored) return entry.second;
    if (entry.first == "*" && !other) other = &entry;
  }
  return other ? other->second : stored;
}

bool IsControl(char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }

// The text with the blanks among its leading blanks and control characters shown; a text of
// control characters alone reads as empty, as a comparison of texts trims them.
std::string Exact(const std::string& text) {
  if (std::all_of(text.begin(), text.end(), IsControl)) return std::string(kShownEmptyText);
  std::string shown;
  size_t at = 0;
  for (; at < text.size() && (text[at] == ' ' || IsControl(text[at])); ++at) {
    if (text[at] == ' ')
      shown += kShownLeadingBlank;
    else
      shown += text[at];
  }
  return shown + text.substr(at);
}

}  // namespace

std::string ValueText(const dao::Value& value, const ValueFormat& format, const Definition& definition) {
  if (format.kind == ValueFormat::Kind::Texts) {
    const ValueTexts* texts = definition.TextsNamed(format.texts);
    return texts ? Listed(value, *texts) : value.AsTextOr("");
  }
  if (value.IsNull()) return {};
  const std::string stored = value.AsText();
  if (format.kind == ValueFormat::Kind::Exact) return Exact(stored);
  try {
    switch (format.kind) {
      case ValueFormat::Kind::YesNo: return value.AsBool() ? "Yes" : "No";
      case ValueFormat::Kind::Times: {
        int64_t product = 0;
        if (__builtin_mul_overflow(value.AsInt64(), int64_t{format.factor}, &product)) break;
        return std::to_string(product);
      }
      case ValueFormat::Kind::Date: return stored.size() >= kDateLength ? stored.substr(0, kDateLength) : stored;
      case ValueFormat::Kind::Time:
        return stored.size() >= kTimeStart + kTimeLength ? stored.substr(kTimeStart, kTimeLength) : stored;
      case ValueFormat::Kind::Text:
      case ValueFormat::Kind::Number:
      case ValueFormat::Kind::Texts:
      case ValueFormat::Kind::Exact: break;
    }
  } catch (const dao::DaoError&) {
    // Not a number at all: shown as stored.
  }
  return stored;
}

std::string JoinedText(const std::vector<std::string>& texts) {
  std::string joined;
  for (const std::string& text : texts) {
    if (text.empty()) continue;
    if (!joined.empty()) joined += ' ';
    joined += text;
  }
  return joined;
}

}  // namespace pgmedit::reports
