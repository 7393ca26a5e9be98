#include <prolarch/utility/utility.h>

namespace {
constexpr int32_t kMaxDigits = 7;
constexpr int32_t kWildcard = 255;  // written "*" in an I..A..S.. address

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// One pass over an address text. Every number that is missing (or too long) makes the
// whole text invalid, wherever it stands.
class AddressParser {
public:
  AddressParser(UTILITY& utility, const char* text, GENERIC_DATA& address)
      : utility_(utility), cursor_(text), address_(address) {}

  void Run() {
    if (*cursor_ == 'S') {
      ++cursor_;
      address_.system = Number();
      systemSeen_ = true;
    }
    address_.type = TypePart();
    if (numberMissing_) address_.type = DEVICE_INVALID;
  }

private:
  int32_t Number() {
    const int32_t value = utility_.NumberParse(cursor_);
    if (value < 0) numberMissing_ = true;
    return value;
  }

  // "*" or a number.
  int32_t IdNumber() {
    if (*cursor_ != '*') return Number();
    ++cursor_;
    return kWildcard;
  }

  bool Take(char c) {
    if (*cursor_ != c) return false;
    ++cursor_;
    return true;
  }

  deviceType Addr2Type(deviceType type) {
    address_.addr2 = Number();
    return type;
  }

  deviceType TypePart() {
    for (;;) {
      switch (*cursor_++) {
        case 'N':
          address_.node = Number();
          nodeSeen_ = true;
          continue;
        case 'L':
          address_.addr1 = Number();
          continue;
        case 'D': return Addr2Type(DEVICE_DETECTOR);
        case 'M': return Addr2Type(DEVICE_MODULE);
        case 'Z': return ZonePart();
        case 'A':
          address_.addr1 = Number();
          if (Take('P')) address_.addr2 = Number();
          return DEVICE_ANNUNCIATOR;
        case 'B': return Addr2Type(DEVICE_B);
        case 'T': return Addr2Type(DEVICE_PANEL);
        case 'S': return Addr2Type(DEVICE_S);
        case 'P': return PPart();
        case 'F': return Take('S') ? Addr2Type(DEVICE_FS) : DEVICE_INVALID;
        case 'I': return IasPart();
        case '\0':
          // A text that names no type is the node itself, except that a leading S number
          // is then an S address rather than a system.
          if (!systemSeen_) return nodeSeen_ ? DEVICE_NODE : DEVICE_INVALID;
          address_.addr2 = address_.system;
          address_.system = 0;
          return DEVICE_S;
        default: return DEVICE_INVALID;
      }
    }
  }

  deviceType ZonePart() {
    if (IsDigit(*cursor_)) return Addr2Type(DEVICE_ZONE);
    switch (*cursor_++) {
      case 'C': return Addr2Type(DEVICE_ZONE_C);
      case 'F': return Addr2Type(DEVICE_ZONE_F);
      case 'L': return Addr2Type(DEVICE_ZONE_L);
      case 'R': return Addr2Type(DEVICE_ZONE_R);
      case 'T': return Addr2Type(DEVICE_ZONE_T);
      default: return DEVICE_INVALID;
    }
  }

  // P{addr1}, any one separator character, {addr2}.
  deviceType PPart() {
    address_.addr1 = Number();
    if (*cursor_ == '\0') {
      numberMissing_ = true;
      return DEVICE_INVALID;
    }
    ++cursor_;
    return Addr2Type(DEVICE_P);
  }

  // I{addr1} A{addr2 or *}, then S{addr3 or *}; a text that ends after the A part means "*".
  deviceType IasPart() {
    address_.addr1 = Number();
    if (!Take('A')) return DEVICE_INVALID;
    address_.addr2 = IdNumber();
    if (*cursor_ == '\0') {
      address_.addr3 = kWildcard;
      return DEVICE_IAS;
    }
    if (!Take('S')) return DEVICE_INVALID;
    address_.addr3 = IdNumber();
    return DEVICE_IAS;
  }

  UTILITY& utility_;
  const char* cursor_;
  GENERIC_DATA& address_;
  bool systemSeen_ = false;
  bool nodeSeen_ = false;
  bool numberMissing_ = false;
};
}  // namespace

void UTILITY::ConvertStringToAddress(const char* text, GENERIC_DATA& address) {
  if (text == nullptr) {
    address.type = DEVICE_INVALID;
    return;
  }
  AddressParser(*this, text, address).Run();
}

int32_t UTILITY::NumberParse(const char*& cursor) {
  if (cursor == nullptr) return -1;
  int32_t digits = 0;
  while (IsDigit(cursor[digits])) {
    if (++digits > kMaxDigits) return -1;
  }
  if (digits == 0) return -1;
  int32_t value = 0;
  for (int32_t i = 0; i < digits; ++i) value = value * 10 + (cursor[i] - '0');
  cursor += digits;
  return value;
}
