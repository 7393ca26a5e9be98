#include "host/wait_cursor.h"

#include <QApplication>

namespace pgmedit {

WaitCursor::WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }

WaitCursor::~WaitCursor() { Restore(); }

void WaitCursor::Restore() {
  if (!shown_) return;
  shown_ = false;
  QApplication::restoreOverrideCursor();
}

}  // namespace pgmedit
