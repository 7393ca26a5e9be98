// The node and database dialog: its controls, its loading and unloading, and the node lists of
// its two databases.
#include "shell/menu.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <prolarch/platform/ui.h>

#include "host/cut_text_tips.h"
#include "host/default_button.h"
#include "host/twips.h"
#include "identity/program_identity.h"
#include "session/basic_semantics.h"

namespace {

using pgmedit::Place;

QComboBox* Combo(QWidget* parent, const char* name) {
  auto* combo = new QComboBox(parent);
  combo->setObjectName(QString::fromLatin1(name));
  combo->setEditable(true);
  return combo;
}

QLabel* Label(QWidget* parent, const char* name, const char* text = "") {
  auto* label = new QLabel(QString::fromLatin1(text), parent);
  label->setObjectName(QString::fromLatin1(name));
  return label;
}

QLineEdit* TextField(QWidget* parent, const char* name) {
  auto* field = new QLineEdit(parent);
  field->setObjectName(QString::fromLatin1(name));
  return field;
}

QPushButton* Button(QWidget* parent, const QString& name, const char* caption) {
  auto* button = new QPushButton(QString::fromLatin1(caption), parent);
  button->setObjectName(name);
  return button;
}

}  // namespace

Menu::Menu(pgmedit::Session& session, pgmedit::WindowHost& host, pgmedit::MainWindow& main,
           pgmedit::MainMenuRules& menus, pgmedit::LibraryLoader& libraries)
    : host_(host),
      main_(main),
      rules_(session, menus, libraries, prolarch::ui::Current()) {
  setObjectName(QStringLiteral("Menu"));
  setWindowTitle(QStringLiteral("Database"));
  BuildControls();
  SetTabOrder();
  Form_Load();
}

Menu::~Menu() = default;

