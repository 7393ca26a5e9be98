#pragma once
#include <cstdint>
#include <string>

namespace pgmedit::reports {

// The report engine's error numbers. A window shows the description; OutputCancelled ends a
// window's remaining reports, every other error only the report that failed.
enum class ReportError : int32_t {
  None = 0,
  TemplateNotFound = 20501,  // no template of that name in the template folder
  BadTemplate = 20502,       // the template cannot be read or is not a valid definition
  DataFile = 20503,          // a data file is not set or cannot be opened as a database
  DataSource = 20504,        // the data file lacks the template's table, query or a field
  Formula = 20505,           // a formula is malformed or names what the report does not have
  OutputCancelled = 20526,   // output cancelled or impossible: no printer, file not writable
};

struct ReportStatus {
  ReportError error = ReportError::None;
  std::string description;

  bool Ok() const { return error == ReportError::None; }
  int32_t Number() const { return static_cast<int32_t>(error); }
  static ReportStatus Failure(ReportError error, std::string description) { return {error, std::move(description)}; }
};

}  // namespace pgmedit::reports
