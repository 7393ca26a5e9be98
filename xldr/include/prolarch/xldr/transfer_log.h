#pragma once
#include <cstdint>
#include <string>

// Colour codes of the message log's lines.
enum class LogColour : int32_t {
  Error = 0,     // dark red
  Warning = 1,   // olive
  Progress = 2,  // dark blue
  Red = 3,
};

// Where a text by identifier comes from: the program's own table, or the shared string
// table of the libraries.
enum class TextSource : int32_t {
  Own = 0,
  Resource = 1,
};

// The message log as the transfer core writes to it. `node` 0 writes a line without a node.
class TransferLog {
public:
  virtual ~TransferLog() = default;
  virtual void LogId(uint32_t id, TextSource source, LogColour colour, uint8_t node) = 0;
  virtual void LogText(const std::string& text, LogColour colour, uint8_t node) = 0;
};

// The text of `id` from `source`, at most 399 characters; empty for an unknown id.
std::string LoadXldrText(uint32_t id, TextSource source);

// `format` with its first "%s" replaced by `argument` (the texts that take one text).
std::string FormatWithText(const std::string& format, const std::string& argument);
