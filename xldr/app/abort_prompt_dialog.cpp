#include "abort_prompt_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

ABORT_PROMPT_DIALOG::ABORT_PROMPT_DIALOG(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("AbortPrompt"));
  setModal(false);
  auto* layout = new QVBoxLayout(this);
  text_ = new QLabel(this);
  text_->setObjectName(QStringLiteral("Message"));
  layout->addWidget(text_);
  auto* buttons = new QHBoxLayout;
  auto* yes = new QPushButton(QStringLiteral("&Yes"), this);
  yes->setObjectName(QStringLiteral("Yes"));
  auto* no = new QPushButton(QStringLiteral("&No"), this);
  no->setObjectName(QStringLiteral("No"));
  no->setDefault(true);
  buttons->addStretch();
  buttons->addWidget(yes);
  buttons->addWidget(no);
  layout->addLayout(buttons);
  connect(yes, &QPushButton::clicked, this, [this] { Answered(TransferManager::kAnswerYes); });
  connect(no, &QPushButton::clicked, this, [this] { Answered(TransferManager::kAnswerNo); });
}

void ABORT_PROMPT_DIALOG::Show(const std::string& title, const std::string& message) {
  setWindowTitle(QString::fromStdString(title));
  text_->setText(QString::fromStdString(message));
  show();
  raise();
  activateWindow();
}

void ABORT_PROMPT_DIALOG::Close() { hide(); }

void ABORT_PROMPT_DIALOG::reject() { Answered(TransferManager::kAnswerNo); }

void ABORT_PROMPT_DIALOG::Answered(int32_t answer) {
  hide();
  if (answer_) answer_(answer);
}
