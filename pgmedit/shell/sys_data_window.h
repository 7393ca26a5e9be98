#pragma once

namespace pgmedit {

// Shows the system-data window of the node being edited. Until the system-data editor exists it
// is a window that names the node; like the editor's, it keeps View > System disabled while it
// is loaded.
void ShowSysDataWindow();

}  // namespace pgmedit
