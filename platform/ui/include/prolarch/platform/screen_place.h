#pragma once
#include <optional>

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

// Where a window of our own that stands over the main window (a preview, a dialog) opens: wholly
// on the screen, its frame included, however small the screen.
namespace prolarch::ui {

struct ScreenPlace {
  QPoint frameTopLeft;  // where the window's frame starts
  QSize size;           // the window's own size, inside its frame
};

// A window that wants `wanted` inside a frame of `frame` margins, centred over `over` and kept
// inside `available`: cut down to what `available` holds, then moved in where it reaches beyond.
ScreenPlace PlaceOnScreen(QSize wanted, const QRect& over, const QRect& available, const QMargins& frame);

// A window placed by PlaceOnScreen with a frame allowed for, once the window manager has framed
// it at `frame` around `inner`: placed again with that frame when the frame reaches beyond
// `available`; none when it lies inside.
std::optional<ScreenPlace> PlaceFramed(QSize wanted, const QRect& over, const QRect& available, const QRect& frame,
                                       const QRect& inner);

// Sizes and places the top-level `window` so: over `parent` when it is shown (whose frame tells
// the window manager's margins), else over its screen, inside that screen's work area. A frame
// that turns out larger once the window is shown (a maximized parent's frame has no borders)
// moves the window in again then.
void OpenOnScreen(QWidget& window, const QWidget* parent, QSize wanted);

}  // namespace prolarch::ui
