#pragma once
#include <cstdint>
#include <string>

#include "reports/report_error.h"

// What the report windows' rules ask of a report object. The rules cannot link the engine (it
// brings widgets with the preview), so they drive the report objects through this interface:
// the windows hand them engine reports (windows/engine_report.h), the tests a recording double.
namespace pgmedit::reports {

// The report objects of the two report windows, named as the windows name them.
enum class ReportControl {
  ReportSystem,
  ReportZones,
  ReportDetectors,
  ReportModules,
  ReportAnnunciators,
  ReportActiveDetectors,
  ReportActiveModules,
  ReportAnnunciatorPoints,
};

// One report object: it keeps every value given to it until that value is given again.
class ReportObject {
public:
  virtual ~ReportObject() = default;
  virtual void SetDataFile(int32_t index, const std::string& path) = 0;
  // A named text formula "Name = "text"", kept under its index.
  virtual void SetFormula(int32_t index, const std::string& formula) = 0;
  virtual void SetReportFile(const std::string& fileText) = 0;
  virtual void SetGroupSelectionFormula(const std::string& formula) = 0;
  virtual void SetSelectionFormula(const std::string& formula) = 0;
  // Produces the report: shown, printed or written as the output setting says.
  virtual ReportStatus Run() = 0;
};

// A window's report objects, each kept for the window's life.
class ReportObjects {
public:
  virtual ~ReportObjects() = default;
  virtual ReportObject& Object(ReportControl control) = 0;
};

}  // namespace pgmedit::reports
