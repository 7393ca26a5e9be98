#include <prolarch/platform/serial_port.h>

#include <fcntl.h>
#include <linux/serial.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>

#include "termios_settings.h"

namespace {
using Duration = MonotonicClock::Duration;
using std::chrono::milliseconds;

constexpr const char* kHungUp = "the line hung up";

std::string SystemReason() { return std::strerror(errno); }

// While waiting for written bytes to leave the port we look again this often.
constexpr milliseconds kDrainStep{2};

// Deadline `multiplier` x `count` + `constant` ms after `start`; none when both are 0.
bool TotalDeadline(Duration start, uint32_t multiplier, size_t count, uint32_t constant, Duration& deadline) {
  if (multiplier == 0 && constant == 0) return false;
  const uint64_t ms = uint64_t{multiplier} * count + constant;
  deadline = start + milliseconds(ms);
  return true;
}

// The wait left, to the nanosecond: rounded up to whole milliseconds it would hold every
// read up to a millisecond past its time-out, once per cycle of the link.
timespec PollTimeout(Duration realSpan) {
  if (realSpan <= Duration::zero()) return {};
  const auto seconds = std::chrono::floor<std::chrono::seconds>(realSpan);
  timespec timeout{};
  timeout.tv_sec = static_cast<time_t>(seconds.count());
  timeout.tv_nsec = static_cast<decltype(timeout.tv_nsec)>((realSpan - seconds).count());
  return timeout;
}
}  // namespace

SerialPort::SerialPort(MonotonicClock& clock) : clock_(clock) {
  wakeFd_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
}

SerialPort::~SerialPort() {
  Close();
  if (wakeFd_ >= 0) ::close(wakeFd_);
}

bool SerialPort::Open(const std::string& devicePath) {
  Close();
  lastError_.clear();
  if (devicePath.empty()) {
    Fail("no device");
    return false;
  }
  if (wakeFd_ < 0) {
    Fail("no wake-up event");
    return false;
  }
  uint64_t pending;
  while (::read(wakeFd_, &pending, sizeof pending) > 0) {
  }
  const int fd = ::open(devicePath.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    Fail(SystemReason());
    return false;
  }
  // Not shared: the lock keeps out our own programs (whatever their rights), the terminal's
  // exclusive mode every other opener but a privileged one.
  std::string refusal;
  if (!::isatty(fd)) {
    refusal = "not a serial port";
  } else if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || ::ioctl(fd, TIOCEXCL) != 0) {
    refusal = errno == EWOULDBLOCK ? "in use by another program" : SystemReason();
  }
  if (!refusal.empty()) {
    ::close(fd);
    Fail(refusal);
    return false;
  }
  fd_ = fd;
  dtrControl_ = DtrControl::Enable;  // opening a terminal raises both lines
  rtsControl_ = RtsControl::Enable;
  rtsAroundWrite_ = false;
  return true;
}

void SerialPort::Close() {
  if (fd_ < 0) return;
  ::close(fd_);
  fd_ = -1;
}

bool SerialPort::Purge(bool transmitSide, bool receiveSide) {
  if (fd_ < 0) return false;
  // When the driver holds nothing unsent there is nothing to drop; flushing anyway would
  // drop, on a pseudo-terminal, bytes already sent but not yet read by the other end.
  int unsent = 0;
  if (transmitSide && ::ioctl(fd_, TIOCOUTQ, &unsent) == 0 && unsent == 0) transmitSide = false;
  if (!transmitSide && !receiveSide) return true;
  const int queue = transmitSide && receiveSide ? TCIOFLUSH : transmitSide ? TCOFLUSH : TCIFLUSH;
  return ::tcflush(fd_, queue) == 0;
}

size_t SerialPort::BytesWaiting() {
  int waiting = 0;
  if (fd_ < 0 || ::ioctl(fd_, FIONREAD, &waiting) != 0 || waiting < 0) return 0;
  return static_cast<size_t>(waiting);
}

bool SerialPort::ReadTerminalSettings(termios& tio) {
  if (fd_ < 0) {
    Fail("not open");
    return false;
  }
  if (::tcgetattr(fd_, &tio) != 0) {
    Fail(SystemReason());
    return false;
  }
  return true;
}

