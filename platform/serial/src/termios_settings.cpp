#include "termios_settings.h"

#include <array>
#include <utility>

namespace {
constexpr std::array<std::pair<uint32_t, speed_t>, 30> kBaudRates{{
    {50, B50},         {75, B75},         {110, B110},       {134, B134},       {150, B150},
    {200, B200},       {300, B300},       {600, B600},       {1200, B1200},     {1800, B1800},
    {2400, B2400},     {4800, B4800},     {9600, B9600},     {19200, B19200},   {38400, B38400},
    {57600, B57600},   {115200, B115200}, {230400, B230400}, {460800, B460800}, {500000, B500000},
    {576000, B576000}, {921600, B921600}, {1000000, B1000000}, {1152000, B1152000},
    {1500000, B1500000}, {2000000, B2000000}, {2500000, B2500000}, {3000000, B3000000},
    {3500000, B3500000}, {4000000, B4000000},
}};

bool BaudToSpeed(uint32_t baud, speed_t& speed) {
  for (const auto& [rate, code] : kBaudRates) {
    if (rate == baud) {
      speed = code;
      return true;
    }
  }
  return false;
}

uint32_t SpeedToBaud(speed_t speed) {
  for (const auto& [rate, code] : kBaudRates) {
    if (code == speed) return rate;
  }
  return 0;
}

tcflag_t ByteSizeFlag(uint8_t byteSize) {
  switch (byteSize) {
    case 5: return CS5;
    case 6: return CS6;
    case 7: return CS7;
    default: return CS8;
  }
}

uint8_t ByteSizeOf(tcflag_t cflag) {
  switch (cflag & CSIZE) {
    case CS5: return 5;
    case CS6: return 6;
    case CS7: return 7;
    default: return 8;
  }
}

}  // namespace

bool ToTermios(const DCB& settings, termios& tio) {
  speed_t speed;
  if (!BaudToSpeed(settings.baudRate, speed) || settings.byteSize < 5 || settings.byteSize > 8) return false;
  tio.c_iflag &= ~(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON | IXOFF | IXANY | INPCK);
  tio.c_oflag &= ~OPOST;
  tio.c_lflag &= ~(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  tio.c_cflag &= ~(CSIZE | PARENB | PARODD | CMSPAR | CSTOPB | CRTSCTS);
  tio.c_cflag |= CLOCAL | CREAD | ByteSizeFlag(settings.byteSize);
  if (settings.parity != SerialParity::None) tio.c_cflag |= PARENB;
  if (settings.parity == SerialParity::Odd) tio.c_cflag |= PARODD;
  if (settings.stopBits == SerialStopBits::Two) tio.c_cflag |= CSTOPB;
  if (settings.ctsFlowControl) tio.c_cflag |= CRTSCTS;
  if (settings.xonXoffOut) tio.c_iflag |= IXON;
  if (settings.xonXoffIn) tio.c_iflag |= IXOFF;
  if (settings.parityCheck) tio.c_iflag |= INPCK;
  // Reads never block in the kernel: the port's read loop waits in poll() and keeps the time.
  tio.c_cc[VMIN] = 1;
  tio.c_cc[VTIME] = 0;
  return ::cfsetispeed(&tio, speed) == 0 && ::cfsetospeed(&tio, speed) == 0;
}

bool FromTermios(const termios& tio, DCB& settings) {
  const uint32_t baud = SpeedToBaud(::cfgetospeed(&tio));
  if (baud == 0) return false;
  settings.baudRate = baud;
  settings.byteSize = ByteSizeOf(tio.c_cflag);
  settings.parity = (tio.c_cflag & PARENB) == 0 ? SerialParity::None
                    : (tio.c_cflag & PARODD) != 0 ? SerialParity::Odd
                                                  : SerialParity::Even;
  settings.stopBits = (tio.c_cflag & CSTOPB) != 0 ? SerialStopBits::Two : SerialStopBits::One;
  settings.ctsFlowControl = (tio.c_cflag & CRTSCTS) != 0;
  settings.xonXoffOut = (tio.c_iflag & IXON) != 0;
  settings.xonXoffIn = (tio.c_iflag & IXOFF) != 0;
  settings.parityCheck = (tio.c_iflag & INPCK) != 0;
  return true;
}
