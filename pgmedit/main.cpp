// The editor's start procedure: one running copy per user, then the main window, with a factory
// for each window that the host opens.
#include <QApplication>

#include <prolarch/platform/qt_ui.h>
#include <prolarch/platform/single_instance.h>

#include "shell/module_state.h"
#include "shell/panel.h"
#include "shell/sys_data_window.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // A second start ends at once and silently; the running copy is not brought forward.
  prolarch::ui::SingleInstance instance(QStringLiteral("pgmedit"));
  if (!instance.IsFirst()) return 0;

  prolarch::ui::QtUi ui;
  prolarch::ui::ScopedServices services(ui);
  pgmedit::Session& session = pgmedit::Module();
  Panel panel;
  pgmedit::QtWindowHost& host = panel.Host();
  using pgmedit::EditorWindow;
  host.Register(EditorWindow::SysData, [&session, &panel](const pgmedit::WindowId&) {
    return pgmedit::MakeSysDataPlaceholder(session, panel.MenuItem("Menu_System"));
  });
  panel.MDIForm_Load();
  return QApplication::exec();
}
