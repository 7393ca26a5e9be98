// The start of a node edit as the main window sees it, and Edit > Exit Edit, which ends the edit:
// both run through the edit's rules once the main window has let them.
#include "shell/panel.h"

bool Panel::EditNodeLoad() { return editLifecycle_->Start(); }

void Panel::Menu_Exit_Edit_Click() { editLifecycle_->ExitEdit(); }

void Panel::Menu_System_Click() {
  host_->Open(pgmedit::WindowId::Of(pgmedit::EditorWindow::SysData));
}
