#include "reports/report_run.h"

#include "session/program_paths.h"

namespace pgmedit::reports {

ReportStatus Produce(ReportObjects& objects, prolarch::ui::Services& ui, const ReportRun& run) {
  ReportObject& report = objects.Object(run.control);
  for (size_t i = 0; i < run.dataFiles.size(); ++i) report.SetDataFile(static_cast<int32_t>(i), run.dataFiles[i]);
  for (size_t i = 0; i < run.formulas.size(); ++i) report.SetFormula(static_cast<int32_t>(i), run.formulas[i]);
  report.SetReportFile(run.reportFile);
  if (run.groupSelection) report.SetGroupSelectionFormula(*run.groupSelection);
  if (run.selection) report.SetSelectionFormula(*run.selection);
  ReportStatus status = report.Run();
  if (!status.Ok()) ui.Message({.title = "Invalid Entry", .text = status.description});
  return status;
}

std::string ReportFileText(const std::string& templateName) { return ProgramFolder() + "\\" + templateName; }

}  // namespace pgmedit::reports
