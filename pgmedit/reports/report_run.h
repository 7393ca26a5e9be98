#pragma once
#include <optional>
#include <string>
#include <vector>

#include <prolarch/platform/ui.h>

#include "reports/report_object.h"

namespace pgmedit::reports {

// One run of a report object: the values it is given, in this order (the data files and the
// named formulas by index, the report file, then the group selection and the selection where the
// run sets them; a value not set stays as the object held it), then the run.
struct ReportRun {
  ReportControl control = ReportControl::ReportSystem;
  std::vector<std::string> dataFiles{};  // data file i
  std::vector<std::string> formulas{};   // named formula i
  std::string reportFile{};
  std::optional<std::string> groupSelection{};
  std::optional<std::string> selection{};
};

// Gives the report object its values and runs it. A failure is shown with its description under
// "Invalid Entry" (OK only) and comes back for the window to decide whether its run goes on.
ReportStatus Produce(ReportObjects& objects, prolarch::ui::Services& ui, const ReportRun& run);

// The report file text of a template: the program folder, a backslash and the template's name,
// spelled as the windows spell it ("\Module.rpt"); the engine finds it without regard to case.
std::string ReportFileText(const std::string& templateName);

}  // namespace pgmedit::reports
