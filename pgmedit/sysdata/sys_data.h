#pragma once
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <QPointer>
#include <QWidget>

#include "host/edit_windows.h"
#include "identity/help_contexts.h"
#include "host/main_window.h"
#include "host/window_host.h"
#include "session/session.h"
#include "sysdata/sys_data_controls.h"
#include "sysdata/sys_data_rules.h"

class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QListWidget;
class QRadioButton;
class QTabWidget;

namespace pgmedit {

// The system-data window "System Data" of the node being edited: four tabs of controls named as
// the rules name them, shown from and handed to SysDataRules. Each control is made once, with its
// handlers and its status-line help attached there; the window keeps a typed handle of those it
// shows values in.
class SysData final : public QWidget,
                      public HostedWindow,
                      public ZoneBoundaryHolder,
                      public ProgramCheckReader,
                      public UnsavedValuesHolder {
public:
  // `ui`: the boxes its rules show; `refreshDeviceWindows`: the shell's refresh of the open point
  // windows.
  SysData(Session& session, WindowHost& host, MainWindow& main, prolarch::ui::Services& ui,
          std::function<void()> refreshDeviceWindows);

  // False when the node had no system-data row: the window is not to be shown.
  bool Loaded() const { return loaded_; }
  bool FocusExtEquip() override;
  // The topic of the tab shown.
  std::optional<int32_t> HelpContext() const override { return helpContext_; }
  bool SettleBoundary() override;
  // "OK" of the annunciator page; the program check calls it while the page is shown.
  void Done_Panel_Points_Click();
  bool AnnunPageShown() const;
  // After a program check: the open point page closes with its label saved, then the annunciator
  // labels take the check's marks.
  void ShowProgramCheckResults() override;
  // The end of an edit that is not kept: what the boxes hold unsaved is not written at the close.
  void DropUnsavedValues() override { rules_.DropUnsaved(); }
  // The end of an edit that is kept: a box whose check refuses what it holds is put back as
  // leaving it would, and takes the focus.
  [[nodiscard]] UnsavedCheck CheckUnsavedValues() override;

protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  // A control of the bound-control table and its widget, a check box or a text box.
  struct BoundWidget {
    const sysdata::BoundControl* control = nullptr;
    QCheckBox* box = nullptr;
    QLineEdit* edit = nullptr;
    QWidget* Widget() const;
    std::string Name() const { return std::string(control->name); }
  };
  // What a watched control does with the events the window takes for it.
  struct ControlEvents {
    std::optional<std::string_view> help;  // status-line text under the pointer; none keeps the line
    bool resetsToolbar = false;
    std::function<bool()> pressed;                      // true: the press goes no further
    std::function<bool(const QKeyEvent&)> keyDown;      // true: the key goes no further
    std::function<void()> focusIn;
    std::function<void()> focusOut;                     // any loss of the focus
    std::function<void()> left;                         // the focus went to another control
  };

  enum class FrameClick { Nothing, EndsTyping, EndsPendingBoundary };

  ControlEvents& Watch(QWidget* widget, std::string_view name);
  QGroupBox* Frame(std::string_view name, const QString& title, QGridLayout*& grid,
                   FrameClick click = FrameClick::Nothing);
  QLabel* FieldLabel(int16_t labela);
  void MakeBoundControls();
  QWidget* Bound(std::string_view name);
  void BuildLibTab(QWidget* page);
  void BuildAnnunciatorTab(QWidget* page);
  void BuildParametersTab(QWidget* page);
  void BuildMiscTab(QWidget* page);
  void BuildAnnunPage(QWidget* tab);
  void ShowForm(const sysdata::SysDataForm& form);
  void Hide(std::span<const sysdata::ModeControl> controls);
  QWidget*& ModeWidget(sysdata::ModeControl control);
  void ShowBound(const BoundWidget& bound);
  void ShowCutOut();
  void OptionClicked();
  void EnableBatteryControls();
  void LeaveField(const BoundWidget& bound);
  void LeaveCutOut();
  void GiveFocusBack(QWidget* widget, const sysdata::FieldOutcome& outcome);
  bool KeyDown(const BoundWidget& bound, const QKeyEvent& key);
  bool CutOutKeyDown(const QKeyEvent& key);
  void ShowLoops();
  void LoopInstalled_Click(int16_t index, bool ticked);
  void LocalParam_Click(int16_t index);
  void ShowAnnunciators();
  void ShowAnnunPage();
  static void Mark(QWidget* label, bool hasErrors);
  void Annun_Label_Click(int16_t index);
  void SelectPoint(int16_t index);
  void HidePointTypeList();
  void SSTabMain_Click(int tab);
  void SetNote(const std::string& text);

  Session& session_;
  MainWindow& main_;
  sysdata::SysDataRules rules_;
  bool loaded_ = false;
  QTabWidget* SSTabMain_ = nullptr;
  std::vector<BoundWidget> bound_;  // in the table's order
  std::array<QWidget*, sysdata::kModeControlCount> modeControls_{};
  std::array<QCheckBox*, 8> Local_Param_{};
  QCheckBox* Ext_Equip_0_ = nullptr;
  QLineEdit* Battery_Capacity_ = nullptr;
  QLineEdit* Cut_Out_Time_ = nullptr;
  QLineEdit* Cut_Out_Time_x8_ = nullptr;
  std::array<QRadioButton*, 2> PanelType_{};
  std::array<QCheckBox*, 10> LoopInstalled_{};
  std::array<QCheckBox*, 10> Style6_{};
  std::array<QCheckBox*, 32> AnnunInst_{};
  std::array<QLabel*, 32> Annun_Label_{};
  std::array<QRadioButton*, 2> Battery_Type_{};
  std::array<QRadioButton*, 4> Battery_Standby_{};
  std::array<QRadioButton*, 2> optSigSilInhibitMode_{};
  QCheckBox* sschkDeviceBlink_ = nullptr;
  QLabel* DateStamp_ = nullptr;
  QLabel* TimeStamp_ = nullptr;
  QWidget* Annun_Page_ = nullptr;
  QLabel* Panel_Number_ = nullptr;
  QLineEdit* Annun_Panel_Label_ = nullptr;
  QTabWidget* SSTab1_ = nullptr;
  std::array<QCheckBox*, 64> Point_Installed_{};
  std::array<QLabel*, 64> Type_Label_{};
  QComboBox* Annun_Combo_ = nullptr;
  QGroupBox* Box_AnnunFind_ = nullptr;
  QLabel* SelectedAnnun_ = nullptr;
  QListWidget* lstAnnunDetectors_ = nullptr;
  std::unordered_map<const QObject*, ControlEvents> events_;
  int32_t helpContext_ = help::kSystemDataTabs[0];
};

// The factory the window host calls: the window, or null when the node has no system-data row
// (the user has been told).
QWidget* MakeSysData(Session& session, WindowHost& host, MainWindow& main, prolarch::ui::Services& ui,
                     std::function<void()> refreshDeviceWindows);

}  // namespace pgmedit
