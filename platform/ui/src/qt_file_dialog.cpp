#include "qt_file_dialog.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>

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
  QObject::disconnect(nameBox_, SIGNAL(textChanged(QString)), this, SLOT(_q_autoCompleteFileName(QString)));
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
