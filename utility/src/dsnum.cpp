#include <prolarch/platform/debug_window.h>
#include <prolarch/utility/entry_points.h>
#include <prolarch/utility/next_gen_utilities.h>

namespace {
constexpr int32_t kWildcard = 255;  // any annunciator or any point of an I..A..S.. address
constexpr int32_t kWildcardCode = 63;

struct Dsnum {
  uint8_t b1 = 0, b2 = 0, b3 = 0;
};

// Byte arithmetic is modulo 256 and done unsigned, so no address value can overflow.
uint8_t Byte(uint32_t value) { return static_cast<uint8_t>(value & 0xFF); }

bool Encode(deviceType type, int32_t addr1, int32_t addr2, int32_t addr3, Dsnum& code) {
  const uint32_t a1 = static_cast<uint32_t>(addr1);
  const uint32_t a2 = static_cast<uint32_t>(addr2);
  switch (type) {
    case DEVICE_DETECTOR: code = {Byte(a1 - 1), Byte(a2), 0}; return true;
    case DEVICE_MODULE: code = {Byte((a1 - 1) | 0x10), Byte(a2), 0}; return true;
    case DEVICE_ZONE: code = {Byte(0x40 | ((a2 >> 8) & 0x0F)), Byte(a2), 0}; return true;
    case DEVICE_ZONE_F: code = {0xD0, Byte(a2 + 16), 0}; return true;
    case DEVICE_ZONE_R: code = {0xD0, Byte(a2), 0}; return true;
    case DEVICE_ANNUNCIATOR: code = {Byte(a1 + 79), Byte(a2 - 1), 0}; return true;
    case DEVICE_B: code = {0xD3, Byte(a2 - 1), 0}; return true;
    case DEVICE_P: {
      const uint32_t value = a1 * 16 + a2 + 0x1FEF;
      code = {Byte(value >> 8), Byte(value), 0};
      return true;
    }
    case DEVICE_PANEL: code = {Byte(0xE0 | ((a2 >> 8) & 0x0F)), Byte(a2), 0}; return true;
    case DEVICE_ZONE_C: code = {0xD1, Byte(a2 - 1), 0}; return true;
    case DEVICE_ZONE_L: code = {Byte(0x48 | ((a2 >> 8) & 0x07)), Byte(a2), 0}; return true;
    case DEVICE_ZONE_T: code = {0xD0, Byte(a2 + 31), 0}; return true;
    case DEVICE_DSNUM_AS: code = {0xD3, Byte(a2 + 15), Byte(a1)}; return true;
    case DEVICE_DSNUM_D2: code = {0xD2, Byte(a2), 0}; return true;
    case DEVICE_IAS: {
      const uint32_t annunciator = addr2 == kWildcard ? kWildcardCode : a2;
      const uint32_t point = addr3 == kWildcard ? 4 : addr3 > 0 ? static_cast<uint32_t>(addr3) - 1 : 0;
      code = {Byte((static_cast<uint32_t>(addr1 >> 7)) - 0x70), Byte((a1 << 1) + (point >> 2)),
              Byte((annunciator << 2) + (point & 3))};
      return true;
    }
    case DEVICE_NODE: code = {}; return true;
    default: return false;
  }
}

struct Decoded {
  deviceType type;
  int32_t addr1;
  int32_t addr2;
  bool setsAddr3;
  int32_t addr3;
};

// The address of the bytes, or false (and a debug line for codes no panel sends).
bool Decode(uint8_t b1, uint8_t b2, uint8_t b3, Decoded& out) {
  const int32_t low = b1 & 0x0F;
  if (b1 == 0 && b2 == 0 && b3 == 0) {
    out = {DEVICE_NODE, 0, 0, true, 0};
    return true;
  }
  switch (b1 >> 4) {
    case 0x0: out = {DEVICE_DETECTOR, low + 1, b2, false, 0}; return true;
    case 0x1: out = {DEVICE_MODULE, low + 1, b2, false, 0}; return true;
    case 0x2: out = {DEVICE_P, (b2 >> 4) + 1, (b2 & 0x0F) + 1, false, 0}; return true;
    case 0x4:
      if (low <= 0x3) {
        out = {DEVICE_ZONE, 0, (low << 8) + b2, false, 0};
        return true;
      }
      if (low >= 0x8) {
        out = {DEVICE_ZONE_L, 0, ((low - 8) << 8) + b2, false, 0};
        return true;
      }
      return false;
    case 0x5: case 0x6: case 0x7: case 0x8:
      out = {DEVICE_ANNUNCIATOR, b1 - 79, b2 + 1, false, 0};
      return true;
    case 0x9: {
      const int32_t annunciator = b3 >> 2;
      out = {DEVICE_IAS, (low << 7) + (b2 >> 1), annunciator == kWildcardCode ? kWildcard : annunciator, true,
             (b2 & 1) ? kWildcard : (b3 & 3) + 1};
      return true;
    }
    case 0xD:
      switch (low) {
        case 0x0:
          if (b2 <= 0x0F) out = {DEVICE_ZONE_R, 0, b2, false, 0};
          else if (b2 <= 0x1F) out = {DEVICE_ZONE_F, 0, b2 - 16, false, 0};
          else out = {DEVICE_ZONE_T, 0, b2 - 31, false, 0};
          return true;
        case 0x1: out = {DEVICE_ZONE_C, 0, b2 + 1, false, 0}; return true;
        case 0x2: out = {DEVICE_DSNUM_D2, 0, b2, false, 0}; return true;
        case 0x3:
          if (b2 <= 0x03) {
            out = {DEVICE_B, 0, b2 + 1, false, 0};
            return true;
          }
          if (b2 >= 0x10 && b2 <= 0x13) {
            out = {DEVICE_AS, b3, (b2 & 0x0F) + 1, false, 0};
            return true;
          }
          return false;
        default: return false;
      }
    case 0xE:
      if (low > 0x2) return false;
      out = {DEVICE_PANEL, 0, (low << 8) + b2, true, b3};
      return true;
    case 0xF:
      if (b2 >= 0x80 && b2 <= 0x8F) out = {DEVICE_NODE_ITEM_8, 0, b2 & 0x0F, true, 0};
      else if (b2 >= 0x90 && b2 <= 0x9F) out = {DEVICE_NODE_ITEM_9, 0, b2 & 0x0F, true, 0};
      else return false;
      return true;
    default:  // 0x3 and 0xA to 0xC
      DEBUG_WINDOW::AddToWindow("Unknown value of the Dsnum received: %02X %02X %02X", b1, b2, b3);
      return false;
  }
}
}  // namespace

