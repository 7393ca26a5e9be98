#pragma once
// A record of every frame in both directions and of what the panel made of it, with times in
// milliseconds since the simulator started, for reading when a test fails.

#include <cstddef>
#include <deque>
#include <mutex>
#include <ostream>
#include <string>
#include <vector>

#include "panelsim/frames.h"

namespace panelsim {

enum class LogKind { Received, Sent, Note };

struct LogEntry {
  double atMs = 0;
  LogKind kind = LogKind::Note;
  Bytes bytes;       // the frame, for Received and Sent
  std::string text;  // for Note
};

// One line: time, "RX", "TX" or "--", then the bytes in hexadecimal or the note.
std::string formatLogEntry(const LogEntry& entry);

// Thread-safe. Keeps the newest `keep` entries for inspection and writes every entry, as it
// comes, to the stream when one is given.
class FrameLog {
 public:
  explicit FrameLog(std::ostream* stream = nullptr, size_t keep = 100000);

  void add(LogEntry entry);
  std::vector<LogEntry> entries() const;

 private:
  mutable std::mutex mutex_;
  std::ostream* stream_;
  size_t keep_;
  std::deque<LogEntry> entries_;
};

}  // namespace panelsim
