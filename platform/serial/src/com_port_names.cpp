#include <prolarch/platform/serial_port.h>

#include <cstdlib>

std::string ComPortDevicePath(uint8_t comPort) {
  if (comPort < 1 || comPort > 4) return {};
  const std::string number = std::to_string(comPort);
  if (const char* override = std::getenv(("PROLARCH_COM" + number).c_str()); override && *override) {
    return override;
  }
  return "/dev/ttyS" + std::to_string(comPort - 1);
}
