#include "scripted_master.h"

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

namespace panelsim::test {

namespace {

void makeRaw(int fd) {
  termios settings{};
  if (::tcgetattr(fd, &settings) != 0) return;
  ::cfmakeraw(&settings);
  ::tcsetattr(fd, TCSANOW, &settings);
}

}  // namespace

Bytes withSum(Bytes message) {
  unsigned sum = 0;
  for (uint8_t b : message) sum += b;
  message.push_back(static_cast<uint8_t>(sum & 0xFF));
  return message;
}

ScriptedMaster::ScriptedMaster(const std::string& devicePath)
    : fd_(::open(devicePath.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC)) {
  if (fd_ >= 0) makeRaw(fd_);
}

ScriptedMaster::ScriptedMaster(int fd) : fd_(fd) {}

ScriptedMaster::~ScriptedMaster() {
  if (fd_ >= 0) ::close(fd_);
}

void ScriptedMaster::send(const Bytes& frame) {
  size_t done = 0;
  while (done < frame.size()) {
    const ssize_t n = ::write(fd_, frame.data() + done, frame.size() - done);
    if (n <= 0) return;
    done += static_cast<size_t>(n);
  }
}

Bytes ScriptedMaster::receive(size_t count, std::chrono::milliseconds limit, size_t* reads) {
  Bytes received;
  if (reads) *reads = 0;
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (received.size() < count) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) break;
    pollfd p{fd_, POLLIN, 0};
    if (::poll(&p, 1, static_cast<int>(left.count()) + 1) <= 0) continue;
    uint8_t buffer[512];
    const ssize_t n = ::read(fd_, buffer, std::min(sizeof buffer, count - received.size()));
    if (n <= 0) continue;
    received.insert(received.end(), buffer, buffer + n);
    if (reads) ++*reads;
  }
  return received;
}

Bytes ScriptedMaster::receiveFor(std::chrono::milliseconds window) {
  return receive(SIZE_MAX, window);
}

Bytes ScriptedMaster::poll(size_t replyLength) {
  return exchange({0xFE, 0xFE, 0xFC}, replyLength);
}

PseudoTerminal openPseudoTerminal() {
  PseudoTerminal pty;
  pty.fd = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (pty.fd < 0) return pty;
  char name[128];
  if (::grantpt(pty.fd) != 0 || ::unlockpt(pty.fd) != 0 || ::ptsname_r(pty.fd, name, sizeof name)) {
    ::close(pty.fd);
    pty.fd = -1;
    return pty;
  }
  pty.otherSide = name;
  return pty;
}

}  // namespace panelsim::test
