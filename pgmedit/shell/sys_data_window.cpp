#include "shell/sys_data_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include "host/edit_windows.h"
#include "host/window_host.h"
#include "host/twips.h"

namespace pgmedit {
namespace {

class SysDataPlaceholder final : public QWidget, public HostedWindow, public ZoneBoundaryHolder {
public:
  SysDataPlaceholder(const Session& session, QAction* viewItem) : viewItem_(viewItem) {
    setObjectName(QStringLiteral("SysData"));
    setWindowTitle(QStringLiteral("System Data"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(
        new QLabel(QStringLiteral("Site %1, node %2").arg(session.Current.Network).arg(session.Current.Node)));
    resize(TwipsToPixels(4800), TwipsToPixels(1200));
    if (viewItem_) viewItem_->setEnabled(false);
  }

  bool FocusExtEquip() override { return false; }

protected:
  void closeEvent(QCloseEvent* event) override {
    if (viewItem_) viewItem_->setEnabled(true);
    event->accept();
  }

private:
  QPointer<QAction> viewItem_;
};

}  // namespace

QWidget* MakeSysDataPlaceholder(const Session& session, QAction* viewItem) {
  return new SysDataPlaceholder(session, viewItem);
}

}  // namespace pgmedit
