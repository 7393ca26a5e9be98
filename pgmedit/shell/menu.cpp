// The node and database dialog: its controls, its loading and unloading, and the node lists of
// its two databases.
#include "shell/menu.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QVBoxLayout>

#include <prolarch/dao/error.h>
#include <prolarch/platform/ui.h>

#include "session/basic_semantics.h"
#include "session/crash_recovery.h"
#include "session/database_error.h"
#include "session/database_open.h"
#include "shell/module_state.h"
#include "shell/panel.h"
#include "session/program_identity.h"
#include "host/twips.h"

namespace {

Menu* loaded = nullptr;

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

Menu* Menu::Loaded() { return loaded; }

Menu& Menu::Load() {
  if (loaded) return *loaded;
  Panel* panel = Panel::Instance();
  auto* menu = new Menu(nullptr);
  loaded = menu;
  if (panel) {
    QMdiSubWindow* frame = panel->MdiArea()->addSubWindow(menu);
    frame->setAttribute(Qt::WA_DeleteOnClose);
    frame->show();
  } else {
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->show();
  }
  return *menu;
}

void Menu::Unload() {
  if (!loaded) return;
  if (auto* frame = qobject_cast<QMdiSubWindow*>(loaded->parentWidget()))
    frame->close();
  else
    loaded->close();
}

Menu::Menu(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("Menu"));
  BuildControls();
  Form_Load();
}

Menu::~Menu() {
  if (loaded == this) loaded = nullptr;
}

