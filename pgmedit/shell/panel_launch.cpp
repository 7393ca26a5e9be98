// Starting the upload/download program. The editor closes its databases first, so that the
// started program can open the same file, and shows its menus as with no database open.
#include <prolarch/platform/ui.h>

#include "session/install_detection.h"
#include "shell/panel.h"

void Panel::Menu_Main_XlDr_Click() { StartUploadDownload(session_.Shell.XLDR3_0Path); }

void Panel::Menu_Main_Pre3_0XlDr_Click() { StartUploadDownload(session_.Shell.XLDRPath); }

void Panel::StartUploadDownload(const std::string& installFolder) {
  CloseMdbs();
  menus_.NoDatabaseMenu();
  // The program gets no arguments: the user opens the database in it. A program that cannot be
  // started or brought forward is not reported; the editor goes on with no database open.
  prolarch::ui::Services& ui = prolarch::ui::Current();
  if (const auto task = ui.StartProgram(pgmedit::XldrProgram(installFolder), {})) ui.ActivateTask(*task);
}
