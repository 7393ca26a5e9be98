#include <prolarch/platform/screen_place.h>

#include <algorithm>

#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QWidget>

namespace prolarch::ui {

ScreenPlace PlaceOnScreen(QSize wanted, const QRect& over, const QRect& available, const QMargins& frame) {
  const QSize room = available.size().shrunkBy(frame);
  const QSize size(std::clamp(wanted.width(), 1, std::max(1, room.width())),
                   std::clamp(wanted.height(), 1, std::max(1, room.height())));
  const QSize outer = size.grownBy(frame);
  QPoint topLeft = over.center() - QPoint(outer.width() / 2, outer.height() / 2);
  topLeft.setX(std::clamp(topLeft.x(), available.left(), std::max(available.left(), available.right() + 1 - outer.width())));
  topLeft.setY(std::clamp(topLeft.y(), available.top(), std::max(available.top(), available.bottom() + 1 - outer.height())));
  return {topLeft, size};
}

void OpenOnScreen(QWidget& window, const QWidget* parent, QSize wanted) {
  const QWidget* shown = parent && parent->isVisible() ? parent->window() : nullptr;
  const QScreen* screen = shown ? shown->screen() : window.screen();
  if (!screen) screen = QGuiApplication::primaryScreen();
  if (!screen) {
    window.resize(wanted);
    return;
  }
  const QRect available = screen->availableGeometry();
  // A window manager's frame is known once a window is shown in it: the parent's tells what this
  // window's will be. Without one, a frame with a title bar such as the style draws is allowed for.
  QMargins frame;
  if (shown) {
    const QRect outer = shown->frameGeometry();
    const QRect inner = shown->geometry();
    frame = QMargins(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                     outer.bottom() - inner.bottom());
  }
  if (frame.isNull()) {
    const int edge = window.style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth);
    frame = QMargins(edge, edge + window.style()->pixelMetric(QStyle::PM_TitleBarHeight), edge, edge);
  }
  const ScreenPlace place = PlaceOnScreen(wanted, shown ? shown->frameGeometry() : available, available, frame);
  window.resize(place.size);
  window.move(place.frameTopLeft);
}

}  // namespace prolarch::ui
