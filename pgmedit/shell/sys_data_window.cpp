#include "shell/sys_data_window.h"

#include <QLabel>
#include <QVBoxLayout>

#include "host/edit_windows.h"
#include "host/window_host.h"
#include "host/twips.h"

namespace pgmedit {
namespace {

class SysDataPlaceholder final : public QWidget, public HostedWindow, public ZoneBoundaryHolder {
public:
  explicit SysDataPlaceholder(const Session& session) {
    setObjectName(QStringLiteral("SysData"));
    setWindowTitle(QStringLiteral("System Data"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(
        new QLabel(QStringLiteral("Site %1, node %2").arg(session.Current.Network).arg(session.Current.Node)));
    resize(TwipsToPixels(4800), TwipsToPixels(1200));
  }

  bool FocusExtEquip() override { return false; }
};

}  // namespace

QWidget* MakeSysDataPlaceholder(const Session& session) {
  return new SysDataPlaceholder(session);
}

}  // namespace pgmedit
