#pragma once
#include <QWidget>

#include "host/window_host.h"
#include "session/session.h"

class QComboBox;

namespace pgmedit::points {

// The Copy Loop dialog frmCLoop: one loop's detectors, modules or all devices copied into
// another loop of the node being edited.
class frmCLoop final : public QWidget, public HostedWindow {
public:
  frmCLoop(Session& session, WindowHost& host);

private:
  void PerformCopy();

  Session& session_;
  WindowHost& host_;
  QComboBox* type_ = nullptr;
  QComboBox* source_ = nullptr;
  QComboBox* target_ = nullptr;
};

}  // namespace pgmedit::points
