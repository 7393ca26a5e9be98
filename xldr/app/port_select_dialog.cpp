#include "port_select_dialog.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

struct Choice {
  const char* caption;
  const char* name;
};

// A group of radio buttons whose ids are the setting's values, 1 upwards.
QButtonGroup* AddGroup(QDialog* dialog, QHBoxLayout* row, const char* title, std::initializer_list<Choice> choices,
                       int32_t selected) {
  auto* box = new QGroupBox(QString::fromLatin1(title), dialog);
  auto* column = new QVBoxLayout(box);
  auto* group = new QButtonGroup(dialog);
  int id = 1;
  for (const Choice& choice : choices) {
    auto* button = new QRadioButton(QString::fromLatin1(choice.caption), box);
    button->setObjectName(QString::fromLatin1(choice.name));
    group->addButton(button, id++);
    column->addWidget(button);
  }
  column->addStretch();
  if (QAbstractButton* button = group->button(selected)) button->setChecked(true);
  row->addWidget(box);
  return group;
}

}  // namespace

PORT_SELECT_DIALOG::PORT_SELECT_DIALOG(const PORT_SETTINGS& settings, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("PortSelect"));
  setWindowTitle(QStringLiteral("Port Select"));
  auto* layout = new QVBoxLayout(this);
  auto* row = new QHBoxLayout;
  port_ = AddGroup(this, row, "Communications Port",
                   {{"COM1", "COM1"}, {"COM2", "COM2"}, {"COM3", "COM3"}, {"COM4", "COM4"}}, settings.commPort);
  hardware_ = AddGroup(this, row, "Conversion Hardware", {{"Prolarch - HK", "ProlarchHK"}, {"IC 232/485", "IC232485"}},
                       settings.connectorHardware);
  rts_ = AddGroup(this, row, "Manual RTS Control",
                  {{"Auto-Configure", "RtsAutoConfigure"}, {"Off", "RtsOff"}, {"On", "RtsOn"}}, settings.rtsControl);
  layout->addLayout(row);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("OK"));
  buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("Cancel"));
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
}

PORT_SETTINGS PORT_SELECT_DIALOG::Settings() const {
  PORT_SETTINGS settings;
  settings.commPort = port_->checkedId();
  settings.connectorHardware = hardware_->checkedId();
  settings.rtsControl = rts_->checkedId();
  return settings;
}