void Menu::BuildControls() {
  // The two frames lie in one place; a mode shows one of them.
  c_.Node_Box = Place(new QGroupBox(this), 120, 60, kFrameWidth, 2280);
  c_.Node_Box->setObjectName(QStringLiteral("Node_Box"));
  QGroupBox* node = c_.Node_Box;
  c_.NodeBoxLabel = Place(Label(node, "NodeBoxLabel"), 240, 150, 3000, 285);
  Place(new QLabel(QStringLiteral("Database"), node), 240, 600, 1000, 285);
  c_.DBNameShow = Place(Button(node, QStringLiteral("DBNameShow"), ""), 1320, 540, kFrameWidth - 1536, 375);
  Place(new QLabel(QStringLiteral("Site"), node), 240, 1140, 1000, 285);
  c_.SiteCombo = Place(Combo(node, "SiteCombo"), 1320, 1080, 1500, 375);
  c_.NewSiteNumber = Place(TextField(node, "NewSiteNumber"), 1320, 1080, 1500, 375);
  Place(new QLabel(QStringLiteral("Node"), node), 3240, 1140, 700, 285);
  c_.NodeCombo = Place(Combo(node, "NodeCombo"), 3960, 1080, 1500, 375);
  c_.NewNodeNumber = Place(TextField(node, "NewNodeNumber"), 3960, 1080, 1500, 375);
  c_.NodeDescription = Place(Label(node, "NodeDescription"), 1320, 1620, kJobNameWidth, 285);

  c_.Copy_Node_Box = Place(new QGroupBox(this), 120, 60, kFrameWidth, 2280);
  c_.Copy_Node_Box->setObjectName(QStringLiteral("Copy_Node_Box"));
  QGroupBox* copy = c_.Copy_Node_Box;
  c_.LblTitle = Place(Label(copy, "LblTitle"), 240, 150, 3000, 285);
  // The two database rows, then the two node rows, whose site and node boxes carry labels of
  // their own as in the node frame.
  for (size_t i = 0; i < c_.DB_Label.size(); ++i)
    c_.DB_Label[i] = Place(Label(copy, ("DB_Label_" + std::to_string(i)).c_str()), 240,
                           540 + 420 * static_cast<int>(i), i < 2 ? 2100 : 1620, 285);
  c_.DB1NameShow = Place(Button(copy, QStringLiteral("DB1NameShow"), ""), 2400, 480, kFrameWidth - 2616, 360);
  c_.DB2NameShow = Place(Button(copy, QStringLiteral("DB2NameShow"), ""), 2400, 900, kFrameWidth - 2616, 360);
  for (const int top : {1320, 1740}) {
    Place(new QLabel(QStringLiteral("Site"), copy), 1920, top + 60, 420, 285);
    Place(new QLabel(QStringLiteral("Node"), copy), 3360, top + 60, 480, 285);
  }
  c_.cmboSourceNetwork = Place(Combo(copy, "cmboSourceNetwork"), 2400, 1320, 900, 360);
  c_.NodeSourceCombo = Place(Combo(copy, "NodeSourceCombo"), 3900, 1320, 900, 360);
  c_.NodeSourceDescription = Place(Label(copy, "NodeSourceDescription"), 4860, 1380, kJobNameWidth, 285);
  c_.cmboDestNetwork = Place(Combo(copy, "cmboDestNetwork"), 2400, 1740, 900, 360);
  c_.NodeSourceCombo2 = Place(Combo(copy, "NodeSourceCombo2"), 3900, 1740, 900, 360);
  c_.NodeSourceDescription2 = Place(Label(copy, "NodeSourceDescription2"), 4860, 1800, kJobNameWidth, 285);
  // A job name of wide letters is cut: it shows whole on hover.
  for (QLabel* jobName : {c_.NodeDescription, c_.NodeSourceDescription, c_.NodeSourceDescription2})
    pgmedit::ShowWholeTextWhereCut(*jobName);
  c_.Network2Dest = Place(TextField(copy, "Network2Dest"), 2400, 1740, 900, 360);
  c_.Node2Dest = Place(TextField(copy, "Node2Dest"), 3900, 1740, 900, 360);

  // The command of a mode stands left of its Cancel button; a mode shows one of each.
  const char* captions[] = {"Delete", "Cancel", "Edit", "Ok", "Cancel", "Create"};
  for (int i = 0; i < 6; ++i) {
    const bool cancel = i == 1 || i == 4;
    QPushButton* button =
        Place(Button(this, QStringLiteral("DoFunction_%1").arg(i), captions[i]), kWidth - (cancel ? 1296 : 2616), 2460, 1140, 390);
    c_.DoFunction[static_cast<size_t>(i)] = button;
    connect(button, &QPushButton::clicked, this, [this, i] { DoFunction_Click(i); });
  }
  // Enter runs the command of the mode shown: Edit, Ok or Create. Delete is left out: it removes the
  // node without a question, so it takes a click or Enter on the focused button, never a stray Enter.
  pgmedit::SetDefaultButtons(*this, {c_.DoFunction[2], c_.DoFunction[3], c_.DoFunction[5]},
                             {c_.SiteCombo, c_.NodeCombo, c_.cmboSourceNetwork, c_.NodeSourceCombo, c_.cmboDestNetwork,
                              c_.NodeSourceCombo2});

  // Until a command sets the dialog up, it shows neither frame nor command.
  c_.Node_Box->hide();
  c_.Copy_Node_Box->hide();
  for (QPushButton* button : c_.DoFunction) button->hide();

  connect(c_.DBNameShow, &QPushButton::clicked, this, [this] { DBNameShow_Click(); });
  connect(c_.DB1NameShow, &QPushButton::clicked, this, [this] { DB1NameShow_Click(); });
  connect(c_.DB2NameShow, &QPushButton::clicked, this, [this] { DB2NameShow_Click(); });
  connect(c_.Node2Dest, &QLineEdit::textChanged, this, [this] { Node2Dest_Change(); });
  // Choosing a node from a list shows its site and job name beside it.
  const auto follow = [this](QComboBox* nodes, QComboBox* sites, QLabel* description, bool second) {
    connect(nodes, &QComboBox::activated, this, [this, sites, description, second](int index) {
      const std::vector<pgmedit::NodeListRow>& rows = second ? data2_ : data1_;
      if (index < 0 || static_cast<size_t>(index) >= rows.size()) return;
      sites->setEditText(QString::number(rows[static_cast<size_t>(index)].network));
      description->setText(QString::fromStdString(rows[static_cast<size_t>(index)].jobName));
    });
  };
  follow(c_.NodeCombo, c_.SiteCombo, c_.NodeDescription, false);
  follow(c_.NodeSourceCombo, c_.cmboSourceNetwork, c_.NodeSourceDescription, false);
  follow(c_.NodeSourceCombo2, c_.cmboDestNetwork, c_.NodeSourceDescription2, true);
}

