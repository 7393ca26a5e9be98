#include "diagnostics/frm_help_a.h"

#include <utility>

#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPixmap>

#include "host/key_codes.h"
#include "host/twips.h"

namespace {

QLabel* Text(QWidget* parent, const char* name, const QString& text, const QRect& place) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QLatin1String(name));
  label->setGeometry(place);
  return label;
}

void SetFont(QLabel* label, double points, bool bold) {
  QFont font(QStringLiteral("Arial"));
  font.setPointSizeF(points);
  font.setBold(bold);
  label->setFont(font);
}

// Our picture: a control panel's face, 41 by 32 pixels, on light grey.
QPixmap PanelPicture() {
  QPixmap picture(41, 32);
  picture.fill(QColor(0xC0, 0xC0, 0xC0));
  QPainter painter(&picture);
  painter.setPen(Qt::black);
  painter.setBrush(QColor(0xB0, 0x20, 0x20));
  painter.drawRect(6, 3, 28, 25);
  painter.setBrush(QColor(0xF0, 0xF0, 0xE0));
  painter.drawRect(10, 7, 20, 8);
  const QColor leds[] = {Qt::green, Qt::yellow, Qt::red};
  for (int i = 0; i < 3; ++i) {
    painter.setBrush(leds[i]);
    painter.drawEllipse(11 + i * 7, 19, 4, 4);
  }
  return picture;
}

}  // namespace

frmHelpA::frmHelpA(const pgmedit::diagnostics::AboutTexts& texts, std::function<void()> loadDiagnostics)
    : accessCode_(std::move(loadDiagnostics)), picDiagnostic(new QLabel(this)) {
  using pgmedit::TwipsRect;
  setObjectName(QStringLiteral("frmHelpA"));
  setWindowTitle(QStringLiteral("About Prolarch"));
  setFixedSize(pgmedit::TwipsToPixels(kWidth), pgmedit::TwipsToPixels(kHeight - kCaptionHeight));

  picDiagnostic->setObjectName(QStringLiteral("picDiagnostic"));
  picDiagnostic->setGeometry(TwipsRect(96, 96, 540, 432));
  picDiagnostic->setAutoFillBackground(true);
  QPalette grey = picDiagnostic->palette();
  grey.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
  picDiagnostic->setPalette(grey);
  picDiagnostic->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  picDiagnostic->setPixmap(PanelPicture());
  picDiagnostic->setFocusPolicy(Qt::StrongFocus);
  picDiagnostic->installEventFilter(this);
  setFocusProxy(picDiagnostic);

  SetFont(Text(this, "Label1", QStringLiteral("Prolarch KX40"), TwipsRect(780, 156, 4092, 360)), 12, false);
  SetFont(Text(this, "Version", QStringLiteral("Version:"), TwipsRect(1032, 528, 852, 252)), 7.8, true);
  SetFont(Text(this, "Label2", QStringLiteral("Db Version:  "), TwipsRect(1032, 792, 1260, 252)), 7.8, true);
  SetFont(Text(this, "Label3", QStringLiteral("Db Update:"), TwipsRect(1032, 1056, 1116, 252)), 7.8, true);
  Text(this, "lblVersion", QString::fromStdString(texts.version), TwipsRect(2112, 540, 1416, 252));
  Text(this, "lblDatabaseVersion", QString::fromStdString(texts.databaseVersion), TwipsRect(2112, 792, 1416, 252));
  Text(this, "lblLastUpdated", QString::fromStdString(texts.lastUpdated), TwipsRect(2124, 1068, 1416, 252));
}

bool frmHelpA::eventFilter(QObject* watched, QEvent* event) {
  if (watched == picDiagnostic && event->type() == QEvent::KeyPress) {
    const auto& key = static_cast<const QKeyEvent&>(*event);
    accessCode_.KeyDown(pgmedit::VirtualKeyCode(key), pgmedit::ShiftState(key));
    return true;
  }
  return QWidget::eventFilter(watched, event);
}
