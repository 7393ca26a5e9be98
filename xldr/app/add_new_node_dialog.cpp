#include "add_new_node_dialog.h"

#include <algorithm>

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>

#include "node_numbers.h"
#include "texts.h"

ADD_NEW_NODE_DIALOG::ADD_NEW_NODE_DIALOG(std::vector<std::string>& listItems, QWidget* parent)
    : QDialog(parent), listItems_(listItems) {
  setObjectName(QStringLiteral("AddNewNode"));
  setWindowTitle(QStringLiteral("Add New Node"));
  auto* layout = new QGridLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("Node Number"), this), 0, 0);
  number_ = new QLineEdit(this);
  number_->setObjectName(QStringLiteral("NodeNumber"));
  number_->setMaxLength(99);
  number_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), number_));
  layout->addWidget(number_, 0, 1);
  auto* range = new QLabel(QString::fromStdString(texts::Format(texts::kNodeRange, node_numbers::kLowest,
                                                                node_numbers::kHighest)), this);
  range->setObjectName(QStringLiteral("NodeRange"));
  layout->addWidget(range, 0, 2);
  // The panel model is asked for but read by nothing: the upload learns it from the panel.
  layout->addWidget(new QLabel(QStringLiteral("Node Type"), this), 1, 0);
  auto* qx7391 = new QRadioButton(QStringLiteral("QX7391"), this);
  qx7391->setObjectName(QStringLiteral("QX7391"));
  qx7391->setChecked(true);
  auto* qz1190 = new QRadioButton(QStringLiteral("QZ1190"), this);
  qz1190->setObjectName(QStringLiteral("QZ1190"));
  layout->addWidget(qx7391, 1, 1);
  layout->addWidget(qz1190, 1, 2);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("OK"));
  buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("Cancel"));
  connect(buttons, &QDialogButtonBox::accepted, this, &ADD_NEW_NODE_DIALOG::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons, 2, 0, 1, 3);
  number_->setFocus();
}

void ADD_NEW_NODE_DIALOG::accept() {
  const std::optional<uint8_t> node = node_numbers::ParseNodeNumber(number_->text().toStdString());
  if (!node) {
    texts::ErrorBox(texts::Text(texts::kInvalidNodeNumber));
    number_->clear();
    number_->setFocus();
    return;
  }
  const std::string item = std::to_string(*node);
  if (std::find(listItems_.begin(), listItems_.end(), item) != listItems_.end()) {
    texts::ErrorBox(texts::Format(texts::kNodeExists, *node));
    return;
  }
  node_numbers::InsertItem(listItems_, item);
  QDialog::accept();
}
