#include "pseudo_terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

#include <stdexcept>

PseudoTerminal::PseudoTerminal() {
  master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0) {
    throw std::runtime_error("cannot make a pseudo-terminal");
  }
  char name[128];
  if (::ptsname_r(master_, name, sizeof name) != 0) throw std::runtime_error("no pseudo-terminal name");
  devicePath_ = name;
}

PseudoTerminal::~PseudoTerminal() { CloseMaster(); }

void PseudoTerminal::Send(const std::vector<uint8_t>& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(master_, bytes.data() + done, bytes.size() - done);
    if (n > 0) {
      done += static_cast<size_t>(n);
    } else {
      pollfd fd{master_, POLLOUT, 0};
      if (::poll(&fd, 1, 1000) <= 0) throw std::runtime_error("pseudo-terminal write stalled");
    }
  }
}

std::vector<uint8_t> PseudoTerminal::Receive(size_t count, std::chrono::milliseconds timeout) {
  std::vector<uint8_t> bytes;
  const auto end = std::chrono::steady_clock::now() + timeout;
  while (bytes.size() < count) {
    uint8_t chunk[512];
    const ssize_t n = ::read(master_, chunk, std::min(sizeof chunk, count - bytes.size()));
    if (n > 0) {
      bytes.insert(bytes.end(), chunk, chunk + n);
      continue;
    }
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
    if (left.count() <= 0) break;
    pollfd fd{master_, POLLIN, 0};
    ::poll(&fd, 1, static_cast<int>(left.count()));
    if ((fd.revents & POLLIN) == 0 && fd.revents != 0) {
      // The device side is closed just now; wait out the rest quietly.
      ::usleep(1000);
    }
  }
  return bytes;
}

std::vector<uint8_t> PseudoTerminal::ReceiveSome(std::chrono::milliseconds timeout) {
  pollfd fd{master_, POLLIN, 0};
  if (::poll(&fd, 1, static_cast<int>(timeout.count())) <= 0 || (fd.revents & POLLIN) == 0) {
    // Nothing came, or the device side is not open just now.
    if (fd.revents != 0) ::usleep(1000);
    return {};
  }
  uint8_t chunk[1024];
  const ssize_t n = ::read(master_, chunk, sizeof chunk);
  return n > 0 ? std::vector<uint8_t>(chunk, chunk + n) : std::vector<uint8_t>{};
}

termios PseudoTerminal::Attributes() const {
  termios tio{};
  if (::tcgetattr(master_, &tio) != 0) throw std::runtime_error("cannot read terminal settings");
  return tio;
}

void PseudoTerminal::CloseMaster() {
  if (master_ >= 0) ::close(master_);
  master_ = -1;
}
