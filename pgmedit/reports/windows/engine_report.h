#pragma once
#include <map>

#include <prolarch/platform/ui.h>

#include "reports/report.h"
#include "reports/report_object.h"

// The report windows' report objects: engine reports over the templates in the data folder.
namespace pgmedit::reports {

class EngineReport final : public ReportObject {
public:
  EngineReport(const std::filesystem::path& templateFolder,
               const std::shared_ptr<const prolarch::dao::ProgramQueries>& queries, prolarch::ui::Services& ui)
      : report_(templateFolder, queries), ui_(ui) {}
  void SetDataFile(int32_t index, const std::string& path) override { report_.SetDataFile(index, path); }
  void SetFormula(int32_t index, const std::string& formula) override { report_.SetFormula(index, formula); }
  void SetReportFile(const std::string& fileText) override { report_.SetReportFile(fileText); }
  void SetGroupSelectionFormula(const std::string& formula) override { report_.SetGroupSelectionFormula(formula); }
  void SetSelectionFormula(const std::string& formula) override { report_.SetSelectionFormula(formula); }
  ReportStatus Run() override { return report_.Run(ui_); }

private:
  Report report_;
  prolarch::ui::Services& ui_;
};

// One engine report per control, made when first asked for and kept with the window.
class EngineReports final : public ReportObjects {
public:
  EngineReports(std::filesystem::path templateFolder, std::shared_ptr<const prolarch::dao::ProgramQueries> queries,
                prolarch::ui::Services& ui)
      : folder_(std::move(templateFolder)), queries_(std::move(queries)), ui_(ui) {}
  ReportObject& Object(ReportControl control) override {
    return reports_.try_emplace(control, folder_, queries_, ui_).first->second;
  }

private:
  std::filesystem::path folder_;
  std::shared_ptr<const prolarch::dao::ProgramQueries> queries_;
  prolarch::ui::Services& ui_;
  std::map<ReportControl, EngineReport> reports_;
};

}  // namespace pgmedit::reports
