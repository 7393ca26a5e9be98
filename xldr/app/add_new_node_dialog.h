#pragma once
#include <string>
#include <vector>

#include <QDialog>

class QLineEdit;

// Asks for the number of a node to add to the Select Node list. A number it accepts is put into
// the list it was given; the database learns of it only from a later upload.
class ADD_NEW_NODE_DIALOG final : public QDialog {
public:
  ADD_NEW_NODE_DIALOG(std::vector<std::string>& listItems, QWidget* parent = nullptr);

  void accept() override;

private:
  std::vector<std::string>& listItems_;
  QLineEdit* number_;
};
