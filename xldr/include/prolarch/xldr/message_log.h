#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include <prolarch/xldr/transfer_log.h>

// Where the log's lines are shown: each new line goes on top, with its colour.
class LogLineSink {
public:
  virtual ~LogLineSink() = default;
  virtual void InsertAtTop(const std::string& line, LogColour colour) = 0;
};

// The program's message log: " time : text", or " time : node - text" when a node is given.
class MessageLog final : public TransferLog {
public:
  // The local time as the log writes it.
  using TimeText = std::function<std::string()>;

  // A null `timeText` takes the local time in the locale's time format.
  explicit MessageLog(LogLineSink& sink, TimeText timeText = nullptr);

  void LogId(uint32_t id, TextSource source, LogColour colour, uint8_t node) override;
  void LogText(const std::string& text, LogColour colour, uint8_t node) override;

  // The options of the request being started, which the lines announcing a start name.
  void SetStartOptions(uint32_t transferKind, bool createDiagnosticImages, bool onlyUploadDiagnosticInfo);

private:
  LogLineSink& sink_;
  TimeText timeText_;
  uint32_t transferKind_ = 0;
  bool createDiagnosticImages_ = false;
  bool onlyUploadDiagnosticInfo_ = false;
};

// A node as the log and the status text write it: the node letter and the number.
std::string NodeText(uint8_t node);
