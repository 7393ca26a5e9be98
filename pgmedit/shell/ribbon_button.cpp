#include "shell/ribbon_button.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <qdrawutil.h>

RibbonButton::RibbonButton(QWidget* parent) : QAbstractButton(parent) {
  setMouseTracking(true);
  setFocusPolicy(Qt::NoFocus);
}

void RibbonButton::SetHighlight(int16_t value) {
  if (highlight_ == value) return;
  highlight_ = value;
  update();
}

void RibbonButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (isDown())
    qDrawShadePanel(&painter, rect(), palette(), true, 1);
  else if (highlight_ > 0 && isEnabled())
    qDrawShadePanel(&painter, rect(), palette(), false, 1);
  const QIcon::Mode mode = isEnabled() ? QIcon::Normal : QIcon::Disabled;
  const QPixmap picture = icon().pixmap(iconSize(), mode);
  const QPoint offset = isDown() ? QPoint(1, 1) : QPoint(0, 0);
  painter.drawPixmap(QRect(QPoint(0, 0), iconSize()).translated(rect().center() - QRect(QPoint(0, 0), iconSize()).center() + offset),
                     picture);
}

void RibbonButton::mouseMoveEvent(QMouseEvent* event) {
  if (onMouseMove_) onMouseMove_();
  QAbstractButton::mouseMoveEvent(event);
  // A move over the button is the button's alone; passed on, the strip would clear the highlight.
  event->accept();
}
