#include <prolarch/utility/csx_printer.h>

#include <prolarch/platform/debug_window.h>
#include <prolarch/platform/spooler.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>

using prolarch::spooler::JobQuery;
using prolarch::spooler::SpoolError;
using prolarch::spooler::SpoolerFromEnvironment;

namespace {

int32_t Code(SpoolError error) { return static_cast<int32_t>(error); }

}  // namespace

CSX_PRINTER::CSX_PRINTER(const char* printerName, const char* documentPrefix) {
  std::snprintf(documentName_, sizeof documentName_, "%s Event", documentPrefix != nullptr ? documentPrefix : "");
  if (printerName == nullptr || ::strnlen(printerName, sizeof printerName_) == sizeof printerName_) return;
  std::strcpy(printerName_, printerName);
  try {
    if (SpoolerFromEnvironment()->OpenPrinter(printerName_) == SpoolError::None) available_ = supervision_ = 1;
  } catch (const std::exception&) {
    // Not available, as when the printer could not be opened.
  }
}

CSX_PRINTER::~CSX_PRINTER() = default;

void CSX_PRINTER::DisableLinePrinter() { disabled_ = 1; }
void CSX_PRINTER::EnableLinePrinter() { disabled_ = 0; }

void CSX_PRINTER::PrintLine(const char* line) {
  if (!available_ || disabled_ || line == nullptr) return;
  // Only a line longer than the whole buffer is cut.
  const std::size_t length = ::strnlen(line, kBufferSize);
  if (length > kBufferSize - std::strlen(buffer_)) FlushPrinter();
  if (length > kBufferSize - std::strlen(buffer_)) DropOldestLines(length);
  const std::size_t used = std::strlen(buffer_);
  std::memcpy(buffer_ + used, line, length);
  buffer_[used + length] = '\0';
  if (lineCount_++ >= kLinesPerJob - 1) FlushPrinter();
}

void CSX_PRINTER::FlushPrinter() {
  if (!available_ || disabled_ || lineCount_ <= 0) return;
  try {
    const std::size_t length = std::strlen(buffer_);
    if (SpoolerFromEnvironment()->PrintRaw(printerName_, documentName_, {buffer_, length}) < length) {
      // Printed events are a record: the lines stay for the next flush.
      DEBUG_WINDOW::AddToWindow("ERROR - A error writing to the printer has occurred");
      return;
    }
  } catch (const std::exception&) {
    // The lines stay for the next try.
    DEBUG_WINDOW::AddToWindow("Exception occured in CSX_PRINTER::FlushPrinter");
    return;
  }
  lineCount_ = 0;
  buffer_[0] = '\0';
}

void CSX_PRINTER::DropOldestLines(std::size_t room) {
  const std::size_t used = std::strlen(buffer_);
  std::size_t start = 0;
  int32_t dropped = 0;
  while (used - start > kBufferSize - room) {
    const char* end = static_cast<const char*>(std::memchr(buffer_ + start, '\n', used - start));
    if (end == nullptr) {
      // Text without line ends: all of it goes.
      start = used;
      dropped = lineCount_;
      break;
    }
    start = static_cast<std::size_t>(end - buffer_) + 1;
    ++dropped;
  }
  std::memmove(buffer_, buffer_ + start, used - start + 1);
  lineCount_ = std::max(lineCount_ - dropped, 0);
  DEBUG_WINDOW::AddToWindow("Line printer buffer full: %d oldest line(s) dropped.", dropped);
}

CHK_PRNT_STAT_ERR CSX_PRINTER::GetPrinterStatus(uint32_t& jobCount, uint32_t& jobStatus) {
  jobCount = 0;
  jobStatus = 0;
  if (!available_) return CHK_PRNT_STAT_ERR::NotAvailable;
  if (!supervision_) return CHK_PRNT_STAT_ERR::SupervisionOff;
  if (errorCount_ > 9) {
    supervision_ = 0;
    DEBUG_WINDOW::AddToWindow("Excessive errors while checking line printer status.");
    DEBUG_WINDOW::AddToWindow("Line printer supervision is being discontinued.");
    return CHK_PRNT_STAT_ERR::SupervisionOff;
  }
  try {
    const auto spooler = SpoolerFromEnvironment();
    if (const SpoolError error = spooler->OpenPrinter(printerName_); error != SpoolError::None) {
      DEBUG_WINDOW::AddToWindow("Exception in GetPrinterStatus when calling OpenPrinter. Error code: %u", Code(error));
      ++errorCount_;
      return CHK_PRNT_STAT_ERR::Error;
    }
    const JobQuery query = spooler->FirstJob(printerName_);
    if (query.error != SpoolError::None) {
      DEBUG_WINDOW::AddToWindow("Exception in GetPrinterStatus when calling EnumJobs. Error code: %u", Code(query.error));
      ++errorCount_;
      return CHK_PRNT_STAT_ERR::Error;
    }
    if (query.firstJobStatus) {
      jobCount = 1;
      jobStatus = *query.firstJobStatus;
    }
    return CHK_PRNT_STAT_ERR::Success;
  } catch (const std::exception&) {
    DEBUG_WINDOW::AddToWindow("Exception caught in GetPrinterStatus. Error code: %u", errno);
    ++errorCount_;
    return CHK_PRNT_STAT_ERR::Error;
  }
}
