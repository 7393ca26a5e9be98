#pragma once
#include <array>

#include <QWidget>

#include "diagnostics/diagnostics_rules.h"
#include "host/edit_windows.h"
#include "host/window_host.h"

class QComboBox;
class QLabel;
class QTabWidget;
class QTreeWidget;

// The diagnostics viewer: one node's counters in three columns and its nine event lists on tabs,
// the node picked from or typed into the node combo. It shows what its rules read.
class frmDiagnostics final : public QWidget,
                             public pgmedit::HostedWindow,
                             public pgmedit::DiagnosticsViewer,
                             private pgmedit::diagnostics::DiagnosticsView {
public:
  static constexpr int kWidth = 14640;  // twips
  static constexpr int kHeight = 8280;

  frmDiagnostics(pgmedit::Session& session, prolarch::ui::Services& ui);

  void AddDiagnosticNode(const std::string& text) override;

private:
  void ShowCounter(int index, const std::string& text) override;
  void ClearList(pgmedit::diagnostics::DiagnosticList list) override;
  void AddListLine(pgmedit::diagnostics::DiagnosticList list, const std::string& line) override;

  pgmedit::diagnostics::DiagnosticsRules rules_;
  QComboBox* cmbDiagNodes;
  QComboBox* cmbDiagNetworkNum;
  std::array<QLabel*, pgmedit::diagnostics::kCounters> lblDiagNumbers{};
  QTabWidget* tabDiagnostic;
  std::array<QTreeWidget*, pgmedit::diagnostics::kDiagnosticLists> lists_{};
};
