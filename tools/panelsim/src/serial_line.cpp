#include "serial_line.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "panelsim/config.h"

namespace panelsim {

namespace {

std::string systemError(const std::string& what) {
  return what + ": " + std::strerror(errno);
}

// Raw 8N1 at the line's speed. With the descriptor non-blocking, VMIN 1 makes a read with
// nothing to read fail with EAGAIN, so that a read of 0 bytes means the line hung up. A
// device that is no terminal (ENOTTY) is used as it is.
bool makeRaw(int fd) {
  termios settings{};
  if (::tcgetattr(fd, &settings) != 0) return errno == ENOTTY;
  ::cfmakeraw(&settings);
  settings.c_cflag |= CLOCAL | CREAD;
  settings.c_cflag &= ~(CSTOPB | PARENB | CRTSCTS);
  settings.c_cc[VMIN] = 1;
  settings.c_cc[VTIME] = 0;
  static_assert(kLineBaud == 2400);
  ::cfsetispeed(&settings, B2400);
  ::cfsetospeed(&settings, B2400);
  return ::tcsetattr(fd, TCSANOW, &settings) == 0;
}

}  // namespace

SerialLine::SerialLine(int fd, int holdOpenFd, std::string masterPath)
    : fd_(fd), holdOpenFd_(holdOpenFd), masterPath_(std::move(masterPath)) {}

SerialLine::~SerialLine() {
  if (holdOpenFd_ >= 0) ::close(holdOpenFd_);
  ::close(fd_);
}

std::unique_ptr<SerialLine> SerialLine::openPseudoTerminal(std::string& error) {
  const int controlling = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (controlling < 0) {
    error = systemError("cannot create a pseudo-terminal");
    return nullptr;
  }
  char name[128];
  if (::grantpt(controlling) != 0 || ::unlockpt(controlling) != 0 ||
      ::ptsname_r(controlling, name, sizeof name) != 0) {
    error = systemError("cannot unlock the pseudo-terminal");
    ::close(controlling);
    return nullptr;
  }
  const int other = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (other < 0 || !makeRaw(other)) {
    error = systemError(std::string("cannot set up ") + name);
    if (other >= 0) ::close(other);
    ::close(controlling);
    return nullptr;
  }
  return std::unique_ptr<SerialLine>(new SerialLine(controlling, other, name));
}

std::unique_ptr<SerialLine> SerialLine::openDevice(const std::string& path, std::string& error) {
  const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    error = systemError("cannot open " + path);
    return nullptr;
  }
  if (!makeRaw(fd)) {
    error = systemError("cannot set up " + path);
    ::close(fd);
    return nullptr;
  }
  return std::unique_ptr<SerialLine>(new SerialLine(fd, -1, path));
}

}  // namespace panelsim