bool NEXT_GEN_UTILITIES::ConvertDsnumToAddress(uint8_t b1, uint8_t b2, uint8_t b3, int32_t& addr1, int32_t& addr2,
                                               int32_t& addr3, deviceType& type) {
  Decoded decoded{};
  if (!Decode(b1, b2, b3, decoded)) {
    // A node-level code with an unknown item still clears the address.
    if ((b1 >> 4) == 0xF) addr1 = addr2 = addr3 = 0;
    return false;
  }
  type = decoded.type;
  addr1 = decoded.addr1;
  addr2 = decoded.addr2;
  if (decoded.setsAddr3) addr3 = decoded.addr3;
  return true;
}

bool NEXT_GEN_UTILITIES::ConvertDsnumToAddress(uint8_t b1, uint8_t b2, int32_t& addr1, int32_t& addr2,
                                               deviceType& type) {
  int32_t addr3 = 0;
  return ConvertDsnumToAddress(b1, b2, 0, addr1, addr2, addr3, type);
}

void NEXT_GEN_UTILITIES::ConvertAddressToDsnum(deviceType type, int32_t addr1, int32_t addr2, int32_t addr3,
                                               uint8_t& b1, uint8_t& b2, uint8_t& b3) {
  Dsnum code;
  if (!Encode(type, addr1, addr2, addr3, code))
    DEBUG_WINDOW::AddToWindow("Could not convert address-> type: %d, addr1: %d, addr2: %d, addr3: %d", type, addr1,
                              addr2, addr3);
  b1 = code.b1;
  b2 = code.b2;
  b3 = code.b3;
}

void NEXT_GEN_UTILITIES::ConvertAddressToDsnum(deviceType type, int32_t addr1, int32_t addr2, uint8_t& b1,
                                               uint8_t& b2) {
  uint8_t b3 = 0;
  ConvertAddressToDsnum(type, addr1, addr2, 0, b1, b2, b3);
}

extern "C" {
void ConvertDsnumToAddress(int32_t b1, int32_t b2, int32_t b3, int32_t* addr1, int32_t* addr2, int32_t* addr3,
                           int32_t* type) {
  if (addr1 == nullptr || addr2 == nullptr || addr3 == nullptr || type == nullptr) return;
  deviceType decodedType = static_cast<deviceType>(*type);
  NEXT_GEN_UTILITIES().ConvertDsnumToAddress(Byte(b1), Byte(b2), Byte(b3), *addr1, *addr2, *addr3, decodedType);
  *type = decodedType;
}

void ConvertAddressToDsnum(int32_t type, int32_t addr1, int32_t addr2, int32_t addr3, uint8_t* b1, uint8_t* b2,
                           uint8_t* b3) {
  if (b1 == nullptr || b2 == nullptr || b3 == nullptr) return;
  NEXT_GEN_UTILITIES().ConvertAddressToDsnum(static_cast<deviceType>(type), addr1, addr2, addr3, *b1, *b2, *b3);
}
}
