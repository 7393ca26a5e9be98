#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include <prolarch/dao/program_queries.h>
#include <prolarch/platform/ui.h>

#include "layout.h"
#include "report_error.h"

// One report object, as a window holds one per report: it keeps the values last given to it
// (data files, report file, formulas) until they are given again, and produces the report on
// Run. Every failure comes back as a status with the engine's error number.
namespace pgmedit::reports {

// A report laid out and ready for its output: the template's file name without extension and
// the title that the preview and the printer show.
struct PreparedReport {
  std::string name;
  std::string title;
  ReportDocument document;
};

class Report {
public:
  // Report files are looked up in `templateFolder`; the tables and queries they read are those of
  // the data files and `queries`, the database template's as the open of the data file read them.
  Report(std::filesystem::path templateFolder, std::shared_ptr<const prolarch::dao::ProgramQueries> queries)
      : templateFolder_(std::move(templateFolder)), queries_(std::move(queries)) {}

  // The database file that the template's data file `index` (0 or 1) reads.
  void SetDataFile(int32_t index, std::string path) { dataFiles_[index] = std::move(path); }
  // The template: only the name after the last "\" or "/" counts, found in the template folder
  // without regard to letter case ("\Module.rpt" finds module.rpt).
  void SetReportFile(std::string fileText) { reportFile_ = std::move(fileText); }
  // A named text formula, "Name = "text"", kept under its index until that index is set again.
  void SetFormula(int32_t index, std::string formula) { formulas_[index] = std::move(formula); }
  // The selection and group selection formulas; an empty text selects every row.
  void SetSelectionFormula(std::string formula) { selection_ = std::move(formula); }
  void SetGroupSelectionFormula(std::string formula) { groupSelection_ = std::move(formula); }

  // Reads the template, applies the formulas, reads the rows and lays them out: the pages, or
  // the reason there are none.
  ReportStatus Prepare(std::optional<PreparedReport>& prepared) const;
  // Prepares the report and sends it where the output setting says (see output.h); the preview
  // and the print and save dialogs go through `ui`.
  ReportStatus Run(prolarch::ui::Services& ui) const;

private:
  std::filesystem::path templateFolder_;
  std::shared_ptr<const prolarch::dao::ProgramQueries> queries_;
  std::map<int32_t, std::string> dataFiles_;
  std::string reportFile_;
  std::map<int32_t, std::string> formulas_;
  std::string selection_;
  std::string groupSelection_;
};

// The name of the template a report file text names: what follows its last "\" or "/".
std::string TemplateName(const std::string& fileText);

// The file in `folder` whose name, without regard to letter case, is the last part of
// `fileText` after any "\" or "/"; a name spelled exactly so is preferred.
std::optional<std::filesystem::path> FindTemplate(const std::filesystem::path& folder, const std::string& fileText);

}  // namespace pgmedit::reports
