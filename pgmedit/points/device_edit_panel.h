#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>

#include <QFrame>

#include "host/main_window.h"
#include "points/device_rules.h"
#include "points/equation_fields.h"
#include "points/point_changes.h"
#include "points/point_panel_rules.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace pgmedit::points {

// The edit panel Device_Edit of a point window: one point's type, label, annunciator panel and
// point, equations and the options its type offers, with Install, Uninstall and Cancel. Its
// window's rules give it the type list and the free annunciator points and decide the buttons.
class DeviceEditPanel final : public QFrame {
public:
  DeviceEditPanel(NodeEdit& nodeEdit, MainWindow& main, LibraryLoader& libraries, prolarch::ui::Services& ui,
                  const DeviceRules& rules, QWidget* parent);

  // ShowPoint: the stored point in the panel, which is shown; Cancel only for a point that was there.
  void ShowPoint(const StoredPoint& stored, bool newPoint);
  // RestorePointData: the controls bound to the stored row show it again.
  void RestorePointData();
  void Close();
  bool IsOpen() const { return open_; }
  // What Install checks and stores: false after the annunciator message or while an equation
  // box is pending; otherwise the values as the panel shows them.
  std::optional<InstallValues> ValuesToInstall();
  // After a paste: the focus to the equation box shown.
  void FocusEquation();
  // A Done_Edit button was pressed.
  std::function<void(EditPanelButton)> onDone;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void Build();
  void FillTypeList();
  void ApplyControls();
  const DeviceType* SelectedType() const;
  void TypeChanged();
  void AnnunHelperRefresh();
  void ResetAnnunciatorFields();
  void LeaveEquation(EquationBox box, QLineEdit* edit);
  bool AnnunKey(int key);

  NodeEdit& nodeEdit_;
  MainWindow& main_;
  prolarch::ui::Services& ui_;
  EquationFields equations_;
  const DeviceRules& rules_;
  const std::vector<DeviceType>& types_;
  bool zones_;
  StoredPoint stored_;
  PointControls controls_;
  bool open_ = false;
  bool restoring_ = false;
  int16_t annunPanelOnEntry_ = 0;
  std::map<QObject*, std::string> helpTexts_;

  QLabel* number_ = nullptr;
  QComboBox* type_ = nullptr;
  QCheckBox* abbreviated_ = nullptr;
  QLineEdit* label_ = nullptr;
  QLineEdit* annunId_ = nullptr;
  QLineEdit* annunPoint_ = nullptr;
  QGroupBox* forwardBox_ = nullptr;
  QGroupBox* reverseBox_ = nullptr;
  QGroupBox* ccbeBox_ = nullptr;
  QLineEdit* forward_ = nullptr;
  QLineEdit* reverse_ = nullptr;
  QLineEdit* ccbe_ = nullptr;
  QCheckBox* verify_ = nullptr;
  QCheckBox* silence_ = nullptr;
  QCheckBox* walktest_ = nullptr;
  QCheckBox* dayNight_ = nullptr;
  QCheckBox* tracking_ = nullptr;
  QGroupBox* sensitivityBox_ = nullptr;
  QButtonGroup* sensitivity_ = nullptr;
  QWidget* picture1_ = nullptr;
  QListWidget* choices_ = nullptr;
  std::array<QPushButton*, 3> done_{};
};

}  // namespace pgmedit::points
