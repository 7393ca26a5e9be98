#pragma once
#include <optional>

#include <QWidget>

#include "checks/checks_rules.h"
#include "checks/window_surroundings.h"
#include "engine/library_loader.h"
#include "host/edit_windows.h"
#include "host/main_window.h"
#include "host/wait_cursor.h"
#include "host/window_host.h"
#include "reports/report.h"
#include "session/session.h"

class QFrame;
class QLabel;
class QProgressBar;
class QPushButton;
class QTableWidget;

// The check results window: runs the program check of the node being edited, shows its progress
// and its result, and lists and prints the node's point and annunciator errors.
class Checks final : public QWidget, public pgmedit::HostedWindow, public pgmedit::ProgramCheckRunner,
                     private pgmedit::checks::ChecksView {
public:
  Checks(pgmedit::Session& session, pgmedit::WindowHost& host, pgmedit::MainWindow& main,
         pgmedit::LibraryLoader& loader, prolarch::ui::Services& ui);

  void RunCheck_Click();
  void RunCheckClick() override { RunCheck_Click(); }
  void Check_OK_Click();
  void Print_Click(int16_t index);
  void Refresh() override { rules_.RefreshGrids(); }
  std::optional<int32_t> HelpContext() const override;

protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  // The mouse over either grid takes the highlight off the main window's toolbar.
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  // What the check and the rules drive.
  void SetBusyPointer(bool busy) override;
  void ShowStatusBox(bool shown) override;
  void ShowResultsBox(bool shown) override;
  void SetProgress(int32_t percent) override;
  void SetAction(const std::string& caption) override;
  void SetResult(const std::string& caption) override;
  void Yield() override;
  void ShowDeviceGrid() override;
  void ShowAnnunciatorGrid() override;
  void ShowPointErrors(const std::vector<pgmedit::checks::PointErrorRow>& rows) override;
  void ShowAnnunciatorErrors(const std::vector<pgmedit::checks::AnnunciatorErrorRow>& rows) override;

  void Form_Resize();
  // The width each grid needs to show its headings and rows whole, and the window's width that
  // shows both so.
  pgmedit::checks::GridNeeds Needs() const;
  int GridsWidth() const;
  // After the rows change: the window grows, where the main window's work area has room, until
  // both grids show whole.
  void WidenForGrids();

  pgmedit::Session& session_;
  pgmedit::MainWindow& main_;
  prolarch::ui::Services& ui_;
  pgmedit::checks::WindowSurroundings surroundings_;
  pgmedit::checks::ChecksRules rules_;
  // ReportDeviceError: one report object serves both print buttons.
  pgmedit::reports::Report report_;
  // Held while a check runs; a window closed during the check puts the pointer back.
  std::optional<pgmedit::WaitCursor> busy_;

  QPushButton* RunCheck;
  QPushButton* Print_0;
  QPushButton* Print_1;
  QFrame* ChecksStatusBox;
  QProgressBar* ChecksStatusBar;
  QLabel* ActionBox;
  QFrame* CheckResultsBox;
  QLabel* ErrorCount;
  QPushButton* Check_OK;
  QTableWidget* TDBGridDev;
  QTableWidget* TDBGridAnnun;
};
