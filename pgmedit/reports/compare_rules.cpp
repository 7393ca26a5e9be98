#include "reports/compare_rules.h"

#include <optional>

#include "reports/formula.h"
#include "reports/report_run.h"
#include "session/basic_semantics.h"

namespace pgmedit::reports {

namespace {

std::string HeaderFormula(const char* name, const char* side, const std::string& path, const NodeRef& node) {
  // The path is the user's: a double quote in it stays inside the literal.
  return std::string(name) + " = " +
         QuotedText(std::string("Compare File ") + side + ": " + path + " Site:" + basic::NumberText(node.Network) +
                    "  Node:" + basic::NumberText(node.Node));
}

}  // namespace

CompareRules::CompareRules(Session& session, prolarch::ui::Services& ui, MainWindow& main, ReportObjects& reports)
    : session_(session),
      ui_(ui),
      main_(main),
      reports_(reports),
      boxes_(static_cast<int16_t>(CompareReportBox::DetectorsAll), static_cast<int16_t>(CompareReportBox::ModulesAll),
             static_cast<int16_t>(CompareReportBox::AnnunciatorPointsAll)) {}

void CompareRules::Load() {
  main_.ShowDatabaseMenu(false);
}

void CompareRules::Unload() {
  main_.ShowDatabaseMenu(true);
}

std::string CompareRules::FileLine(int16_t index) const {
  const bool a = index == 0;
  const NodeRef& node = a ? session_.Current : session_.Other;
  return std::string(a ? "Compare File A: " : "Compare File B: ") + (a ? session_.MainDb : session_.OtherDb).path +
         " Site: " + basic::NumberText(node.Network) + "  Node: " + basic::NumberText(node.Node);
}

std::string CompareRules::DbNameA() const {
  return HeaderFormula("DbNameA", "A", session_.MainDb.path, session_.Current);
}

std::string CompareRules::DbNameB() const {
  return HeaderFormula("DbNameB", "B", session_.OtherDb.path, session_.Other);
}

void CompareRules::CreateReportClick() {
  const ReportRun common{.dataFiles = {session_.CompareDb.path}, .formulas = {DbNameA(), DbNameB()}};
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
