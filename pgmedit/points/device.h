#pragma once
#include <array>
#include <cstdint>

#include <QWidget>

#include "assoc/device_error_panel.h"
#include "assoc/point_lookup_rules.h"
#include "host/edit_windows.h"
#include "host/main_window.h"
#include "host/window_host.h"
#include "points/device_edit_panel.h"
#include "points/device_rules.h"
#include "points/device_sheet_model.h"

class QLabel;
class QPushButton;
class QTableView;

namespace pgmedit::points {

// A point window: the zones of the node, or the detectors or the modules of one loop, in the
// grid DeviceSheet, with the Add New button and the edit panel over the grid.
class Device final : public QWidget, public HostedWindow, public PointCommands, public PointWindowRefresh {
public:
  Device(Session& session, WindowHost& host, MainWindow& main, LibraryLoader& libraries, prolarch::ui::Services& ui,
         int16_t tag);

  // RefreshDeviceWindows: the grid's rows, then the edit panel's, read again; the current row
  // stays where it was.
  void Refresh() override;
  std::optional<int32_t> HelpContext() const override { return kPointWindowHelpTopic; }
  void RefreshGrid() override;
  void RefreshEditPanel() override;
  // The point commands of the main window.
  void EditPoint() override;
  void CopyPoint() override;
  void PastePoint() override;
  void DeletePoint() override;
  // The error panel over the grid for the current point; the grid waits until Done_Err.
  void ErrorView() override;
  void FindAssociationsFwd() override;
  void FindAssociationsRev() override;
  const DeviceRules& Rules() const { return rules_; }

protected:
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void BuildGrid();
  // A Done_Edit button: the rules decide, the window shows the outcome.
  void DoneEdit(EditPanelButton button);
  void ApplyColumnWidths();
  void ColumnResized(int column, int newSize);
  std::optional<size_t> CurrentRow() const;
  void AddNewPoint();
  // ShowPoint: the point opens in the edit panel and the grid waits until the panel closes.
  void ShowPoint(int16_t deviceId, bool newPoint);
  // The current row when it holds a point (not the add row); empty otherwise.
  std::optional<size_t> CurrentPointRow() const;
  std::optional<int16_t> CurrentDevice() const;
  std::optional<PointAddress> CurrentPoint() const;
  void DoneErrors();
  // The grid's rows read again, the current row on the point (the first row when it is gone).
  void RefreshTo(std::optional<int16_t> deviceId);
  // A pasted or added point: in the grid and open in the edit panel.
  void OpenCreated(std::optional<int16_t> deviceId);

  DeviceRules rules_;
  Session& session_;
  MainWindow& main_;
  prolarch::ui::Services& ui_;
  assoc::PointLookupRules lookups_;
  DeviceSheetModel model_;
  QWidget* sheetFrame_ = nullptr;
  QLabel* sheetCaption_ = nullptr;
  QTableView* sheet_ = nullptr;
  QPushButton* addNew_ = nullptr;
  DeviceEditPanel* edit_ = nullptr;
  DeviceErrorPanel* errors_ = nullptr;
  // The columns' widths in twips, hidden columns included (a hidden column keeps its width).
  std::array<double, kDeviceColumns> widths_{};
};

}  // namespace pgmedit::points
