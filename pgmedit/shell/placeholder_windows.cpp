#include "shell/placeholder_windows.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "host/edit_windows.h"
#include "host/twips.h"
#include "shell/diagnostics_entry.h"
#include "shell/window_command_rules.h"

namespace pgmedit {
namespace {

class Placeholder : public QWidget, public HostedWindow {
public:
  Placeholder(const WindowId& id, const QString& caption, const QString& text) : layout_(new QVBoxLayout(this)) {
    setObjectName(QString::fromStdString(WindowName(id)).section(QLatin1Char(' '), 0, 0));
    setWindowTitle(caption);
    auto* label = new QLabel(text);
    label->setWordWrap(true);  // long database paths stay readable
    layout_->addWidget(label);
    resize(TwipsToPixels(4800), TwipsToPixels(1800));
  }

protected:
  QVBoxLayout* layout_;
};

class PointWindowPlaceholder final : public Placeholder, public PointCommands {
public:
  explicit PointWindowPlaceholder(const WindowId& id)
      : Placeholder(id, QString::fromStdString(PointWindowCaption(id.tag)), QStringLiteral("Tag %1").arg(id.tag)) {}
  void CopyPoint() override {}
  void PastePoint() override {}
  void DeletePoint() override {}
  void ErrorView() override {}
  void EditPoint() override {}
  void FindAssociationsFwd() override {}
  void FindAssociationsRev() override {}
};

class DiagnosticsPlaceholder final : public Placeholder, public DiagnosticsViewer {
public:
  explicit DiagnosticsPlaceholder(const WindowId& id)
      : Placeholder(id, QStringLiteral("Diagnostics"), QStringLiteral("Nodes with diagnostics:")),
        nodes_(new QComboBox(this)) {
    nodes_->setObjectName(QStringLiteral("cmbDiagNodes"));
    layout_->addWidget(nodes_);
  }
  void AddDiagnosticNode(const std::string& text) override {
    nodes_->addItem(QString::fromStdString(text));
    nodes_->setCurrentIndex(-1);
  }

private:
  QComboBox* nodes_;
};

QString NodeText(const DatabaseSlot& slot, const NodeRef& node) {
  return QStringLiteral("%1, site %2 node %3").arg(QString::fromStdString(slot.path)).arg(node.Network).arg(node.Node);
}

class ComparisonPlaceholder final : public Placeholder {
public:
  ComparisonPlaceholder(const WindowId& id, Session& session, MainWindow& main)
      : Placeholder(id, QStringLiteral("Compare Nodes"),
                    QStringLiteral("A: %1\nB: %2\nWork file: %3")
                        .arg(NodeText(session.MainDb, session.Current), NodeText(session.OtherDb, session.Other),
                             QString::fromStdString(session.CompareDb.path))),
        main_(main) {}

protected:
  void closeEvent(QCloseEvent* event) override {
    main_.ShowDatabaseMenu(true);
    event->accept();
  }

private:
  MainWindow& main_;
};

class AboutPlaceholder final : public Placeholder {
public:
  AboutPlaceholder(const WindowId& id, Session& session, WindowHost& host)
      : Placeholder(id, QStringLiteral("About Prolarch"), QStringLiteral("Prolarch-KX40")) {
    auto* diagnostics = new QPushButton(QStringLiteral("Diagnostics"), this);
    diagnostics->setObjectName(QStringLiteral("DiagnosticsEntry"));
    layout_->addWidget(diagnostics);
    connect(diagnostics, &QPushButton::clicked, this, [&session, &host] { ShowDiagnostics(session, host, prolarch::ui::Current()); });
  }
};

}  // namespace

QWidget* MakePlaceholderWindow(const WindowId& id, Session& session, WindowHost& host, MainWindow& main) {
  switch (id.window) {
    case EditorWindow::Device: return new PointWindowPlaceholder(id);
    case EditorWindow::frmDiagnostics: return new DiagnosticsPlaceholder(id);
    case EditorWindow::frmComp: return new ComparisonPlaceholder(id, session, main);
    case EditorWindow::frmHelpA: return new AboutPlaceholder(id, session, host);
    case EditorWindow::frmPrint: return new Placeholder(id, QStringLiteral("Report Designer"), QString());
    case EditorWindow::frmCLoop: return new Placeholder(id, QStringLiteral("Copy Loop"), QString());
    default: return new Placeholder(id, QString::fromStdString(WindowName(id)), QString());
  }
}

}  // namespace pgmedit
