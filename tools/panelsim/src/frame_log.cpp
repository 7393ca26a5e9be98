#include "panelsim/frame_log.h"

#include <cstdio>

namespace panelsim {

std::string formatLogEntry(const LogEntry& entry) {
  char time[32];
  std::snprintf(time, sizeof time, "%12.3f ", entry.atMs);
  std::string line = time;
  switch (entry.kind) {
    case LogKind::Received: line += "RX"; break;
    case LogKind::Sent: line += "TX"; break;
    case LogKind::Note: line += "--"; break;
  }
  if (entry.kind == LogKind::Note) return line + ' ' + entry.text;
  for (uint8_t b : entry.bytes) {
    char hex[4];
    std::snprintf(hex, sizeof hex, " %02X", b);
    line += hex;
  }
  return line;
}

FrameLog::FrameLog(std::ostream* stream, size_t keep) : stream_(stream), keep_(keep) {}

void FrameLog::add(LogEntry entry) {
  const std::lock_guard lock(mutex_);
  if (stream_) *stream_ << formatLogEntry(entry) << std::endl;
  entries_.push_back(std::move(entry));
  if (entries_.size() > keep_) entries_.pop_front();
}

std::vector<LogEntry> FrameLog::entries() const {
  const std::lock_guard lock(mutex_);
  return {entries_.begin(), entries_.end()};
}

}  // namespace panelsim
