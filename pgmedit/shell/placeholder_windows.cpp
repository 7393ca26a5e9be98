#include "shell/placeholder_windows.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "host/comparison_viewer.h"
#include "host/edit_windows.h"
#include "host/twips.h"
#include "shell/diagnostics_entry.h"
#include "shell/window_command_rules.h"

namespace pgmedit {
namespace {

class Placeholder : public QWidget, public HostedWindow {
public:
  Placeholder(const WindowId& id, const QString& caption, const QString& text)
      : layout_(new QVBoxLayout(this)), label_(new QLabel(text)) {
    setObjectName(QString::fromStdString(WindowName(id)).section(QLatin1Char(' '), 0, 0));
    setWindowTitle(caption);
    label_->setWordWrap(true);  // long database paths stay readable
    layout_->addWidget(label_);
    resize(TwipsToPixels(4800), TwipsToPixels(1800));
  }

protected:
  void SetText(const QString& text) { label_->setText(text); }

  QVBoxLayout* layout_;

private:
  QLabel* label_;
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

QString NodeText(const ComparedNode& side) {
  return QStringLiteral("%1, site %2 node %3")
      .arg(QString::fromStdString(side.path))
      .arg(side.node.Network)
      .arg(side.node.Node);
}

class ComparisonPlaceholder final : public Placeholder, public ComparisonViewer {
public:
  explicit ComparisonPlaceholder(const WindowId& id) : Placeholder(id, QStringLiteral("Compare Nodes"), QString()) {}
  void Show(Comparison comparison) override {
    SetText(QStringLiteral("A: %1\nB: %2\nWork file: %3")
                .arg(NodeText(comparison.a), NodeText(comparison.b), QString::fromStdString(comparison.workFile)));
  }
};

class AboutPlaceholder final : public Placeholder {
public:
  AboutPlaceholder(const WindowId& id, Session& session, WindowHost& host)
      : Placeholder(id, QStringLiteral("About Prolarch"), QStringLiteral("Prolarch-KX40")) {
    auto* diagnostics = new QPushButton(QStringLiteral("Diagnostics"), this);
    diagnostics->setObjectName(QStringLiteral("DiagnosticsEntry"));
    layout_->addWidget(diagnostics);
    connect(diagnostics, &QPushButton::clicked, this, [&session, &host] { ShowDiagnostics(session.Databases, host, prolarch::ui::Current()); });
  }
};

}  // namespace

QWidget* MakePlaceholderWindow(const WindowId& id, Session& session, WindowHost& host) {
  switch (id.window) {
    case EditorWindow::Device: return new PointWindowPlaceholder(id);
    case EditorWindow::frmDiagnostics: return new DiagnosticsPlaceholder(id);
    case EditorWindow::frmComp: return new ComparisonPlaceholder(id);
    case EditorWindow::frmHelpA: return new AboutPlaceholder(id, session, host);
    case EditorWindow::frmPrint: return new Placeholder(id, QStringLiteral("Report Designer"), QString());
    case EditorWindow::frmCLoop: return new Placeholder(id, QStringLiteral("Copy Loop"), QString());
    default: return new Placeholder(id, QString::fromStdString(WindowName(id)), QString());
  }
}

}  // namespace pgmedit