void Menu::BuildControls() {
  auto* layout = new QVBoxLayout(this);

  Node_Box = new QGroupBox(this);
  Node_Box->setObjectName(QStringLiteral("Node_Box"));
  auto* node = new QGridLayout(Node_Box);
  NodeBoxLabel = Label(Node_Box, "NodeBoxLabel");
  DBNameShow = Button(Node_Box, QStringLiteral("DBNameShow"), "");
  SiteCombo = Combo(Node_Box, "SiteCombo");
  NodeCombo = Combo(Node_Box, "NodeCombo");
  NodeDescription = Label(Node_Box, "NodeDescription");
  NewSiteNumber = TextField(Node_Box, "NewSiteNumber");
  NewNodeNumber = TextField(Node_Box, "NewNodeNumber");
  node->addWidget(NodeBoxLabel, 0, 0, 1, 4);
  node->addWidget(new QLabel(QStringLiteral("Database"), Node_Box), 1, 0);
  node->addWidget(DBNameShow, 1, 1, 1, 3);
  node->addWidget(new QLabel(QStringLiteral("Site"), Node_Box), 2, 0);
  node->addWidget(SiteCombo, 2, 1);
  node->addWidget(NewSiteNumber, 2, 1);
  node->addWidget(new QLabel(QStringLiteral("Node"), Node_Box), 2, 2);
  node->addWidget(NodeCombo, 2, 3);
  node->addWidget(NewNodeNumber, 2, 3);
  node->addWidget(NodeDescription, 3, 0, 1, 4);

  Copy_Node_Box = new QGroupBox(this);
  Copy_Node_Box->setObjectName(QStringLiteral("Copy_Node_Box"));
  auto* copy = new QGridLayout(Copy_Node_Box);
  LblTitle = Label(Copy_Node_Box, "LblTitle");
  for (size_t i = 0; i < DB_Label.size(); ++i)
    DB_Label[i] = Label(Copy_Node_Box, ("DB_Label_" + std::to_string(i)).c_str());
  DB1NameShow = Button(Copy_Node_Box, QStringLiteral("DB1NameShow"), "");
  DB2NameShow = Button(Copy_Node_Box, QStringLiteral("DB2NameShow"), "");
  cmboSourceNetwork = Combo(Copy_Node_Box, "cmboSourceNetwork");
  NodeSourceCombo = Combo(Copy_Node_Box, "NodeSourceCombo");
  NodeSourceDescription = Label(Copy_Node_Box, "NodeSourceDescription");
  cmboDestNetwork = Combo(Copy_Node_Box, "cmboDestNetwork");
  NodeSourceCombo2 = Combo(Copy_Node_Box, "NodeSourceCombo2");
  NodeSourceDescription2 = Label(Copy_Node_Box, "NodeSourceDescription2");
  Node2Dest = TextField(Copy_Node_Box, "Node2Dest");
  Network2Dest = TextField(Copy_Node_Box, "Network2Dest");
  copy->addWidget(LblTitle, 0, 0, 1, 4);
  copy->addWidget(DB_Label[0], 1, 0);
  copy->addWidget(DB1NameShow, 1, 1, 1, 3);
  copy->addWidget(DB_Label[1], 2, 0);
  copy->addWidget(DB2NameShow, 2, 1, 1, 3);
  copy->addWidget(DB_Label[2], 3, 0);
  copy->addWidget(cmboSourceNetwork, 3, 1);
  copy->addWidget(NodeSourceCombo, 3, 2);
  copy->addWidget(NodeSourceDescription, 3, 3);
  copy->addWidget(DB_Label[3], 4, 0);
  copy->addWidget(cmboDestNetwork, 4, 1);
  copy->addWidget(NodeSourceCombo2, 4, 2);
  copy->addWidget(NodeSourceDescription2, 4, 3);
  copy->addWidget(Network2Dest, 4, 1);
  copy->addWidget(Node2Dest, 4, 2);

  auto* buttons = new QHBoxLayout;
  const char* captions[] = {"Delete", "Cancel", "Edit", "Ok", "Cancel", "Create"};
  for (int i = 0; i < 6; ++i) {
    DoFunction[static_cast<size_t>(i)] = Button(this, QStringLiteral("DoFunction_%1").arg(i), captions[i]);
    buttons->addWidget(DoFunction[static_cast<size_t>(i)]);
    connect(DoFunction[static_cast<size_t>(i)], &QPushButton::clicked, this, [this, i] { DoFunction_Click(i); });
  }
  layout->addWidget(Node_Box);
  layout->addWidget(Copy_Node_Box);
  layout->addLayout(buttons);

  // Until a command sets the dialog up, it shows neither frame nor command.
  Node_Box->hide();
  Copy_Node_Box->hide();
  for (QPushButton* button : DoFunction) button->hide();

  connect(DBNameShow, &QPushButton::clicked, this, [this] { DBNameShow_Click(); });
  connect(DB1NameShow, &QPushButton::clicked, this, [this] { DB1NameShow_Click(); });
  connect(DB2NameShow, &QPushButton::clicked, this, [this] { DB2NameShow_Click(); });
  connect(Node2Dest, &QLineEdit::textChanged, this, [this] { Node2Dest_Change(); });
  // Choosing a node from a list shows its site and job name beside it.
  const auto follow = [this](QComboBox* nodes, QComboBox* sites, QLabel* description, bool second) {
    connect(nodes, &QComboBox::activated, this, [this, sites, description, second](int index) {
      const std::vector<pgmedit::NodeListRow>& rows = second ? data2_ : data1_;
      if (index < 0 || static_cast<size_t>(index) >= rows.size()) return;
      sites->setEditText(QString::number(rows[static_cast<size_t>(index)].network));
      description->setText(QString::fromStdString(rows[static_cast<size_t>(index)].jobName));
    });
  };
  follow(NodeCombo, SiteCombo, NodeDescription, false);
  follow(NodeSourceCombo, cmboSourceNetwork, NodeSourceDescription, false);
  follow(NodeSourceCombo2, cmboDestNetwork, NodeSourceDescription2, true);
}

void Menu::Form_Load() { resize(pgmedit::TwipsToPixels(6576), pgmedit::TwipsToPixels(3072)); }

