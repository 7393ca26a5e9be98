#include <prolarch/platform/spooler.h>

#include <cctype>
#include <sstream>

#include "run_command.h"

namespace prolarch::spooler {
namespace {

// The job id at the start of a text ("<printer>-<number>", then a blank, a full stop or the
// end), or empty.
std::string JobIdOf(const std::string& line, const std::string& printer) {
  if (!line.starts_with(printer + "-")) return {};
  std::size_t end = printer.size() + 1;
  while (end < line.size() && std::isdigit(static_cast<unsigned char>(line[end]))) ++end;
  const bool numbered = end > printer.size() + 1 && (end == line.size() || line[end] == '.' || std::isspace(static_cast<unsigned char>(line[end])));
  return numbered ? line.substr(0, end) : std::string();
}

// The queue's first job and the printer's state line, as the print client lists them.
JobQuery ParseQueue(const std::string& output, const std::string& printer) {
  std::string firstJob;
  bool stopped = false;
  std::string printing;
  const std::string printerLine = "printer " + printer + " ";
  std::istringstream lines(output);
  for (std::string line; std::getline(lines, line);) {
    if (line.starts_with(printerLine)) {
      const std::string state = line.substr(printerLine.size());
      stopped = state.starts_with("disabled");
      if (state.starts_with("now printing ")) printing = JobIdOf(state.substr(13), printer);
    } else if (firstJob.empty()) {
      firstJob = JobIdOf(line, printer);
    }
  }
  JobQuery query;
  if (!firstJob.empty()) {
    uint32_t status = 0;
    if (stopped) status |= kJobError;
    if (firstJob == printing) status |= kJobPrinting;
    query.firstJobStatus = status;
  }
  return query;
}

}  // namespace

PrintClient::PrintClient(std::string lpCommand, std::string lpstatCommand, std::chrono::milliseconds timeLimit)
    : lp_(std::move(lpCommand)), lpstat_(std::move(lpstatCommand)), timeLimit_(timeLimit) {}

SpoolError PrintClient::OpenPrinter(const std::string& printer) {
  if (printer.empty()) return SpoolError::InvalidPrinterName;
  const CommandResult result = RunCommand({lpstat_, "-p", printer}, {}, timeLimit_);
  if (!result.started) return SpoolError::FileNotFound;
  return result.exitStatus == 0 ? SpoolError::None : SpoolError::InvalidPrinterName;
}

std::size_t PrintClient::PrintRaw(const std::string& printer, const std::string& document, std::string_view data) {
  if (printer.empty()) return 0;
  const CommandResult result = RunCommand({lp_, "-d", printer, "-t", document, "-o", "raw"}, data, timeLimit_);
  return result.exitStatus == 0 && result.inputTaken ? data.size() : 0;
}

JobQuery PrintClient::FirstJob(const std::string& printer) {
  if (printer.empty()) return {SpoolError::InvalidPrinterName, {}};
  const CommandResult result = RunCommand({lpstat_, "-p", printer, "-o", printer}, {}, timeLimit_);
  if (!result.started) return {SpoolError::FileNotFound, {}};
  if (result.exitStatus != 0) return {SpoolError::GenFailure, {}};
  return ParseQueue(result.output, printer);
}

}  // namespace prolarch::spooler
