#include "qt_file_dialog.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>

#include <prolarch/platform/debug_window.h>
#include <prolarch/platform/ui.h>

namespace prolarch::ui {

TypedNameFileDialog::TypedNameFileDialog(QWidget* parent, const QString& caption) : QFileDialog(parent, caption) {
  // Drawn by Qt, never by the desktop: its name box is the one line of text it has.
  setOption(QFileDialog::DontUseNativeDialog);
  const QList<QLineEdit*> boxes = findChildren<QLineEdit*>();
  if (boxes.size() != 1) return;
  nameBox_ = boxes.front();
  // The list follows the name as it is typed, selecting what each part names; while the dialog is
  // not yet the active window, each selection of a file also writes that file's name over what is
  // being typed. The name typed is what counts (accept), so the list is left as the user leaves it.
  // The list is made to follow by a private slot of Qt's dialog, named here as Qt names it: a Qt
  // without it keeps the list following, which the debug line says.
  if (!QObject::disconnect(nameBox_, SIGNAL(textChanged(QString)), this, SLOT(_q_autoCompleteFileName(QString))))
    DEBUG_WINDOW::AddToWindow(
        "File dialog: Qt's private slot _q_autoCompleteFileName(QString) was not found; the list may write a "
        "file's name over the name typed.");
  QObject::connect(nameBox_, &QLineEdit::textChanged, this, [this] { EnableAcceptForQuotedName(); });
}

QString TypedNameFileDialog::Chosen() const {
  if (!typed_.isEmpty()) return typed_;
  return selectedFiles().value(0);
}

QString TypedNameFileDialog::TypedPath(const QString& typed) const {
  QString name = typed;
  if (name == QStringLiteral("~") || name.startsWith(QStringLiteral("~/"))) name = QDir::homePath() + name.mid(1);
  QString path = QDir::cleanPath(directory().absoluteFilePath(name));
  const QFileInfo info(path);
  if (!defaultSuffix().isEmpty() && !info.isDir() && !info.fileName().contains(QLatin1Char('.')))
    path += QLatin1Char('.') + defaultSuffix();
  return path;
}

QPushButton* TypedNameFileDialog::AcceptButton() const {
  auto* buttons = findChild<QDialogButtonBox*>();
  if (!buttons) return nullptr;
  return buttons->button(acceptMode() == QFileDialog::AcceptOpen ? QDialogButtonBox::Open : QDialogButtonBox::Save);
}

// Qt reads a name in double quotes as several names, none of which it finds, and disables the
// button whenever it looks at the name again; here the name is one name, and the button follows
// the rule of any name typed: enabled for a new file, or for one that exists.
void TypedNameFileDialog::EnableAcceptForQuotedName() {
  QPushButton* button = AcceptButton();
  if (!button || !nameBox_) return;
  button->installEventFilter(this);  // once per button: installing again only moves it to the front
  const QString typed = nameBox_->text();
  if (!typed.contains(QLatin1Char('"'))) return;
  const bool enable = fileMode() != QFileDialog::ExistingFile || QFileInfo::exists(TypedPath(typed));
  if (button->isEnabled() != enable) button->setEnabled(enable);
}

bool TypedNameFileDialog::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::EnabledChange && watched == AcceptButton()) EnableAcceptForQuotedName();
  return QFileDialog::eventFilter(watched, event);
}

void TypedNameFileDialog::accept() {
  const QString typed = nameBox_ ? nameBox_->text() : QString();
  if (typed.isEmpty()) {
    typed_.clear();
    QFileDialog::accept();  // a file picked in the list
    return;
  }
  const QString path = TypedPath(typed);
  const QFileInfo info(path);
  const std::string title = windowTitle().toStdString();
  if (info.isDir()) {
    setDirectory(path);
    nameBox_->clear();
    return;
  }
  if (fileMode() == QFileDialog::ExistingFile && !info.exists()) {
    Current().Message({.title = title,
                       .text = path.toStdString() + "\nFile not found.\nPlease verify the correct file name was given.",
                       .icon = Icon::Exclamation});
    return;
  }
  if (acceptMode() == QFileDialog::AcceptSave && info.exists() && !testOption(QFileDialog::DontConfirmOverwrite) &&
      Current().Message({.title = title,
                         .text = path.toStdString() + " already exists.\nDo you want to replace it?",
                         .buttons = Buttons::YesNo,
                         .icon = Icon::Exclamation}) != Answer::Yes)
    return;
  typed_ = path;
  QDialog::accept();
}

}  // namespace prolarch::ui
