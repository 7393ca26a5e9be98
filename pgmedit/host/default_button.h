#pragma once
#include <initializer_list>

class QPushButton;
class QWidget;

namespace pgmedit {

// Makes `buttons` the default buttons of `dialog`, a window that is not a QDialog (the editor's
// dialogs live inside the main window): Enter anywhere in it presses the shown and enabled one of
// them, as in the platform's own dialogs. When a push button of the dialog has the focus, Enter
// presses that button instead, so Enter on Cancel cancels. An open drop-down list keeps its Enter.
// A dialog whose modes show different commands passes each mode's command. Call it once the
// dialog's lists are made.
void SetDefaultButtons(QWidget& dialog, std::initializer_list<QPushButton*> buttons);

}  // namespace pgmedit
