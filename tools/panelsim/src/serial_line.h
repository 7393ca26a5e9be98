#pragma once
// The simulator's end of the line: the controlling side of a new pseudo-terminal, whose other
// side the master opens like a serial port, or a device that the caller names. Raw bytes,
// non-blocking.

#include <memory>
#include <string>

namespace panelsim {

class SerialLine {
 public:
  // Each returns null and sets `error` on failure.
  static std::unique_ptr<SerialLine> openPseudoTerminal(std::string& error);
  static std::unique_ptr<SerialLine> openDevice(const std::string& path, std::string& error);

  ~SerialLine();
  SerialLine(const SerialLine&) = delete;
  SerialLine& operator=(const SerialLine&) = delete;

  int fd() const { return fd_; }

  // The device the master opens: the pseudo-terminal's other side, or the named device.
  const std::string& masterPath() const { return masterPath_; }

 private:
  SerialLine(int fd, int holdOpenFd, std::string masterPath);

  int fd_;
  int holdOpenFd_;  // keeps the pseudo-terminal from hanging up while no master has it open
  std::string masterPath_;
};

}  // namespace panelsim
