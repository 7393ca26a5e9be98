// What the start and the end of a node edit show in the main window: the caption, the pointer
// while the edit ends, and the main window as it is once the edit windows have closed.
#include "shell/panel.h"

void Panel::ShowCaption() { setWindowTitle(QString::fromStdString(session_.Shell.Caption)); }

void Panel::SetBusyPointer(bool busy) {
  if (!busy)
    busy_.reset();
  else if (!busy_)
    busy_.emplace();
}

void Panel::EditWindowsClosed() {
  // The pointer is over the bare background now, as a move there would: the texts the closed
  // windows left in the status line go, and so does any toolbar highlight.
  MDIForm_MouseMove();
}
