#include "select_node_dialog.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <prolarch/ledgerio/node_tables.h>

#include "add_new_node_dialog.h"
#include "node_numbers.h"
#include "texts.h"

namespace {

QPushButton* NamedButton(const char* caption, const char* name, QWidget* parent) {
  auto* button = new QPushButton(QString::fromLatin1(caption), parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setAutoDefault(false);
  return button;
}

}  // namespace

SELECT_NODE_DIALOG::SELECT_NODE_DIALOG(bool forUpload, std::string databasePath, QWidget* parent)
    : QDialog(parent), databasePath_(std::move(databasePath)) {
  setObjectName(QStringLiteral("SelectNode"));
  setWindowTitle(forUpload ? QStringLiteral("Select Node For Upload")
                           : QString::fromStdString(texts::Text(texts::kSelectNodeForDownload)));
  auto* layout = new QHBoxLayout(this);
  list_ = new QListWidget(this);
  list_->setObjectName(QStringLiteral("NodeList"));
  connect(list_, &QListWidget::itemDoubleClicked, this, &SELECT_NODE_DIALOG::accept);
  // The list marks an item current by itself (the first, when it gets the focus), and shows it
  // highlighted: the highlighted item is the one chosen.
  connect(list_, &QListWidget::currentItemChanged, this, [](QListWidgetItem* current) {
    if (current != nullptr) current->setSelected(true);
  });
  layout->addWidget(list_);
  auto* column = new QVBoxLayout;
  QPushButton* ok = NamedButton("OK", "OK", this);
  ok->setDefault(true);
  QPushButton* cancel = NamedButton("Cancel", "Cancel", this);
  create_ = NamedButton("Create Node", "CreateNode", this);
  create_->setEnabled(forUpload);
  QPushButton* remove = NamedButton("Remove Node", "RemoveNode", this);
  connect(ok, &QPushButton::clicked, this, &SELECT_NODE_DIALOG::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(create_, &QPushButton::clicked, this, &SELECT_NODE_DIALOG::CreateNode);
  connect(remove, &QPushButton::clicked, this, &SELECT_NODE_DIALOG::RemoveNode);
  for (QPushButton* button : {ok, cancel, create_, remove}) column->addWidget(button);
  column->addStretch();
  layout->addLayout(column);
}

bool SELECT_NODE_DIALOG::FillList() {
  uint16_t count = 0;
  uint8_t nodes[LEDGERIO_NODE_LIST_CAPACITY] = {};
  if (GetQx7391NodesInXldrDatabase(count, nodes, databasePath_.c_str()) != LEDGERIO_MGR_SUCCESS) {
    texts::ErrorBox(texts::Text(texts::kDatabaseError));
    return false;
  }
  items_ = node_numbers::ListItems(nodes, count);
  ShowItems();
  return true;
}

int SELECT_NODE_DIALOG::exec() {
  if (!FillList()) return QDialog::Rejected;
  return QDialog::exec();
}

void SELECT_NODE_DIALOG::ShowItems() {
  list_->clear();
  for (const std::string& item : items_) list_->addItem(QString::fromStdString(item));
}

uint8_t SELECT_NODE_DIALOG::SelectedNode() {
  const QListWidgetItem* item = list_->currentItem();
  if (item == nullptr || !item->isSelected()) {
    texts::ErrorBox(texts::Text(texts::kNoNodeSelected));
    return 0;
  }
  return node_numbers::ParseNodeNumber(item->text().toStdString()).value_or(0);
}

void SELECT_NODE_DIALOG::CreateNode() {
  ADD_NEW_NODE_DIALOG dialog(items_, this);
  if (dialog.exec() == QDialog::Accepted) ShowItems();
}

void SELECT_NODE_DIALOG::RemoveNode() {
  const uint8_t node = SelectedNode();
  if (node == 0) return;
  if (texts::Box(texts::Format(texts::kConfirmRemoveNode, node), prolarch::ui::Buttons::YesNo,
                 prolarch::ui::Icon::Exclamation) != prolarch::ui::Answer::Yes)
    return;
  if (RemoveXldrDbEntries(node, databasePath_.c_str()) != LEDGERIO_MGR_SUCCESS) {
    texts::ErrorBox(texts::Text(texts::kDatabaseError));
    return;
  }
  std::erase(items_, std::to_string(node));
  ShowItems();
}

void SELECT_NODE_DIALOG::accept() {
  const uint8_t node = SelectedNode();
  if (node == 0) return;
  chosen_ = node;
  QDialog::accept();
}
