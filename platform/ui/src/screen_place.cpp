#include <prolarch/platform/screen_place.h>

#include <algorithm>

#include <QEvent>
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

std::optional<ScreenPlace> PlaceFramed(QSize wanted, const QRect& over, const QRect& available, const QRect& frame,
                                       const QRect& inner) {
  if (available.contains(frame)) return std::nullopt;
  const QMargins margins(inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
                         frame.bottom() - inner.bottom());
  return PlaceOnScreen(wanted, over, available, margins);
}

namespace {

// Places the window again at its first painting, when the window manager has framed it.
class PlaceWhenFramed final : public QObject {
public:
  PlaceWhenFramed(QWidget& window, QSize wanted, const QRect& over, const QRect& available)
      : QObject(&window), window_(window), wanted_(wanted), over_(over), available_(available) {
    window.installEventFilter(this);
  }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != &window_ || event->type() != QEvent::Paint) return false;
    window_.removeEventFilter(this);
    // Not while it paints: once the painting is done.
    QMetaObject::invokeMethod(
        this,
        [this] {
          if (const auto place = PlaceFramed(wanted_, over_, available_, window_.frameGeometry(), window_.geometry())) {
            window_.resize(place->size);
            window_.move(place->frameTopLeft);
          }
          deleteLater();
        },
        Qt::QueuedConnection);
    return false;
  }

private:
  QWidget& window_;
  QSize wanted_;
  QRect over_;
  QRect available_;
};

}  // namespace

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
  const QRect over = shown ? shown->frameGeometry() : available;
  const ScreenPlace place = PlaceOnScreen(wanted, over, available, frame);
  window.resize(place.size);
  window.move(place.frameTopLeft);
  new PlaceWhenFramed(window, wanted, over, available);
}

}  // namespace prolarch::ui
