#include "panel_fixture.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>

#include <prolarch/platform/qt_test_app.h>
#include <prolarch/platform/registry.h>

#include "shell/device_window_refresh.h"
#include "shell/ribbon_button.h"
#include "sysdata/sys_data.h"

void PanelTest::SetUp() {
  prolarch::ui::TestApplication();
  ASSERT_TRUE(folder_.isValid());
  const QString store = folder_.filePath(QStringLiteral("registry.ini"));
  QFile::remove(store);
  qputenv("PROLARCH_REGISTRY", store.toLocal8Bit());
  session_ = pgmedit::Session{};
  scope_ = std::make_unique<prolarch::ui::ScopedServices>(script_);
}

void PanelTest::TearDown() {
  panel_.reset();
  session_ = pgmedit::Session{};
  scope_.reset();
}

std::string PanelTest::Install(const char* key, int programBytes) {
  const QString install = folder_.filePath(QStringLiteral("release%1").arg(++installs_));
  QDir().mkpath(install);
  if (programBytes >= 0) {
    QFile program(install + QStringLiteral("/xldr"));
    EXPECT_TRUE(program.open(QIODevice::WriteOnly));
    program.write(QByteArray(programBytes, 'x'));
  }
  const std::string path = install.toStdString();
  EXPECT_EQ(prolarch::registry::SettingsStore::Default().WriteText(key, "InstallPath", path.c_str(),
                                                                   static_cast<uint32_t>(path.size() + 1)),
            prolarch::registry::kSuccess);
  return path;
}

Panel& PanelTest::Start() {
  panel_ = std::make_unique<Panel>(session_);
  // The windows of the shell, registered as main.cpp registers them.
  pgmedit::QtWindowHost& host = panel_->Host();
  host.Register(pgmedit::EditorWindow::Menu,
                [this, &host](const pgmedit::WindowId&) { return new Menu(session_, host, *panel_, panel_->Menus(), libraries_); });
  host.Register(pgmedit::EditorWindow::SysData, [this, &host](const pgmedit::WindowId&) {
    return pgmedit::MakeSysData(session_, host, *panel_, script_, [this, &host] { pgmedit::RefreshDeviceWindows(session_.Edit, host); });
  });
  panel_->MDIForm_Load();
  return *panel_;
}

std::vector<std::string> PanelTest::ShownMenus() const {
  std::vector<std::string> names;
  for (const QAction* action : panel_->menuBar()->actions())
    if (action->isVisible()) names.push_back(action->objectName().toStdString());
  return names;
}

std::vector<std::string> PanelTest::ShownDatabaseItems() const {
  std::vector<std::string> names;
  const auto* database = panel_->findChild<QMenu*>(QStringLiteral("Menu_Main_Node"));
  for (const QAction* action : database->actions())
    if (action->isVisible()) names.push_back(action->objectName().toStdString());
  return names;
}

std::vector<int> PanelTest::EnabledButtons() const {
  std::vector<int> indexes;
  for (int index = 0; index < Panel::kToolbarButtons; ++index)
    if (panel_->ribTools(index)->isEnabled()) indexes.push_back(index);
  return indexes;
}

Menu* PanelTest::Dialog() { return panel_->Host().FindAs<Menu>(pgmedit::WindowId::Of(pgmedit::EditorWindow::Menu)); }

Menu& PanelTest::OpenDialog() {
  return dynamic_cast<Menu&>(*panel_->Host().Open(pgmedit::WindowId::Of(pgmedit::EditorWindow::Menu)));
}

void PanelTest::CloseDialog() { panel_->Host().Close(pgmedit::WindowId::Of(pgmedit::EditorWindow::Menu)); }

void PanelTest::Trigger(Command item) { panel_->MenuItem(item).trigger(); }

bool PanelTest::Shown(Command item) const { return panel_->MenuItem(item).isVisible(); }

namespace {

class StandIn final : public QWidget, public pgmedit::HostedWindow {};

}  // namespace

QWidget* PanelTest::OpenStandIn(const pgmedit::WindowId& id) {
  panel_->Host().Register(id.window, [](const pgmedit::WindowId&) { return new StandIn; });
  panel_->Host().Open(id);
  return panel_->Host().Widget(id)->parentWidget();
}

bool PanelTest::Enabled(Command item) const { return panel_->MenuItem(item).isEnabled(); }
