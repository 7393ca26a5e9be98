#pragma once
// One simulated panel node serving a line on a thread of its own. Tests start it in-process
// (or run the panelsim program), point the master at devicePath(), and afterwards inspect the
// memory it holds and the log of every frame.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <ostream>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "panelsim/config.h"
#include "panelsim/frame_log.h"
#include "panelsim/memory_image.h"

namespace panelsim {

class Panel;
class SerialLine;

class PanelSimulator {
 public:
  // Log lines also go to `logStream` when one is given.
  explicit PanelSimulator(Config config, std::ostream* logStream = nullptr);
  ~PanelSimulator();
  PanelSimulator(const PanelSimulator&) = delete;
  PanelSimulator& operator=(const PanelSimulator&) = delete;

  // Opens the line, loads the memory file (over anything written before) and starts serving.
  // Returns an error text, empty on success. Only once per simulator.
  std::string start();

  // Stops serving, then writes the memory to the save file when one is configured. Safe to
  // call more than once.
  void stop();

  // False before start, after stop, and once the line has hung up.
  bool running() const { return running_; }

  // The device the master opens (valid after a successful start).
  const std::string& devicePath() const { return devicePath_; }

  // Memory access while the panel runs; a run outside one memory space reads nothing and
  // writes nothing.
  std::vector<uint8_t> readMemory(uint8_t memoryType, uint8_t bank, uint16_t address,
                                  size_t length) const;
  bool writeMemory(uint8_t memoryType, uint8_t bank, uint16_t address,
                   std::span<const uint8_t> data);
  MemoryImage memory() const;

  std::vector<LogEntry> log() const { return log_.entries(); }

 private:
  void serve();
  void note(const std::string& text);
  double elapsedMs() const;
  void saveMemory();

  Config config_;
  FrameLog log_;
  mutable std::mutex panelMutex_;
  std::unique_ptr<Panel> panel_;
  std::unique_ptr<SerialLine> line_;
  std::string devicePath_;
  int wakeFd_ = -1;
  std::thread thread_;
  std::atomic<bool> running_{false};
  bool started_ = false;
  std::chrono::steady_clock::time_point origin_;
};

}  // namespace panelsim
