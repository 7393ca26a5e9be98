// What the start and the end of a node edit show in the main window: the caption, the pointer
// while the edit ends, and the main window as it is once the edit windows have closed.
#include <QApplication>

#include "shell/panel.h"

void Panel::ShowCaption() { setWindowTitle(QString::fromStdString(session_.Caption)); }

void Panel::SetBusyPointer(bool busy) {
  if (busy)
    QApplication::setOverrideCursor(Qt::WaitCursor);
  else
    QApplication::restoreOverrideCursor();
}

void Panel::EditWindowsClosed() {
  // The pointer is over the bare background now, as a move there would: the texts the closed
  // windows left in the status line go, and so does any toolbar highlight.
  MDIForm_MouseMove();
}
