#include "assoc/device_error_panel.h"

#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "host/twips.h"

using pgmedit::TwipsToPixels;

namespace {

QRect Twips(int left, int top, int width, int height) {
  return {TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height)};
}

// A 3-D panel: a sunken field showing one value.
QLabel* Field(QWidget* parent, const char* name, const QRect& place) {
  auto* field = new QLabel(parent);
  field->setObjectName(QString::fromLatin1(name));
  field->setFrameShape(QFrame::Panel);
  field->setFrameShadow(QFrame::Sunken);
  field->setGeometry(place);
  return field;
}

}  // namespace

DeviceErrorPanel::DeviceErrorPanel(QWidget* parent, std::function<void()> done)
    : QFrame(parent), done_(std::move(done)) {
  setObjectName(QStringLiteral("Device_Error"));
  setFrameShape(QFrame::Panel);
  setFrameShadow(QFrame::Raised);
  setAutoFillBackground(true);
  resize(TwipsToPixels(kWidth), TwipsToPixels(kHeight));
  Err_Device_Number = Field(this, "Err_Device_Number", Twips(120, 120, 900, 300));
  Err_Device_Label = Field(this, "Err_Device_Label", Twips(1140, 120, 3000, 300));
  Err_Device_Type = Field(this, "Err_Device_Type", Twips(4260, 120, 2100, 300));
  auto* heading = new QLabel(QStringLiteral("Error List"), this);
  heading->setGeometry(Twips(120, 540, 3000, 240));
  Err_List = new QListWidget(this);
  Err_List->setObjectName(QStringLiteral("Err_List"));
  Err_List->setGeometry(Twips(120, 800, 6240, 2100));
  Done_Err = new QPushButton(QStringLiteral("Done"), this);
  Done_Err->setObjectName(QStringLiteral("Done_Err"));
  Done_Err->setGeometry(Twips(2646, 3000, 1200, 360));
  connect(Done_Err, &QPushButton::clicked, this, [this] {
    hide();
    if (done_) done_();
  });
  hide();
  // The keys the window's controls leave unused reach the window, shown panel or not.
  parent->installEventFilter(this);
}

bool DeviceErrorPanel::eventFilter(QObject* watched, QEvent* event) {
  if (watched != parentWidget() || event->type() != QEvent::KeyPress || isHidden()) return false;
  const auto* key = static_cast<QKeyEvent*>(event);
  if (key->key() != Qt::Key_Escape || key->modifiers() != Qt::NoModifier) return false;
  Done_Err->click();
  return true;
}

void DeviceErrorPanel::ShowErrors(const pgmedit::assoc::ErrorPanel& panel) {
  Err_Device_Number->setText(QString::fromStdString(panel.number));
  Err_Device_Label->setText(QString::fromStdString(panel.label));
  Err_Device_Type->setText(QString::fromStdString(panel.type));
  Err_List->clear();
  for (const std::string& error : panel.errors) Err_List->addItem(QString::fromStdString(error));
  show();
  raise();
  Done_Err->setFocus();
}
