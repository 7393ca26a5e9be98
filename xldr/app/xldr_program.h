#pragma once
#include <memory>

#include <prolarch/platform/scaled_clock.h>
#include <prolarch/xldr/node_database.h>

#include "link.h"
#include "main_dialog.h"
#include "qt_event_loop.h"

// The program as it runs: the main dialog on the process's link and on the transfer core with
// its databases, all on the Qt event loop and the program's clock (PROLARCH_TIME_SCALE times the
// wall clock, 1 unless set). Needs the QApplication and the user-interface services.
class XLDR_PROGRAM final {
public:
  XLDR_PROGRAM();

  XLDR_MAIN_DIALOG& Dialog() { return dialog_; }

private:
  // In the order of building; the dialog and its transfer core go first.
  ScaledClock clock_;
  QT_EVENT_LOOP loop_;
  std::unique_ptr<LINK> link_;
  LedgerioTransferDatabase database_;
  NonvolImageDatabase tables_;
  XLDR_MAIN_DIALOG dialog_;
};
