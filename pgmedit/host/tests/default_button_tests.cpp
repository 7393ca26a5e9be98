#include <string>

#include <gtest/gtest.h>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include <prolarch/platform/qt_test_app.h>

#include "host/default_button.h"

namespace {

// A dialog of two modes, each with its own command, and a Cancel shown in both.
struct TwoModeDialog {
  TwoModeDialog() {
    list.setEditable(true);
    list.addItems({QStringLiteral("1"), QStringLiteral("2")});
    for (QPushButton* button : {&create, &remove, &cancel}) {
      QObject::connect(button, &QPushButton::clicked, [this, button] { pressed += button->text().toStdString(); });
    }
    pgmedit::SetDefaultButtons(dialog, {&create, &remove}, {&list});
    remove.hide();
    dialog.show();
  }
  void Press(QWidget& at, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QKeyEvent event(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(&at, &event);
  }

  QWidget dialog;
  QLineEdit field{&dialog};
  QComboBox list{&dialog};
  QPushButton create{QStringLiteral("Create"), &dialog};
  QPushButton remove{QStringLiteral("Delete"), &dialog};
  QPushButton cancel{QStringLiteral("Cancel"), &dialog};
  std::string pressed;
};

TEST(DefaultButtons, EnterPressesTheCommandOfTheModeShownOrTheButtonWithTheFocus) {
  prolarch::ui::TestApplication();
  struct Case {
    const char* what;
    void (*arrange)(TwoModeDialog&);
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* pressed;
  };
  const Case cases[] = {
      {"Enter in a field", [](TwoModeDialog&) {}, Qt::Key_Return, Qt::NoModifier, "Create"},
      {"Enter in an editable list", [](TwoModeDialog& d) { d.list.setFocus(); }, Qt::Key_Return, Qt::NoModifier,
       "Create"},
      {"Enter of the keypad", [](TwoModeDialog&) {}, Qt::Key_Enter, Qt::KeypadModifier, "Create"},
      {"the other mode", [](TwoModeDialog& d) { d.create.hide(); d.remove.show(); }, Qt::Key_Return, Qt::NoModifier,
       "Delete"},
      {"Enter on Cancel", [](TwoModeDialog& d) { d.cancel.setFocus(); }, Qt::Key_Return, Qt::NoModifier, "Cancel"},
      {"a command turned off", [](TwoModeDialog& d) { d.create.setEnabled(false); }, Qt::Key_Return, Qt::NoModifier,
       ""},
      {"Ctrl+Enter", [](TwoModeDialog&) {}, Qt::Key_Return, Qt::ControlModifier, ""},
      {"another key", [](TwoModeDialog&) {}, Qt::Key_Escape, Qt::NoModifier, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TwoModeDialog d;
    d.field.setFocus();
    c.arrange(d);
    d.Press(*d.dialog.focusWidget(), c.key, c.modifiers);
    EXPECT_EQ(d.pressed, c.pressed);
  }
}

}  // namespace
