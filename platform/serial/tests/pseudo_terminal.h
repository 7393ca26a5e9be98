#pragma once
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include <termios.h>

// A pseudo-terminal pair for tests: the code under test opens DevicePath() as its serial
// port, the test plays the other end through the master side.
class PseudoTerminal {
public:
  PseudoTerminal();
  ~PseudoTerminal();
  PseudoTerminal(const PseudoTerminal&) = delete;
  PseudoTerminal& operator=(const PseudoTerminal&) = delete;

  const std::string& DevicePath() const { return devicePath_; }

  void Send(const std::vector<uint8_t>& bytes);
  // Reads until `count` bytes came or `timeout` passed; returns what came.
  std::vector<uint8_t> Receive(size_t count, std::chrono::milliseconds timeout);
  // Waits up to `timeout` for bytes and returns what is there then; empty when none came.
  std::vector<uint8_t> ReceiveSome(std::chrono::milliseconds timeout);
  // The terminal settings the device side runs with.
  termios Attributes() const;
  // Hangs the line up: the device side's reads fail from now on.
  void CloseMaster();

private:
  int master_ = -1;
  std::string devicePath_;
};
