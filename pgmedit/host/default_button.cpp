#include "host/default_button.h"

#include <vector>

#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QPushButton>

namespace pgmedit {

namespace {

// Sees the Enter keys that the dialog's controls left unused, and those of its editable lists,
// which keep Enter for themselves while their list is closed, and presses the button they mean.
class DefaultButtonFilter final : public QObject {
public:
  DefaultButtonFilter(QWidget& dialog, std::initializer_list<QPushButton*> commands)
      : QObject(&dialog), dialog_(dialog), commands_(commands) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    if (const auto* list = qobject_cast<QComboBox*>(watched); list && list->view()->isVisible()) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) || modifiers != Qt::NoModifier) return false;
    QPushButton* target = Pressable(qobject_cast<QPushButton*>(dialog_.focusWidget()));
    for (auto command = commands_.begin(); !target && command != commands_.end(); ++command)
      target = Pressable(*command);
    if (!target) return false;
    target->click();
    return true;
  }

private:
  QPushButton* Pressable(QPushButton* button) const {
    return button && button->isVisibleTo(&dialog_) && button->isEnabled() ? button : nullptr;
  }

  QWidget& dialog_;
  const std::vector<QPushButton*> commands_;
};

}  // namespace

void SetDefaultButtons(QWidget& dialog, std::initializer_list<QPushButton*> commands,
                       std::initializer_list<QComboBox*> lists) {
  for (QPushButton* command : commands) command->setDefault(true);
  auto* filter = new DefaultButtonFilter(dialog, commands);
  dialog.installEventFilter(filter);
  for (QComboBox* list : lists) list->installEventFilter(filter);
}

}  // namespace pgmedit