bool SerialPort::GetLineSettings(DCB& settings) {
  termios tio{};
  if (!ReadTerminalSettings(tio)) return false;
  if (!FromTermios(tio, settings)) {
    Fail("line settings this port cannot describe");
    return false;
  }
  settings.dtrControl = dtrControl_;
  settings.rtsControl = rtsControl_;
  return true;
}

bool SerialPort::SetLineSettings(const DCB& settings) {
  termios tio{};
  if (!ReadTerminalSettings(tio)) return false;
  if (!ToTermios(settings, tio)) {
    Fail("line settings the port does not offer");
    return false;
  }
  if (::tcsetattr(fd_, TCSANOW, &tio) != 0) {
    Fail(SystemReason());
    return false;
  }

  SetDtr(settings.dtrControl == DtrControl::Enable);
  serial_rs485 rs485{};
  rtsAroundWrite_ = false;
  if (settings.rtsControl == RtsControl::Toggle) {
    rs485.flags = SER_RS485_ENABLED | SER_RS485_RTS_ON_SEND;
    if (::ioctl(fd_, TIOCSRS485, &rs485) != 0) {
      rtsAroundWrite_ = true;
      SetRts(false);
    }
  } else {
    if (::ioctl(fd_, TIOCGRS485, &rs485) == 0 && (rs485.flags & SER_RS485_ENABLED) != 0) {
      rs485.flags = 0;
      ::ioctl(fd_, TIOCSRS485, &rs485);
    }
    SetRts(settings.rtsControl == RtsControl::Enable);
  }
  dtrControl_ = settings.dtrControl;
  rtsControl_ = settings.rtsControl;
  return true;
}

bool SerialPort::SetDtr(bool on) { return ApplyModemLine(TIOCM_DTR, on); }

bool SerialPort::SetRts(bool on) { return ApplyModemLine(TIOCM_RTS, on); }

bool SerialPort::ApplyModemLine(int line, bool on) {
  return fd_ >= 0 && ::ioctl(fd_, on ? TIOCMBIS : TIOCMBIC, &line) == 0;
}

SerialIo SerialPort::Write(const uint8_t* bytes, size_t size) {
  if (fd_ < 0) return Fail("not open");
  Duration deadline{};
  const bool hasDeadline = TotalDeadline(clock_.Now(), timeouts_.writeTotalTimeoutMultiplier, size,
                                         timeouts_.writeTotalTimeoutConstant, deadline);
  if (rtsAroundWrite_) SetRts(true);
  SerialIo result = SerialIo::Ok;
  for (size_t done = 0; done < size && result == SerialIo::Ok;) {
    const ssize_t n = ::write(fd_, bytes + done, size - done);
    if (n > 0) {
      done += static_cast<size_t>(n);
    } else if (n < 0 && errno == EAGAIN) {
      bool timedOut = false;
      result = WaitFor(POLLOUT, deadline, hasDeadline, timedOut);
      if (timedOut) result = Fail("the write did not finish in its time");
    } else if (n == 0) {
      result = Fail(kHungUp);
    } else if (errno != EINTR) {
      result = Fail(SystemReason());
    }
  }
  // Wait for the bytes to leave: the caller turns the line round for the reply after this.
  if (result == SerialIo::Ok) result = WaitUntilSent(deadline, hasDeadline);
  // What came in meanwhile stays: a clear here, after the write, would cut an answer already
  // on its way, and the caller knows its own frame when the line echoes it.
  if (rtsAroundWrite_) SetRts(false);
  return result;
}

SerialIo SerialPort::WaitUntilSent(Duration deadline, bool hasDeadline) {
  for (;;) {
    int queued = 0;
    if (::ioctl(fd_, TIOCOUTQ, &queued) != 0 || queued == 0) {
      // What is left sits in the device's own transmit buffer: a few bytes at most.
      return ::tcdrain(fd_) == 0 ? SerialIo::Ok : Fail(SystemReason());
    }
    Duration step = clock_.Now() + kDrainStep;
    if (hasDeadline && deadline < step) step = deadline;
    bool timedOut = false;
    const SerialIo waited = WaitFor(0, step, true, timedOut);
    if (waited != SerialIo::Ok) return waited;
    if (hasDeadline && clock_.Now() >= deadline) return Fail("the write did not finish in its time");
  }
}

