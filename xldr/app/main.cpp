// xldr: one running copy per user; a second start brings the first window forward and ends.
#include <QApplication>

#include <prolarch/platform/qt_ui.h>
#include <prolarch/platform/single_instance.h>

#include "texts.h"
#include "xldr_program.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QString title = QString::fromStdString(texts::Text(texts::kTitle));
  prolarch::ui::SingleInstance instance(title);
  if (!instance.IsFirst()) {
    instance.SayAnotherCopyRuns();
    return 0;
  }

  prolarch::ui::QtUi ui;
  prolarch::ui::ScopedServices services(ui);
  XLDR_PROGRAM program;
  XLDR_MAIN_DIALOG& dialog = program.Dialog();
  instance.OnAnotherStart([&dialog] {
    dialog.showNormal();
    dialog.raise();
    dialog.activateWindow();
  });
  // Exit closes the dialog as accepted; the program still ends normally.
  dialog.exec();
  return 0;
}
