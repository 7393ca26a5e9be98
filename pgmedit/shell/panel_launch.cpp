// Starting the upload/download program. The windows that read the databases close first, then
// the databases, so that the started program can open the same file.
#include "shell/panel.h"

void Panel::Menu_Main_XlDr_Click() { StartUploadDownload(pgmedit::Release::Current); }

void Panel::Menu_Main_Pre3_0XlDr_Click() { StartUploadDownload(pgmedit::Release::BeforeVersion3); }

void Panel::StartUploadDownload(pgmedit::Release release) {
  ShowDatabasesClosed();
  commands_.StartUploadDownload(release);
}
