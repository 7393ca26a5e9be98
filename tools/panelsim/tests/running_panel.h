#pragma once
// A simulator serving a fresh pseudo-terminal, with a scripted master on its other side.

#include <gtest/gtest.h>

#include <iostream>
#include <memory>
#include <string>
#include <thread>

#include "panelsim/simulator.h"
#include "scripted_master.h"

namespace panelsim::test {

inline const Bytes kPollFrame{0xFE, 0xFE, 0xFC};
inline const Bytes kAck{0xFF, 0xFF, 0xFE};
inline const Bytes kSystemRequest{0x40, 0x42, 0x82};
inline constexpr size_t kSystemReplyLength = 111;
inline constexpr size_t kBlockReplyLength = 135;
inline constexpr size_t kStatusReplyLength = 8;

// Quick replies, so that the tests run fast.
inline Config quickConfig() {
  Config config;
  config.timing.turnaroundMs = 1;
  config.timing.idleGapMs = 10;
  return config;
}

struct RunningPanel {
  explicit RunningPanel(Config config = quickConfig())
      : simulator(std::move(config)), error(simulator.start()),
        master(error.empty() ? std::make_unique<ScriptedMaster>(simulator.devicePath())
                             : nullptr) {}

  // A failing test shows what crossed the line.
  ~RunningPanel() {
    if (!::testing::Test::HasFailure()) return;
    master.reset();
    simulator.stop();
    for (const LogEntry& entry : simulator.log()) std::cerr << formatLogEntry(entry) << '\n';
  }

  bool ready() const { return error.empty() && master && master->isOpen(); }

  PanelSimulator simulator;
  std::string error;
  std::unique_ptr<ScriptedMaster> master;
};

// Waits until the simulator has logged a note ending in `text`; false when it did not within
// five seconds.
inline bool waitForNote(const PanelSimulator& simulator, const std::string& text) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  do {
    for (const LogEntry& e : simulator.log()) {
      if (e.kind == LogKind::Note && e.text.ends_with(text)) return true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  } while (std::chrono::steady_clock::now() < end);
  return false;
}

// A memory-block message of the master: 40 34, the block, 128 bytes, the next block.
inline Bytes blockMessage(uint8_t type, uint8_t bank, uint8_t page, uint8_t half,
                          const Bytes& data) {
  Bytes message{0x40, 0x34, type, bank, page, half};
  message.insert(message.end(), data.begin(), data.end());
  message.insert(message.end(), {0, 0, 0, 0});
  return withSum(message);
}

}  // namespace panelsim::test
