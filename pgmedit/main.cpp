// The editor's start procedure: one running copy per user, then the main window.
#include <QApplication>

#include <prolarch/platform/qt_ui.h>
#include <prolarch/platform/single_instance.h>

#include "shell/panel.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // A second start ends at once and silently; the running copy is not brought forward.
  prolarch::ui::SingleInstance instance(QStringLiteral("pgmedit"));
  if (!instance.IsFirst()) return 0;

  prolarch::ui::QtUi ui;
  prolarch::ui::ScopedServices services(ui);
  Panel panel;
  panel.MDIForm_Load();
  return QApplication::exec();
}