SerialIo SerialPort::Read(uint8_t* buffer, size_t capacity, size_t& received) {
  received = 0;
  if (fd_ < 0) return Fail("not open");
  Duration totalDeadline{};
  const bool hasTotal = TotalDeadline(clock_.Now(), timeouts_.readTotalTimeoutMultiplier, capacity,
                                      timeouts_.readTotalTimeoutConstant, totalDeadline);
  Duration lastByte{};
  SerialIo result = SerialIo::Ok;
  while (received < capacity && result == SerialIo::Ok) {
    const ssize_t n = ::read(fd_, buffer + received, capacity - received);
    if (n > 0) {
      received += static_cast<size_t>(n);
      lastByte = clock_.Now();
      continue;
    }
    if (n == 0) {
      result = Fail(kHungUp);
      break;
    }
    if (errno == EINTR) continue;
    if (errno != EAGAIN) {
      result = Fail(SystemReason());
      break;
    }

    bool hasDeadline = hasTotal;
    Duration deadline = totalDeadline;
    if (received > 0 && timeouts_.readIntervalTimeout != 0) {
      const Duration gapEnd = lastByte + milliseconds(timeouts_.readIntervalTimeout);
      if (!hasDeadline || gapEnd < deadline) deadline = gapEnd;
      hasDeadline = true;
    }
    bool timedOut = false;
    result = WaitFor(POLLIN, deadline, hasDeadline, timedOut);
    if (result != SerialIo::Ok || timedOut) break;
  }
  if (result == SerialIo::Failed && hasTotal && Pause(totalDeadline) == SerialIo::Interrupted) {
    return SerialIo::Interrupted;
  }
  return result;
}

SerialIo SerialPort::WaitReadable(Duration deadline, bool& ready) {
  ready = false;
  if (fd_ < 0) return Fail("not open");
  bool timedOut = false;
  const SerialIo result = WaitFor(POLLIN, deadline, true, timedOut);
  ready = result == SerialIo::Ok && !timedOut;
  return result;
}

SerialIo SerialPort::Pause(Duration deadline) {
  for (;;) {
    const Duration now = clock_.Now();
    if (now >= deadline) return SerialIo::Ok;
    const timespec timeout = PollTimeout(clock_.RealSpan(deadline - now));
    pollfd wake = {wakeFd_, POLLIN, 0};
    const int n = ::ppoll(&wake, 1, &timeout, nullptr);
    if (n > 0) return SerialIo::Interrupted;
  }
}

SerialIo SerialPort::Fail(std::string reason) {
  lastError_ = std::move(reason);
  return SerialIo::Failed;
}

SerialIo SerialPort::WaitFor(short events, Duration deadline, bool hasDeadline, bool& timedOut) {
  timedOut = false;
  for (;;) {
    timespec timeout{};
    if (hasDeadline) {
      const Duration now = clock_.Now();
      if (now >= deadline) {
        timedOut = true;
        return SerialIo::Ok;
      }
      timeout = PollTimeout(clock_.RealSpan(deadline - now));
    }
    pollfd fds[2] = {{wakeFd_, POLLIN, 0}, {fd_, events, 0}};
    const int n = ::ppoll(fds, 2, hasDeadline ? &timeout : nullptr, nullptr);
    if (n < 0) {
      if (errno == EINTR) continue;
      return Fail(SystemReason());
    }
    if (fds[0].revents != 0) return SerialIo::Interrupted;
    if (n == 0) continue;
    if ((fds[1].revents & events) != 0) return SerialIo::Ok;
    if ((fds[1].revents & POLLHUP) != 0) return Fail(kHungUp);
    if ((fds[1].revents & (POLLERR | POLLNVAL)) != 0) return Fail("the port reported an error");
  }
}

void SerialPort::Interrupt() {
  if (wakeFd_ < 0) return;
  const uint64_t one = 1;
  // Adding to an eventfd fails only when its counter would overflow: it is signalled then.
  const ssize_t written = ::write(wakeFd_, &one, sizeof one);
  (void)written;
}
