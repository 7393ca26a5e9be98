#include "declared_type.h"

#include <cctype>
#include <charconv>
#include <string>

namespace prolarch::dao {

int64_t DeclaredType::Min() const {
  switch (kind) {
    case Kind::Integer: return -32768;
    case Kind::Long: return -2147483648LL;
    default: return 0;
  }
}

int64_t DeclaredType::Max() const {
  switch (kind) {
    case Kind::Integer: return 32767;
    case Kind::Long: return 2147483647;
    case Kind::Byte: return 255;
    default: return 0;
  }
}

DeclaredType ParseDeclaredType(std::string_view declared) {
  std::string compact;
  for (char c : declared)
    if (!std::isspace(static_cast<unsigned char>(c))) compact += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  const auto open = compact.find('(');
  const std::string name = compact.substr(0, open);
  using Kind = DeclaredType::Kind;
  if (name == "SMALLINT") return {Kind::Integer};
  if (name == "INTEGER") return {Kind::Long};
  if (name == "TINYINT") return {Kind::Byte};
  if (name == "YESNO") return {Kind::YesNo};
  if (name == "TEXT") return {Kind::Memo};
  if (name == "DATETIME") return {Kind::DateTime};
  if (name == "REAL") return {Kind::Single};
  if (name == "DOUBLE") return {Kind::Double};
  if (name == "VARCHAR") {
    // A text field without a size holds up to 255 characters, the engine's largest.
    int32_t size = 255;
    if (open != std::string::npos) {
      const char* begin = compact.data() + open + 1;
      auto [p, ec] = std::from_chars(begin, compact.data() + compact.size(), size);
      if (ec != std::errc() || *p != ')' || size <= 0) return {Kind::Other};
    }
    return {Kind::Text, size};
  }
  return {Kind::Other};
}

}  // namespace prolarch::dao
