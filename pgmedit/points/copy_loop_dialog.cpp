#include "points/copy_loop_dialog.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include <prolarch/platform/ui.h>

#include "host/default_button.h"
#include "host/twips.h"
#include "points/copy_loop_rules.h"

namespace pgmedit::points {

namespace {

QRect Twips(int left, int top, int width, int height) {
  return {TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height)};
}

QComboBox* List(QWidget* parent, const char* name, QRect geometry, const std::vector<std::string>& items) {
  auto* list = new QComboBox(parent);
  list->setObjectName(QString::fromLatin1(name));
  list->setGeometry(geometry);
  for (const std::string& item : items) list->addItem(QString::fromStdString(item));
  list->setCurrentIndex(-1);
  return list;
}

}  // namespace

frmCLoop::frmCLoop(Session& session, WindowHost& host) : session_(session), host_(host) {
  setObjectName(QStringLiteral("frmCLoop"));
  setWindowTitle(QStringLiteral("Copy Loop"));
  setWindowModality(Qt::ApplicationModal);
  setFixedSize(TwipsToPixels(4044), TwipsToPixels(2268));
  const std::vector<std::string> loops = CopyLoopChoices(session_.Databases, session_.Edit);
  (new QLabel(QStringLiteral("Type of Devices:"), this))->setGeometry(Twips(264, 180, 1800, 255));
  type_ = List(this, "cmboType", Twips(264, 444, 1536, 315), kCopyLoopTypes);
  (new QLabel(QStringLiteral("Source Loop:"), this))->setGeometry(Twips(252, 900, 1536, 255));
  source_ = List(this, "cmboSourceLoop", Twips(252, 1152, 1536, 315), loops);
  (new QLabel(QStringLiteral("Target Loop:"), this))->setGeometry(Twips(2268, 900, 1536, 255));
  target_ = List(this, "cmboTargetLoop", Twips(2256, 1164, 1536, 315), loops);
  auto* ok = new QPushButton(QStringLiteral("Ok"), this);
  ok->setObjectName(QStringLiteral("cmdOk"));
  ok->setGeometry(Twips(1416, 1752, 1056, 324));
  auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
  cancel->setObjectName(QStringLiteral("cmdCancel"));
  cancel->setGeometry(Twips(2724, 1752, 1056, 324));
  connect(ok, &QPushButton::clicked, this, [this] { PerformCopy(); });
  connect(cancel, &QPushButton::clicked, this, &QWidget::close);
  SetDefaultButtons(*this, {ok}, {type_, source_, target_});
}

void frmCLoop::PerformCopy() {
  if (points::PerformCopy(session_.Databases, session_.Edit, session_.ProgramCheck, host_, prolarch::ui::Current(),
                          type_->currentText().toStdString(), source_->currentText().toStdString(),
                          target_->currentText().toStdString()))
    close();
}

}  // namespace pgmedit::points
