#pragma once
#include <QDialog>

// The program's name, its version and its picture.
class ABOUT_DIALOG final : public QDialog {
public:
  explicit ABOUT_DIALOG(QWidget* parent = nullptr);
};
