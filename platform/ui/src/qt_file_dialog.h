#pragma once
#include <QFileDialog>
#include <QString>

class QLineEdit;
class QPushButton;

namespace prolarch::ui {

// Qt's own file dialog, in which a name typed into the name box is the one file chosen: a full
// path, or a name in the folder shown, whatever characters it holds (Qt would read names in double
// quotes as several) and whatever the list beside it has selected (while the name is typed the list
// selects each folder it passes through, and keeps it selected when the dialog is not yet active:
// Enter would then open that folder and empty the name box). A name without an extension takes the
// default suffix; a folder typed is opened. The Open (or Save) button is enabled for a name typed
// with double quotes as for any other name.
class TypedNameFileDialog final : public QFileDialog {
public:
  TypedNameFileDialog(QWidget* parent, const QString& caption);
  // The file chosen: the one typed, else the one picked in the list; empty when none.
  QString Chosen() const;

protected:
  void accept() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  QString TypedPath(const QString& typed) const;
  QPushButton* AcceptButton() const;
  void EnableAcceptForQuotedName();

  QLineEdit* nameBox_ = nullptr;
  QString typed_;
};

}  // namespace prolarch::ui
