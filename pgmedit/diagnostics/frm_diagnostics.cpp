#include "diagnostics/frm_diagnostics.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTreeWidget>

#include "host/twips.h"

using pgmedit::diagnostics::Counters;
using pgmedit::diagnostics::DiagnosticList;
using pgmedit::diagnostics::DiagnosticLists;
using pgmedit::diagnostics::kCounters;
using pgmedit::diagnostics::ListDefinition;
using pgmedit::diagnostics::NodeHandler;

namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

// The counters stand in three columns of caption and value, ten rows a column, 240 twips apart.
constexpr int kCounterTop = 600;
constexpr int kCounterRow = 240;
constexpr int kCountersPerColumn = 10;
constexpr int kColumnWidth = 4800;
constexpr int kCaptionWidth = 2640;
constexpr int kValueWidth = 2100;
constexpr int kTabsTop = kCounterTop + kCountersPerColumn * kCounterRow + 120;

QLabel* Caption(QWidget* parent, const QString& text, int index, const QRect& place) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QStringLiteral("lblDiag_%1").arg(index));
  label->setGeometry(place);
  return label;
}

QComboBox* NodeCombo(QWidget* parent, const char* name, const QRect& place) {
  auto* combo = new QComboBox(parent);
  combo->setObjectName(QLatin1String(name));
  combo->setEditable(true);
  // The typed text is the choice: nothing is completed or added to the list.
  combo->setCompleter(nullptr);
  combo->setInsertPolicy(QComboBox::NoInsert);
  combo->setGeometry(place);
  return combo;
}

QTreeWidget* List(const ListDefinition& definition) {
  auto* list = new QTreeWidget;
  list->setObjectName(Q(definition.control));
  list->setRootIsDecorated(false);
  list->setUniformRowHeights(true);
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  QStringList headers;
  for (const auto& column : definition.columns) headers << Q(column.header);
  list->setHeaderLabels(headers);
  list->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
  list->header()->setStretchLastSection(false);
  return list;
}

}  // namespace

frmDiagnostics::frmDiagnostics(pgmedit::Session& session, prolarch::ui::Services& ui)
    : rules_(session.Databases, ui, *this),
      cmbDiagNodes(NodeCombo(this, "cmbDiagNodes", pgmedit::TwipsRect(1080, 120, 1440, 315))),
      cmbDiagNetworkNum(NodeCombo(this, "cmbDiagNetworkNum", pgmedit::TwipsRect(4020, 120, 1440, 315))),
      tabDiagnostic(new QTabWidget(this)) {
  setObjectName(QStringLiteral("frmDiagnostics"));
  setWindowTitle(QStringLiteral("Diagnostics"));
  setFixedSize(pgmedit::TwipsToPixels(kWidth), pgmedit::TwipsToPixels(kHeight));
  // The small type of the editor's forms, so that the nine tabs stand side by side.
  QFont small = font();
  small.setPointSize(8);
  setFont(small);

  Caption(this, QStringLiteral("Node ID:"), kCounters, pgmedit::TwipsRect(120, 150, 900, 255));
  Caption(this, QStringLiteral("Network ID:"), kCounters + 1, pgmedit::TwipsRect(2880, 150, 1080, 255));
  cmbDiagNetworkNum->setEditText(QStringLiteral("0"));
  for (int index = 0; index < kCounters; ++index) {
    const int left = 120 + index / kCountersPerColumn * kColumnWidth;
    const int top = kCounterTop + index % kCountersPerColumn * kCounterRow;
    Caption(this, Q(Counters()[index].caption), index, pgmedit::TwipsRect(left, top, kCaptionWidth, kCounterRow));
    lblDiagNumbers[index] = new QLabel(this);
    lblDiagNumbers[index]->setObjectName(QStringLiteral("lblDiagNumbers_%1").arg(index));
    lblDiagNumbers[index]->setGeometry(pgmedit::TwipsRect(left + kCaptionWidth, top, kValueWidth, kCounterRow));
  }

  tabDiagnostic->setObjectName(QStringLiteral("tabDiagnostic"));
  tabDiagnostic->setGeometry(pgmedit::TwipsRect(120, kTabsTop, kWidth - 240, kHeight - kTabsTop - 120));
  for (const ListDefinition& definition : DiagnosticLists()) {
    QTreeWidget* list = List(definition);
    lists_[static_cast<size_t>(definition.list)] = list;
    tabDiagnostic->addTab(list, Q(definition.tab));
  }
  setTabOrder(cmbDiagNodes, cmbDiagNetworkNum);
  setTabOrder(cmbDiagNetworkNum, tabDiagnostic);

  // A pick from the list and each edit the user makes load the node; the items added and the
  // text cleared from code load nothing. The combo's own reading of a finished edit as a pick
  // goes: it would load the typed node again as soon as a message takes the focus.
  QObject::disconnect(cmbDiagNodes->lineEdit(), &QLineEdit::editingFinished, cmbDiagNodes, nullptr);
  connect(cmbDiagNodes, &QComboBox::activated, this,
          [this](int index) { rules_.NodeChosen(NodeHandler::Click, cmbDiagNodes->itemText(index).toStdString()); });
  connect(cmbDiagNodes->lineEdit(), &QLineEdit::textEdited, this,
          [this](const QString& text) { rules_.NodeChosen(NodeHandler::Change, text.toStdString()); });
}

void frmDiagnostics::AddDiagnosticNode(const std::string& text) {
  cmbDiagNodes->addItem(Q(text));
  cmbDiagNodes->setCurrentIndex(-1);
}

void frmDiagnostics::ShowCounter(int index, const std::string& text) { lblDiagNumbers[index]->setText(Q(text)); }

void frmDiagnostics::ClearList(DiagnosticList list) { lists_[static_cast<size_t>(list)]->clear(); }

void frmDiagnostics::AddListLine(DiagnosticList list, const std::string& line) {
  auto* item = new QTreeWidgetItem(Q(line).split(QLatin1Char('\t')));
  lists_[static_cast<size_t>(list)]->addTopLevelItem(item);
}
