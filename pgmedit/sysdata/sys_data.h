#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>

#include <QPointer>
#include <QWidget>

#include "host/edit_windows.h"
#include "host/main_window.h"
#include "host/window_host.h"
#include "session/session.h"
#include "sysdata/sys_data_controls.h"
#include "sysdata/sys_data_rules.h"

class QAbstractButton;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QTabWidget;

namespace pgmedit {

// The system-data window "System Data" of the node being edited: four tabs of controls named as
// the rules name them, shown from and handed to SysDataRules.
class SysData final : public QWidget, public HostedWindow, public ZoneBoundaryHolder, public ProgramCheckReader {
public:
  // `refreshDeviceWindows`: the shell's refresh of the open point windows.
  SysData(Session& session, WindowHost& host, MainWindow& main, std::function<void()> refreshDeviceWindows);

  // False when the node had no system-data row: the window is not to be shown.
  bool Loaded() const { return loaded_; }
  bool FocusExtEquip() override;
  bool SettleBoundary() override;
  // "OK" of the annunciator page; the program check calls it while the page is shown.
  void Done_Panel_Points_Click();
  bool AnnunPageShown() const;
  // After a program check: the open point page closes with its label saved, then the annunciator
  // labels take the check's marks.
  void ShowProgramCheckResults() override;

protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void BuildLibTab(QWidget* page);
  void BuildAnnunciatorTab(QWidget* page);
  void BuildParametersTab(QWidget* page);
  void BuildMiscTab(QWidget* page);
  QWidget* AddBound(const sysdata::BoundControl& control, QWidget* parent);
  QWidget* Named(QWidget* widget, const std::string& name);
  void ShowForm(const sysdata::SysDataForm& form);
  void ShowBound(const std::string& control);
  void OptionClicked();
  void EnableBatteryControls();
  void LeaveField(const std::string& control);
  bool KeyDown(const std::string& control, const QKeyEvent& key);
  void Restore(const std::string& control, const sysdata::FieldOutcome& outcome);
  void ShowLoops();
  void LoopInstalled_Click(int16_t index, bool ticked);
  void LocalParam_Click(int16_t index);
  void BuildAnnunPage(QWidget* tab);
  void ShowAnnunciators();
  void ShowAnnunPage();
  static void Mark(QWidget* label, bool hasErrors);
  void Annun_Label_Click(int16_t index);
  void SelectPoint(int16_t index);
  void SSTabMain_Click(int tab);
  void SetNote(const std::string& text);

  Session& session_;
  MainWindow& main_;
  sysdata::SysDataRules rules_;
  bool loaded_ = false;
  QTabWidget* SSTabMain_ = nullptr;
  std::map<std::string, QWidget*> controls_;
};

// The factory the window host calls: the window, or null when the node has no system-data row
// (the user has been told).
QWidget* MakeSysData(Session& session, WindowHost& host, MainWindow& main, std::function<void()> refreshDeviceWindows);

}  // namespace pgmedit
