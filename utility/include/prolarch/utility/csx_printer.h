#pragma once
#include <cstddef>
#include <cstdint>

#include <prolarch/current_event.h>
#include <prolarch/export.h>

// The result of a printer status query.
enum class CHK_PRNT_STAT_ERR : int32_t {
  Success = 0,
  Error = 1,           // the printer or its queue could not be read; counted
  SupervisionOff = 2,  // after more than nine counted errors, for good
  NotAvailable = 3,    // the printer could not be opened when the object was made
};

// A line printer for event records: each event becomes one fixed-column line, lines gather in
// a buffer, and every 20th line sends the buffer to the printer as one raw print job. The
// printer is supervised through its job queue. The workstation programs use it through a
// class of their own, which reaches the formatting and printing members.
class PROLARCH_EXPORT CSX_PRINTER {
public:
  CSX_PRINTER(const CSX_PRINTER&) = default;
  CSX_PRINTER& operator=(const CSX_PRINTER&) = default;
  virtual ~CSX_PRINTER();

  // The number of jobs in the queue as far as the first (0 or 1) and that job's status word
  // (both 0 unless the result is Success). Every Error is counted; after more than nine the next
  // query ends the supervision for good.
  CHK_PRNT_STAT_ERR GetPrinterStatus(uint32_t& jobCount, uint32_t& jobStatus);
  // A disabled printer takes no lines and prints nothing; its status can still be queried.
  void DisableLinePrinter();
  void EnableLinePrinter();

protected:
  // Opens the printer to learn whether it is there. A printer name longer than its field (25
  // characters) is not cut to another printer's name: that printer is not available. The
  // document name is the prefix and " Event", cut to 20 characters.
  CSX_PRINTER(const char* printerName, const char* documentPrefix);

  // The event as one line of fixed columns ended by CR LF, in a buffer that the next call
  // overwrites.
  char* FormatLinePrinterEvent(const CURRENT_EVENT* event);
  // Adds the line to the buffer; a line that does not fit in the room left sends the buffer
  // first, and one longer than the whole buffer is cut. The 20th line sends the buffer. When the
  // buffer cannot be sent and the line does not fit, the oldest lines make room for it.
  void PrintLine(const char* line);
  // Sends the buffered lines as one raw print job; a job the printer does not take leaves them
  // in the buffer for the next flush.
  void FlushPrinter();

private:
  // Drops the oldest lines until `room` characters fit, with one debug line saying how many.
  void DropOldestLines(std::size_t room);

  static constexpr int kBufferSize = 2600;
  static constexpr int kLinesPerJob = 20;

  uint16_t errorCount_ = 0;
  char documentName_[21] = {};
  char printerName_[26] = {};
  int32_t lineCount_ = 0;
  char buffer_[kBufferSize + 1] = {};
  uint8_t disabled_ = 0;
  uint8_t available_ = 0;
  uint8_t supervision_ = 0;
};