void Menu::closeEvent(QCloseEvent* event) {
  int16_t cancel = pgmedit::basic::kFalse;
  Form_Unload(cancel);
  if (cancel != 0) {
    event->ignore();
    return;
  }
  event->accept();
  if (loaded == this) loaded = nullptr;
}

void Menu::Form_Unload(int16_t& /*cancel*/) {
  if (unloaded_) return;
  unloaded_ = true;
  Panel* panel = Panel::Instance();
  pgmedit::Session& state = pgmedit::Module();
  if (!Copy_Node_Box->isHidden()) {
    DoFunction[2]->hide();
    DoFunction[0]->hide();
    CloseOtherDb();
    state.CompareDb.Close();
    SetBusy(false);
    if (panel) panel->MenuItem("Menu_Main_Node")->setVisible(true);
  }
  if (closedByCommand_ == 0) {
    if (panel && panel->windowTitle() != QString::fromLatin1(pgmedit::kPanelCaption)) {
      panel->MenuItem("Menu_Main_Node")->setVisible(true);
      panel->ShowMainNodeToolButtons();
    }
  } else {
    closedByCommand_ = 0;
  }
  if (panel) panel->setProperty(pgmedit::kHelpContextProperty, pgmedit::kPanelHelpContext);
}

std::string Menu::ChooseDatabase(const char* title, bool clearFirst) {
  if (clearFirst) fileName_.clear();
  fileName_ = prolarch::ui::Current().ChooseFile({.kind = prolarch::ui::FileDialogKind::Open,
                                                  .title = title,
                                                  .filter = "QX7391 Files|*.mdb",
                                                  .filterIndex = 1,
                                                  .fileName = fileName_});
  return fileName_;
}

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

void Menu::ReadData1() {
  pgmedit::Session& state = pgmedit::Module();
  data1_.clear();
  if (state.MainDb.IsOpen()) {
    try {
      data1_ = pgmedit::ReadNodeList(*state.MainDb.db);
    } catch (const prolarch::dao::DaoError& error) {
      pgmedit::ShowDatabaseError("Data1: ", error);
    }
  }
  FillNodeCombos(SiteCombo, NodeCombo, NodeDescription, data1_);
  FillNodeCombos(cmboSourceNetwork, NodeSourceCombo, NodeSourceDescription, data1_);
}

void Menu::ReadData2() {
  pgmedit::Session& state = pgmedit::Module();
  data2_.clear();
  if (state.OtherDb.IsOpen()) {
    try {
      data2_ = pgmedit::ReadNodeList(*state.OtherDb.db);
    } catch (const prolarch::dao::DaoError& error) {
      pgmedit::ShowDatabaseError("Data2: ", error);
    }
  }
  FillNodeCombos(cmboDestNetwork, NodeSourceCombo2, NodeSourceDescription2, data2_);
}

void Menu::ClearData2() {
  data2_.clear();
  FillNodeCombos(cmboDestNetwork, NodeSourceCombo2, NodeSourceDescription2, data2_);
}

void Menu::TakeMainDb(prolarch::dao::Database db, const std::string& path) {
  pgmedit::Session& state = pgmedit::Module();
  state.MainDb.Take(std::move(db), path);
}

void Menu::FallBackToNoDatabase() {
  pgmedit::Session& state = pgmedit::Module();
  state.MainDb.Close();
  state.MainDb.path.clear();
  data1_.clear();
  if (Panel* panel = Panel::Instance()) panel->NoDatabaseMenu();
}

void Menu::CloseOtherDb() {
  pgmedit::Session& state = pgmedit::Module();
  state.OtherDb.Close();
  state.OtherDb.path.clear();
  ClearData2();
}

void Menu::SetBusy(bool busy) {
  if (busy)
    setCursor(Qt::WaitCursor);
  else
    unsetCursor();
}

int16_t Menu::FixDB(prolarch::dao::Database& db, const prolarch::dao::Value& backupNetwork,
                    const prolarch::dao::Value& backupNode) {
  return pgmedit::FixDB(db, backupNetwork, backupNode);
}
