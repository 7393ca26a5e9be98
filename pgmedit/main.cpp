// The editor's start procedure: one running copy per user, then the main window, with a factory
// for each window that the host opens.
#include <QApplication>

#include <prolarch/platform/qt_ui.h>
#include <prolarch/platform/single_instance.h>

#include "assoc/frm_assoc.h"
#include "checks/checks_window.h"
#include "diagnostics/frm_diagnostics.h"
#include "diagnostics/frm_help_a.h"
#include "engine/library_loader.h"
#include "points/copy_loop_dialog.h"
#include "points/device.h"
#include "reports/windows/frm_comp.h"
#include "reports/windows/frm_print.h"
#include "session/session.h"
#include "session/template_file.h"
#include "shell/device_window_refresh.h"
#include "shell/diagnostics_entry.h"
#include "shell/menu.h"
#include "shell/panel.h"
#include "sysdata/sys_data.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // A second start ends at once without a window (a line on stderr says why); the running copy is
  // not brought forward.
  prolarch::ui::SingleInstance instance(QStringLiteral("pgmedit"));
  if (!instance.IsFirst()) {
    instance.SayAnotherCopyRuns();
    return 0;
  }

  prolarch::ui::QtUi ui(pgmedit::kProgramTitle);
  prolarch::ui::ScopedServices services(ui);
  pgmedit::Session session;
  // The windows that call the panel model or utility library take it from here.
  pgmedit::LibraryLoader libraries(ui);
  Panel panel(session);
  pgmedit::QtWindowHost& host = panel.Host();

  using pgmedit::EditorWindow;
  using pgmedit::WindowId;
  host.Register(EditorWindow::Menu, [&](const WindowId&) { return new Menu(session, host, panel, panel.Menus(), libraries); });
  // The system-data window refreshes the point windows after a change of the loops.
  host.Register(EditorWindow::SysData, [&](const WindowId&) {
    return pgmedit::MakeSysData(session, host, panel, prolarch::ui::Current(), [&] { pgmedit::RefreshDeviceWindows(session.Edit, host); });
  });
  host.Register(EditorWindow::Checks,
                [&](const WindowId&) { return new Checks(session, host, panel, libraries, prolarch::ui::Current()); });
  host.Register(EditorWindow::frmAssoc, [&](const WindowId&) { return new frmAssoc(session); });
  host.Register(EditorWindow::Device,
                [&](const WindowId& id) {
                  return new pgmedit::points::Device(session, host, panel, libraries, prolarch::ui::Current(), id.tag);
                });
  host.Register(EditorWindow::frmPrint, [&](const WindowId&) {
    return new pgmedit::reports::frmPrint(session, host, panel, libraries, prolarch::ui::Current());
  });
  host.Register(EditorWindow::frmComp,
                [&](const WindowId&) {
                  return new pgmedit::reports::frmComp(host, session.Databases.MainDb.Queries(), prolarch::ui::Current());
                });
  host.Register(
      EditorWindow::frmDiagnostics, [&](const WindowId&) { return new frmDiagnostics(session, ui); },
      pgmedit::QtWindowHost::Placement::OnTop);
  host.Register(
      EditorWindow::frmHelpA,
      [&](const WindowId&) {
        using namespace pgmedit::diagnostics;
        return new frmHelpA(ReadAboutTexts(EditorVersion(), pgmedit::TemplatePath(session.Options)),
                            [&] { pgmedit::ShowDiagnostics(session.Databases, host, prolarch::ui::Current()); });
      },
      pgmedit::QtWindowHost::Placement::OnTop);
  host.Register(
      EditorWindow::frmCLoop, [&](const WindowId&) { return new pgmedit::points::frmCLoop(session, host); },
      pgmedit::QtWindowHost::Placement::OnTop);

  panel.MDIForm_Load();
  return QApplication::exec();
}
