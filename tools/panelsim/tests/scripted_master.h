#pragma once
// A small master for the tests: it writes frames built by hand and reads what the panel
// sends back, over the device the simulator serves.

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace panelsim::test {

using Bytes = std::vector<uint8_t>;
using namespace std::chrono_literals;

// The message followed by its checksum (written out here so that the tests do not lean on
// the simulator's own sum).
Bytes withSum(Bytes message);

class ScriptedMaster {
 public:
  // Opens a device (the other side of the simulator's pseudo-terminal), raw.
  explicit ScriptedMaster(const std::string& devicePath);
  // Takes an open descriptor (the controlling side of a pseudo-terminal) and owns it.
  explicit ScriptedMaster(int fd);
  ~ScriptedMaster();
  ScriptedMaster(const ScriptedMaster&) = delete;
  ScriptedMaster& operator=(const ScriptedMaster&) = delete;

  bool isOpen() const { return fd_ >= 0; }

  void send(const Bytes& frame);

  // Reads until `count` bytes came or `limit` passed; returns what came, and counts the reads
  // that brought bytes when `reads` is given.
  Bytes receive(size_t count, std::chrono::milliseconds limit = 2000ms, size_t* reads = nullptr);

  // Everything that comes within `window`.
  Bytes receiveFor(std::chrono::milliseconds window);

  Bytes exchange(const Bytes& frame, size_t replyLength) {
    send(frame);
    return receive(replyLength);
  }

  Bytes poll(size_t replyLength);

 private:
  int fd_;
};

// The controlling side of a new pseudo-terminal and the path of its other side.
struct PseudoTerminal {
  int fd = -1;
  std::string otherSide;
};
PseudoTerminal openPseudoTerminal();

}  // namespace panelsim::test
