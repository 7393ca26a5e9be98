#pragma once
#include <initializer_list>

class QComboBox;
class QPushButton;
class QWidget;

namespace pgmedit {

// Makes `commands` the default buttons of `dialog`, a window that is not a QDialog (the editor's
// dialogs live inside the main window): Enter anywhere in it presses the shown and enabled one of
// them, as in the platform's own dialogs. When a push button of the dialog has the focus, Enter
// presses that button instead, so Enter on Cancel cancels. `lists` are the dialog's drop-down lists,
// which keep Enter for themselves; an open list keeps it still. A dialog whose modes show different
// commands passes each mode's command.
void SetDefaultButtons(QWidget& dialog, std::initializer_list<QPushButton*> commands,
                       std::initializer_list<QComboBox*> lists);

}  // namespace pgmedit
