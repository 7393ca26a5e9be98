#include <prolarch/platform/registry.h>
#include <prolarch/platform/serial_port.h>

#include <cstdlib>

namespace {
// Where a workstation names the device behind a port, such as a USB adapter.
constexpr const char* kPortsKey = "SOFTWARE\\Prolarch\\Serial Ports";
}  // namespace

std::string ComPortDevicePath(uint8_t comPort) {
  if (comPort < 1 || comPort > 4) return {};
  const std::string name = "COM" + std::to_string(comPort);
  if (const char* override = std::getenv(("PROLARCH_" + name).c_str()); override && *override) {
    return override;
  }
  char device[4096];
  uint32_t length = 0;
  const auto store = prolarch::registry::SettingsStore::Default();
  if (store.ReadText(kPortsKey, name, device, sizeof device, &length) == prolarch::registry::kSuccess &&
      device[0] != '\0') {
    return device;
  }
  return "/dev/ttyS" + std::to_string(comPort - 1);
}
