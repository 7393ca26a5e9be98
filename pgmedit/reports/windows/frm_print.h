#pragma once
#include <QWidget>

#include <map>
#include <memory>
#include <string>

#include "engine/library_loader.h"
#include "host/main_window.h"
#include "host/window_host.h"
#include "reports/print_rules.h"
#include "reports/windows/engine_report.h"
#include "reports/windows/report_box_panel.h"
#include "session/session.h"

class QPushButton;

namespace pgmedit::reports {

// The report window: the technician ticks the printed reports wanted of the node being edited
// and creates them. The window is open while the host has it (Panel.ReportOpen); the end of a
// node edit closes it.
class frmPrint final : public QWidget, public HostedWindow {
public:
  frmPrint(Session& session, WindowHost& host, MainWindow& main, LibraryLoader& loader, prolarch::ui::Services& ui);

  void CreateReport_Click();
  PrintRules& Rules() { return rules_; }
  std::optional<int32_t> HelpContext() const override;

protected:
  // The status line's help texts for the control under the mouse.
  bool eventFilter(QObject* watched, QEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

private:
  WindowHost& host_;
  MainWindow& main_;
  EngineReports reports_;
  PrintRules rules_;
  std::unique_ptr<ReportBoxPanel> boxes_;
  // The help text of each control that shows one under the mouse.
  std::map<QObject*, std::string> notes_;
  QPushButton* CreateReport;
  QPushButton* Done;
};

}  // namespace pgmedit::reports
