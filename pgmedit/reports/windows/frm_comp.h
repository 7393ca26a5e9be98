#pragma once
#include <QWidget>

#include <memory>

#include "host/main_window.h"
#include "host/window_host.h"
#include "reports/compare_rules.h"
#include "reports/windows/engine_report.h"
#include "reports/windows/report_box_panel.h"
#include "session/session.h"

class QCloseEvent;
class QLabel;
class QPushButton;

namespace pgmedit::reports {

// The comparison reports window: after a comparison, it names the two compared files with their
// sites and nodes and produces the chosen comparison reports from the work file. The Database
// menu stays hidden while it is open.
class frmComp final : public QWidget, public HostedWindow {
public:
  frmComp(Session& session, WindowHost& host, MainWindow& main, prolarch::ui::Services& ui);

  void CreateReport_Click();
  CompareRules& Rules() { return rules_; }
  std::optional<int32_t> HelpContext() const override;

protected:
  void closeEvent(QCloseEvent* event) override;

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