void Menu::SetTabOrder() {
  // The fields in reading order, then the command and Cancel; hidden controls are skipped.
  const std::vector<QWidget*> order = {
      c_.DBNameShow,      c_.SiteCombo,        c_.NewSiteNumber,    c_.NodeCombo,     c_.NewNodeNumber,
      c_.DB1NameShow,     c_.DB2NameShow,      c_.cmboSourceNetwork, c_.NodeSourceCombo, c_.cmboDestNetwork,
      c_.Network2Dest,    c_.NodeSourceCombo2, c_.Node2Dest,        c_.DoFunction[0], c_.DoFunction[2],
      c_.DoFunction[3],   c_.DoFunction[5],    c_.DoFunction[1],    c_.DoFunction[4]};
  for (size_t i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
}

void Menu::Form_Load() {
  const QSize size(pgmedit::TwipsToPixels(kWidth), pgmedit::TwipsToPixels(kHeight));
  resize(size);
  setMinimumSize(size);
}

void Menu::closeEvent(QCloseEvent* event) {
  int16_t cancel = pgmedit::basic::kFalse;
  Form_Unload(cancel);
  if (cancel != 0)
    event->ignore();
  else
    event->accept();
}

void Menu::Form_Unload(int16_t& /*cancel*/) {
  if (unloaded_) return;
  unloaded_ = true;
  const bool pairFrameOpen = PairFrameOpen();
  if (pairFrameOpen) {
    c_.DoFunction[2]->hide();
    c_.DoFunction[0]->hide();
    SetBusy(false);
  }
  rules_.Closed(pairFrameOpen, closedBy_);
  if (pairFrameOpen) ClearData2();
  closedBy_ = pgmedit::ClosedBy::User;
}

void Menu::Unload() { host_.Close(pgmedit::WindowId::Of(pgmedit::EditorWindow::Menu)); }

void Menu::CloseForMainWindow() {
  closedBy_ = pgmedit::ClosedBy::MainWindowCommand;
  Unload();
}

bool Menu::PairFrameOpen() const { return mode_ && pgmedit::HasPairFrame(*mode_); }

void Menu::FillNodeCombos(QComboBox* sites, QComboBox* nodes, QLabel* description,
                          const std::vector<pgmedit::NodeListRow>& rows) {
  sites->clear();
  nodes->clear();
  for (const pgmedit::NodeListRow& row : rows) {
    sites->addItem(QString::number(row.network));
    nodes->addItem(QString::number(row.node));
  }
  description->setText(rows.empty() ? QString() : QString::fromStdString(rows.front().jobName));
  sites->setEditText(QString());
  nodes->setEditText(QString());
}

void Menu::ReadData(pgmedit::NodeListOf list) {
  const bool first = list == pgmedit::NodeListOf::Data1;
  std::vector<pgmedit::NodeListRow>& rows = first ? data1_ : data2_;
  rows = rules_.NodeList(list);
  if (first) {
    FillNodeCombos(c_.SiteCombo, c_.NodeCombo, c_.NodeDescription, rows);
    FillNodeCombos(c_.cmboSourceNetwork, c_.NodeSourceCombo, c_.NodeSourceDescription, rows);
  } else {
    FillNodeCombos(c_.cmboDestNetwork, c_.NodeSourceCombo2, c_.NodeSourceDescription2, rows);
  }
}

void Menu::ClearData2() {
  data2_.clear();
  FillNodeCombos(c_.cmboDestNetwork, c_.NodeSourceCombo2, c_.NodeSourceDescription2, data2_);
}

void Menu::SetBusy(bool busy) {
  busy_ = busy;
  for (QPushButton* button : c_.DoFunction) button->setEnabled(!busy);
  if (busy)
    setCursor(Qt::WaitCursor);
  else
    unsetCursor();
}
