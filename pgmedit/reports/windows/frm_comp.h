#pragma once
#include <QWidget>

#include <memory>

#include "host/comparison_viewer.h"
#include "host/window_host.h"
#include "reports/compare_rules.h"
#include "reports/windows/engine_report.h"
#include "reports/windows/report_box_panel.h"

class QLabel;
class QPushButton;

namespace pgmedit::reports {

// The comparison reports window: it names the two compared files of the comparison it is shown
// with their sites and nodes and produces the chosen comparison reports from its work file. (The
// main window hides its Database menu while it is open.)
class frmComp final : public QWidget, public HostedWindow, public ComparisonViewer {
public:
  // The comparison's work file is read through `queries`, the database template's as the open of
  // database A read them.
  frmComp(WindowHost& host, std::shared_ptr<const prolarch::dao::ProgramQueries> queries, prolarch::ui::Services& ui);

  void Show(pgmedit::Comparison comparison) override;
  void CreateReport_Click();
  CompareRules& Rules() { return rules_; }
  std::optional<int32_t> HelpContext() const override;

private:
  WindowHost& host_;
  EngineReports reports_;
  CompareRules rules_;
  std::unique_ptr<ReportBoxPanel> boxes_;
  QPushButton* CreateReport;
  QPushButton* Done;
  QLabel* lblDB_0;
  QLabel* lblDB_1;
};

}  // namespace pgmedit::reports
