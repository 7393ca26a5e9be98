#include <prolarch/xldr/message_log.h>

#include <ctime>

#include <prolarch/xldr/resource_ids.h>

namespace {
std::string LocalTimeText() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[64];
  return std::strftime(text, sizeof text, "%X", &local) != 0 ? text : "";
}
}  // namespace

std::string NodeText(uint8_t node) {
  const std::string letter = LoadXldrText(xldr_res::kNodeLetter, TextSource::Resource).substr(0, 1);
  return letter + std::to_string(node);
}

MessageLog::MessageLog(LogLineSink& sink, TimeText timeText)
    : sink_(sink), timeText_(timeText ? std::move(timeText) : TimeText(LocalTimeText)) {}

void MessageLog::SetStartOptions(uint32_t transferKind, bool createDiagnosticImages, bool onlyUploadDiagnosticInfo) {
  transferKind_ = transferKind;
  createDiagnosticImages_ = createDiagnosticImages;
  onlyUploadDiagnosticInfo_ = onlyUploadDiagnosticInfo;
}

void MessageLog::LogId(uint32_t id, TextSource source, LogColour colour, uint8_t node) {
  std::string text = LoadXldrText(id, source);
  if (source == TextSource::Resource && (id == xldr_res::kUploadBegins || id == xldr_res::kDownloadBegins)) {
    if (transferKind_ == kTransferKindUpload && onlyUploadDiagnosticInfo_) {
      text += LoadXldrText(xldr_res::kOnlyDiagnosticsOption, TextSource::Resource);
    }
    if (createDiagnosticImages_) text += LoadXldrText(xldr_res::kDiagnosticImagesOption, TextSource::Resource);
  }
  LogText(text, colour, node);
}

void MessageLog::LogText(const std::string& text, LogColour colour, uint8_t node) {
  std::string line = " " + timeText_() + " : ";
  if (node != 0) line += NodeText(node) + " - ";
  sink_.InsertAtTop(line + text, colour);
}
