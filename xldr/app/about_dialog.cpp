#include "about_dialog.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "texts.h"

namespace {
// The release the settings store names this program by (its install key ends in it).
constexpr const char* kVersion = "3.0";
}  // namespace

ABOUT_DIALOG::ABOUT_DIALOG(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("About"));
  setWindowTitle(QStringLiteral("About"));
  auto* layout = new QHBoxLayout(this);
  auto* picture = new QLabel(this);
  picture->setPixmap(style()->standardIcon(QStyle::SP_DriveNetIcon).pixmap(48, 48));
  layout->addWidget(picture, 0, Qt::AlignTop);
  auto* column = new QVBoxLayout;
  auto* title = new QLabel(QString::fromStdString(texts::Text(texts::kTitle)), this);
  title->setObjectName(QStringLiteral("Title"));
  QFont bold = title->font();
  bold.setBold(true);
  title->setFont(bold);
  column->addWidget(title);
  auto* version = new QLabel(QStringLiteral("Upload/download program, version %1").arg(QLatin1String(kVersion)), this);
  version->setObjectName(QStringLiteral("Version"));
  column->addWidget(version);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
  buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("OK"));
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  column->addWidget(buttons);
  layout->addLayout(column);
}
