#include "shell/sys_data_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QVBoxLayout>

#include "shell/module_state.h"
#include "shell/panel.h"

namespace pgmedit {
namespace {

class SysDataWindow final : public QWidget {
public:
  explicit SysDataWindow(QAction* viewItem) : viewItem_(viewItem) {
    setObjectName(QStringLiteral("SysData"));
    setWindowTitle(QStringLiteral("System Data"));
    const ModuleState& state = Module();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Site %1, node %2").arg(state.CurrentNetwork).arg(state.CurrentNode)));
    viewItem_->setEnabled(false);
  }

protected:
  void closeEvent(QCloseEvent* event) override {
    if (viewItem_) viewItem_->setEnabled(true);
    event->accept();
  }

private:
  QPointer<QAction> viewItem_;
};

}  // namespace

void ShowSysDataWindow() {
  Panel* panel = Panel::Instance();
  if (!panel) return;
  QMdiSubWindow* frame = panel->MdiArea()->addSubWindow(new SysDataWindow(panel->MenuItem("Menu_System")));
  frame->setAttribute(Qt::WA_DeleteOnClose);
  frame->show();
}

}  // namespace pgmedit
