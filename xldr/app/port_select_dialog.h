#pragma once
#include <QDialog>

#include "port_settings.h"

class QButtonGroup;

// Edits the three port settings; OK stores them, Cancel changes nothing.
class PORT_SELECT_DIALOG final : public QDialog {
public:
  PORT_SELECT_DIALOG(const PORT_SETTINGS& settings, QWidget* parent = nullptr);

  // The settings as the buttons show them.
  PORT_SETTINGS Settings() const;

private:
  QButtonGroup* port_;
  QButtonGroup* hardware_;
  QButtonGroup* rts_;
};
