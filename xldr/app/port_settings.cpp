#include "port_settings.h"

#include <charconv>
#include <cstring>
#include <string>

#include <prolarch/utility/reg_util.h>

namespace {

int32_t ReadSetting(const char* name, int32_t highest) {
  char text[80] = {};
  if (REG_UTIL::GetRegistryStringValue(PORT_SETTINGS::kKey, name, text, sizeof text) != 0) return 1;
  int32_t value = 0;
  const char* end = text + std::strlen(text);
  const auto [stop, error] = std::from_chars(text, end, value);
  if (error != std::errc() || stop != end || value < 1 || value > highest) return 1;
  return value;
}

void WriteSetting(const char* name, int32_t value) {
  const std::string text = std::to_string(value);
  REG_UTIL::SetRegistryStringValue(PORT_SETTINGS::kKey, name, text.c_str(), static_cast<uint32_t>(text.size() + 1));
}

}  // namespace

PORT_SETTINGS PORT_SETTINGS::LoadPortSettings() {
  PORT_SETTINGS settings;
  settings.commPort = ReadSetting("Comm Port", 4);
  settings.connectorHardware = ReadSetting("Connector Hardware", 2);
  settings.rtsControl = ReadSetting("RTS Control", 3);
  return settings;
}

void PORT_SETTINGS::SavePortSettings() const {
  WriteSetting("Comm Port", commPort);
  WriteSetting("Connector Hardware", connectorHardware);
  WriteSetting("RTS Control", rtsControl);
}
