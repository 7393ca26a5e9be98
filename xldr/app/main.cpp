// xldr: one running copy per user; a second start brings the first window forward and ends.
#include <QApplication>

#include <prolarch/platform/qt_ui.h>
#include <prolarch/platform/single_instance.h>
#include <prolarch/xldr/node_database.h>

#include "main_dialog.h"
#include "qt_event_loop.h"
#include "scaled_clock.h"
#include "texts.h"
#include "time_scale.h"
#include "xldr_transfers.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QString title = QString::fromStdString(texts::Text(texts::kTitle));
  prolarch::ui::SingleInstance instance(title);
  if (!instance.IsFirst()) return 0;

  prolarch::ui::QtUi ui;
  prolarch::ui::ScopedServices services(ui);
  SCALED_CLOCK clock(TimeScale());
  QT_EVENT_LOOP loop(clock);
  const std::unique_ptr<LINK> link = MakeProcessLink(&clock, loop);
  LedgerioTransferDatabase database;
  NonvolImageDatabase tables;
  XLDR_MAIN_DIALOG dialog(*link, [&](TransferManagerOwner& owner, TransferLog& log, const SLOT_DISPLAY& display,
                                    QWidget& window) {
    return std::make_unique<XLDR_TRANSFERS>(loop, *link, database, tables, owner, log, display, window);
  });
  instance.OnAnotherStart([&dialog] {
    dialog.showNormal();
    dialog.raise();
    dialog.activateWindow();
  });
  return dialog.exec();
}
