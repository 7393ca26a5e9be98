#include <prolarch/platform/debug_window.h>
#include <prolarch/platform/resources.h>
#include <prolarch/utility/utility.h>

#include <exception>
#include <optional>

namespace {
enum class Form { Long, Short };

// Letters come from the string table, loaded with the sizes the callers of the table
// have always used, so a longer text there is cut the same way everywhere.
std::string Letters(uint32_t id, int32_t size) {
  char buffer[16] = {};
  LVQ_RESOURCES::LoadLVQString(id, buffer, size);
  return buffer;
}

std::string Number(int32_t value) { return std::to_string(value); }

std::string NodePart(int32_t node) { return Letters(365, 2) + Number(node); }

std::string IdNumber(int32_t value) { return value == 255 ? std::string("*") : Number(value); }

// The text after the node; nothing when the type has no text in this form.
std::optional<std::string> TypePart(Form form, int32_t type, int32_t addr1, int32_t addr2, int32_t addr3) {
  switch (type) {
    case DEVICE_DETECTOR: return Letters(360, 2) + Number(addr1) + Letters(362, 2) + Number(addr2);
    case DEVICE_MODULE: return Letters(360, 2) + Number(addr1) + Letters(361, 2) + Number(addr2);
    case DEVICE_ZONE: return Letters(363, 2) + Number(addr2);
    case DEVICE_ZONE_F: return Letters(374, 5) + Number(addr2);
    case DEVICE_ZONE_R: return Letters(375, 5) + Number(addr2);
    case DEVICE_ANNUNCIATOR: {
      std::string part = Letters(372, 2) + Number(addr1);
      if (addr2 != 0) part += Letters(373, 2) + Number(addr2);
      return part;
    }
    case DEVICE_B: return Letters(369, 2) + Number(addr2);
    case DEVICE_P: return Letters(370, 2) + Number(addr1) + Letters(371, 2) + Number(addr2);
    case DEVICE_PANEL: {
      std::string part;
      if (form == Form::Long && addr3 > 0) part = Letters(4431, 2) + Number(addr3);
      return part + Letters(364, 2) + Number(addr2);
    }
    case DEVICE_T: return Letters(364, 2) + Number(addr1);
    case DEVICE_PORT: return Letters(368, form == Form::Long ? 11 : 10) + Number(addr1);
    case DEVICE_ZONE_C: return Letters(1444, 5) + Number(addr2);
    case DEVICE_ZONE_L: return Letters(1445, 5) + Number(addr2);
    case DEVICE_ZONE_T: return Letters(1601, 5) + Number(addr2);
    case DEVICE_S: return Letters(1446, 5) + Number(addr2);
    case DEVICE_FS: return Letters(1447, 5) + Number(addr2);
    case DEVICE_IAS: {
      std::string part = Letters(4430, 2) + Number(addr1) + Letters(4431, 2) + IdNumber(addr2);
      if (addr3 != 255)
        part += Letters(4432, 2) + Number(addr3);
      else if (addr2 != 255)
        part += Letters(4432, 2) + "*";
      return part;
    }
    case DEVICE_NODE:
      if (form == Form::Long) return std::string();
      break;
    case DEVICE_AS:
      if (form == Form::Long) return Letters(4431, 2) + Number(addr1) + Letters(4432, 2) + Number(addr2);
      break;
    case DEVICE_NODE_ITEM_9:
    case DEVICE_NODE_ITEM_8: return std::string();
  }
  return std::nullopt;
}
}  // namespace

std::string UTILITY::ConvertAddressToString(int32_t type, int32_t node, int32_t addr1, int32_t addr2, int32_t addr3,
                                            int32_t system, bool withSystem) {
  try {
    const auto part = TypePart(Form::Long, type, addr1, addr2, addr3);
    if (!part) {
      DEBUG_WINDOW::AddToWindow("Unknown device type %d in ConvertAddressToString", type);
      return std::string();
    }
    // Port 1 names its node by addr2 when the system is not written.
    const bool portOfOtherNode = type == DEVICE_PORT && addr1 == 1 && !withSystem;
    std::string text;
    if (withSystem) text = Letters(410, 2) + Number(system);
    return text + NodePart(portOfOtherNode ? addr2 : node) + *part;
  } catch (const std::exception&) {
    DEBUG_WINDOW::AddToWindow("Exception occured in UTILITY::ConvertAddressToStringCode");
    return std::string();
  }
}

std::string UTILITY::ConvertAddressToString(int32_t type, int32_t node, int32_t addr1, int32_t addr2, int32_t system,
                                            bool withSystem) {
  return ConvertAddressToString(type, node, addr1, addr2, 0, system, withSystem);
}

std::string UTILITY::ConvertAddressToShortString(int32_t type, int32_t addr1, int32_t addr2, int32_t addr3) {
  try {
    const auto part = TypePart(Form::Short, type, addr1, addr2, addr3);
    if (!part) {
      DEBUG_WINDOW::AddToWindow("Unknown device type %d in ConvertAddressToShortString. Addr1: %d, Addr2: %d, Addr3: %d",
                                type, addr1, addr2, addr3);
      return std::string();
    }
    if (type == DEVICE_PORT && addr1 == 1) return NodePart(addr2) + *part;
    return *part;
  } catch (const std::exception&) {
    DEBUG_WINDOW::AddToWindow("Exception occured in UTILITY::ConvertAddressToShortString");
    return std::string();
  }
}
