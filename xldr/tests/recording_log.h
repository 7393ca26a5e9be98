#pragma once
#include <string>
#include <vector>

#include <prolarch/xldr/transfer_log.h>

// Keeps every line the core logs, as (id or 0, source, colour, node, text).
class RecordingLog final : public TransferLog {
public:
  struct Line {
    uint32_t id;
    TextSource source;
    LogColour colour;
    uint8_t node;
    std::string text;
  };

  void LogId(uint32_t id, TextSource source, LogColour colour, uint8_t node) override {
    lines.push_back({id, source, colour, node, LoadXldrText(id, source)});
  }
  void LogText(const std::string& text, LogColour colour, uint8_t node) override {
    lines.push_back({0, TextSource::Own, colour, node, text});
  }

  std::vector<uint32_t> Ids() const {
    std::vector<uint32_t> ids;
    for (const Line& line : lines) ids.push_back(line.id);
    return ids;
  }
  size_t Count(uint32_t id) const {
    size_t count = 0;
    for (const Line& line : lines) count += line.id == id ? 1 : 0;
    return count;
  }

  std::vector<Line> lines;
};
