// The store file, for example:
//
//   PROLARCH SETTINGS 1
//   [HKEY_LOCAL_MACHINE\SOFTWARE\QUORVANE\RURADE40]
//   "Comm Port"="1"
//   "Count"=dword:0000002a
//   "Padded"=hex(1):35,00,00
//   END
//
// A quoted text stands for its bytes and one terminating zero; data of any other shape (no
// terminator, zeros inside, control characters) is written byte by byte after "hex(1):".
// The first and the last line mark a whole file, so a file cut short is recognised as such.
#include <cstdio>

#include "settings_document.h"

namespace prolarch::registry {
namespace {

constexpr std::string_view kFirstLine = "PROLARCH SETTINGS 1";
constexpr std::string_view kLastLine = "END";
constexpr std::string_view kRoot = "HKEY_LOCAL_MACHINE\\";
constexpr std::string_view kDwordPrefix = "dword:";
constexpr std::string_view kBytesPrefix = "hex(1):";

bool IsControl(unsigned char c) { return c < 0x20 || c == 0x7F; }

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Reads a quoted text at the start of `line` (which starts with '"') and removes it.
bool TakeQuoted(std::string_view& line, std::string& out, std::string& error) {
  out.clear();
  for (size_t i = 1; i < line.size(); ++i) {
    const char c = line[i];
    if (c == '"') {
      line.remove_prefix(i + 1);
      return true;
    }
    if (IsControl(static_cast<unsigned char>(c))) {
      error = "control character inside a quoted text";
      return false;
    }
    if (c == '\\') {
      if (i + 1 == line.size() || (line[i + 1] != '\\' && line[i + 1] != '"')) {
        error = "a backslash inside a quoted text must be doubled";
        return false;
      }
      ++i;
    }
    out += line[i];
  }
  error = "quoted text without its closing quote";
  return false;
}

bool ParseDword(std::string_view digits, std::string& data) {
  if (digits.size() != 8) return false;
  uint32_t value = 0;
  for (const char c : digits) {
    const int d = HexDigit(c);
    if (d < 0) return false;
    value = value << 4 | static_cast<uint32_t>(d);
  }
  data = DwordBytes(value);
  return true;
}

bool ParseBytes(std::string_view list, std::string& data) {
  data.clear();
  while (!list.empty()) {
    if (list.size() < 2 || HexDigit(list[0]) < 0 || HexDigit(list[1]) < 0) return false;
    data += static_cast<char>(HexDigit(list[0]) << 4 | HexDigit(list[1]));
    list.remove_prefix(2);
    if (list.empty()) break;
    if (list[0] != ',' || list.size() == 1) return false;
    list.remove_prefix(1);
  }
  return true;
}

bool ParseValueLine(std::string_view line, StoredKey& key, std::string& error) {
  StoredValue value;
  if (line.front() == '@') {
    line.remove_prefix(1);
  } else if (!TakeQuoted(line, value.name, error)) {
    return false;
  }
  if (line.empty() || line.front() != '=') {
    error = "'=' expected after the value name";
    return false;
  }
  line.remove_prefix(1);
  if (!line.empty() && line.front() == '"') {
    if (!TakeQuoted(line, value.data, error)) return false;
    if (!line.empty()) {
      error = "text after the closing quote";
      return false;
    }
    value.data += '\0';
  } else if (line.starts_with(kDwordPrefix)) {
    value.type = ValueType::Dword;
    if (!ParseDword(line.substr(kDwordPrefix.size()), value.data)) {
      error = "dword: must be followed by eight hexadecimal digits";
      return false;
    }
  } else if (line.starts_with(kBytesPrefix)) {
    if (!ParseBytes(line.substr(kBytesPrefix.size()), value.data)) {
      error = "hex(1): must be followed by two-digit hexadecimal bytes separated by commas";
      return false;
    }
  } else {
    error = "the value is neither a quoted text, dword: nor hex(1):";
    return false;
  }
  const std::string name = value.name;
  if (!key.Add(std::move(value))) {
    error = "the value \"" + name + "\" appears twice in its key";
    return false;
  }
  return true;
}

bool ParseKeyLine(std::string_view line, SettingsDocument& document, std::string& error) {
  if (line.back() != ']') {
    error = "a key line must end with ']'";
    return false;
  }
  std::string_view path = line.substr(1, line.size() - 2);
  if (!SameName(path.substr(0, kRoot.size()), kRoot)) {
    error = "a key must start with HKEY_LOCAL_MACHINE\\";
    return false;
  }
  path.remove_prefix(kRoot.size());
  if (!IsValidKeyPath(path)) {
    error = "malformed key path";
    return false;
  }
  if (document.Add(path) == nullptr) {
    error = "the key appears twice";
    return false;
  }
  return true;
}

bool IsBlank(std::string_view line) { return line.find_first_not_of(" \t") == std::string_view::npos; }

void AppendQuoted(std::string& out, std::string_view text) {
  out += '"';
  for (const char c : text) {
    if (c == '\\' || c == '"') out += '\\';
    out += c;
  }
  out += '"';
}

// Bytes and one final zero, nothing the quoted form cannot carry.
bool IsPlainText(std::string_view data) {
  if (data.empty() || data.back() != '\0') return false;
  data.remove_suffix(1);
  for (const char c : data) {
    if (c == '\0' || IsControl(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

void AppendValue(std::string& out, const StoredValue& value) {
  if (value.name.empty()) {
    out += '@';
  } else {
    AppendQuoted(out, value.name);
  }
  out += '=';
  char hex[16];
  if (value.type == ValueType::Dword) {
    std::snprintf(hex, sizeof hex, "%08x", DwordOf(value.data));
    out += kDwordPrefix;
    out += hex;
  } else if (IsPlainText(value.data)) {
    AppendQuoted(out, std::string_view(value.data).substr(0, value.data.size() - 1));
  } else {
    out += kBytesPrefix;
    for (size_t i = 0; i < value.data.size(); ++i) {
      std::snprintf(hex, sizeof hex, i == 0 ? "%02x" : ",%02x", static_cast<unsigned char>(value.data[i]));
      out += hex;
    }
  }
  out += '\n';
}

}  // namespace

bool ParseSettings(std::string_view text, SettingsDocument& document, std::string& error) {
  document = SettingsDocument();
  bool ended = false;
  int number = 0;
  while (!text.empty()) {
    ++number;
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);

    std::string what;
    if (number == 1) {
      if (line != kFirstLine) what = "this is not a settings store (the first line must read PROLARCH SETTINGS 1)";
    } else if (ended) {
      if (!IsBlank(line)) what = "text after the END line";
    } else if (IsBlank(line) || line.front() == ';') {
      continue;
    } else if (line == kLastLine) {
      ended = true;
    } else if (line.front() == '[') {
      ParseKeyLine(line, document, what);
    } else if (line.front() == '"' || line.front() == '@') {
      if (document.keys.empty()) {
        what = "a value before the first key";
      } else {
        ParseValueLine(line, document.keys.back(), what);
      }
    } else {
      what = "unrecognised line";
    }
    if (!what.empty()) {
      error = "line " + std::to_string(number) + ": " + what;
      return false;
    }
  }
  if (number == 0) {
    error = "the file is empty";
    return false;
  }
  if (!ended) {
    error = "the file ends before its END line (it was cut short)";
    return false;
  }
  return true;
}

std::string FormatSettings(const SettingsDocument& document) {
  std::string out(kFirstLine);
  out += "\n; Machine-wide settings of the Prolarch programs, keys below HKEY_LOCAL_MACHINE.\n";
  for (const StoredKey& key : document.keys) {
    out += "\n[";
    out += kRoot;
    out += key.path;
    out += "]\n";
    for (const StoredValue& value : key.values) AppendValue(out, value);
  }
  out += '\n';
  out += kLastLine;
  out += '\n';
  return out;
}

}  // namespace prolarch::registry
