#include "reports/compare_rules.h"

#include <optional>

#include "reports/formula.h"
#include "reports/report_run.h"
#include "session/basic_semantics.h"

namespace pgmedit::reports {

namespace {

std::string HeaderFormula(const char* name, const char* side, const ComparedNode& compared) {
  // The path is the user's: a double quote in it stays inside the literal.
  return std::string(name) + " = " +
         QuotedText(std::string("Compare File ") + side + ": " + compared.path +
                    " Site:" + basic::NumberText(compared.node.Network) + "  Node:" + basic::NumberText(compared.node.Node));
}

}  // namespace

CompareRules::CompareRules(prolarch::ui::Services& ui, ReportObjects& reports)
    : ui_(ui),
      reports_(reports),
      boxes_(static_cast<int16_t>(CompareReportBox::DetectorsAll), static_cast<int16_t>(CompareReportBox::ModulesAll),
             static_cast<int16_t>(CompareReportBox::AnnunciatorPointsAll)) {}

FileLineText CompareRules::FileLine(int16_t index) const {
  if (!comparison_) return {};
  const bool a = index == 0;
  const ComparedNode& side = a ? comparison_->a : comparison_->b;
  return {a ? "Compare File A: " : "Compare File B: ", side.path,
          " Site: " + basic::NumberText(side.node.Network) + "  Node: " + basic::NumberText(side.node.Node)};
}

std::string CompareRules::DbNameA() const {
  return comparison_ ? HeaderFormula("DbNameA", "A", comparison_->a) : std::string();
}

std::string CompareRules::DbNameB() const {
  return comparison_ ? HeaderFormula("DbNameB", "B", comparison_->b) : std::string();
}

void CompareRules::CreateReportClick() {
  if (!comparison_) return;
  const ReportRun common{.dataFiles = {comparison_->workFile}, .formulas = {DbNameA(), DbNameB()}};
  const auto run = [&](ReportControl control, const char* templateName,
                       std::optional<std::string> selection = std::nullopt) {
    ReportRun report = common;
    report.control = control;
    report.reportFile = ReportFileText(templateName);
    report.groupSelection = std::move(selection);
    Produce(reports_, ui_, report);
  };
  // An "All" run clears the selection a chosen run left, so it covers every loop or annunciator.
  const auto runList = [&](BoxList list, ReportControl control, const char* allName, const char* chosenName,
                           const char* field) {
    if (auto selection = boxes_.GroupSelection(list, field))
      run(control, boxes_.All(list) ? allName : chosenName, std::move(selection));
  };

  if (Ticked(CompareReportBox::SystemData)) run(ReportControl::ReportSystem, "Compnode.rpt");
  if (Ticked(CompareReportBox::Loops)) run(ReportControl::ReportSystem, "Comploop.rpt");
  if (Ticked(CompareReportBox::Zones)) run(ReportControl::ReportZones, "Compzone.rpt");
  runList(BoxList::Detectors, ReportControl::ReportDetectors, "Compdet.rpt", "CompDet.rpt", "{Compare Devices.Loop ID}");
  runList(BoxList::Modules, ReportControl::ReportModules, "CompMod.rpt", "CompMod.rpt", "{Compare Devices.Loop ID}");
  if (Ticked(CompareReportBox::AnnunciatorPanels)) run(ReportControl::ReportAnnunciators, "CompApnl.rpt");
  runList(BoxList::Annunciators, ReportControl::ReportAnnunciatorPoints, "CompApt.rpt", "CompApt.rpt",
          "{Compare AnnunciatorPoints.Annun ID}");
}

}  // namespace pgmedit::reports
