#pragma once
#include <functional>

#include <QFrame>

#include "assoc/point_lookup_rules.h"

class QLabel;
class QListWidget;
class QPushButton;

// Device_Error: the point window's error panel, hidden until ErrorView shows a point's errors
// over the grid. Done_Err hides it and tells the window, which enables its grid again; Esc
// anywhere in the window does the same while the panel is shown.
class DeviceErrorPanel final : public QFrame {
public:
  static constexpr int kWidth = 6492;   // twips
  static constexpr int kHeight = 3492;

  // `done` runs after Done_Err hid the panel.
  DeviceErrorPanel(QWidget* parent, std::function<void()> done);

  // Shows the panel with `panel`'s content, replacing what it showed.
  void ShowErrors(const pgmedit::assoc::ErrorPanel& panel);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  std::function<void()> done_;
  QLabel* Err_Device_Number;
  QLabel* Err_Device_Label;
  QLabel* Err_Device_Type;
  QListWidget* Err_List;
  QPushButton* Done_Err;
};
