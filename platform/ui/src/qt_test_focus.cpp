#include <prolarch/platform/qt_test_focus.h>

namespace prolarch::ui {

std::vector<std::string> TabOrder(QWidget* first) {
  std::vector<std::string> names;
  QWidget* widget = first;
  do {
    if (widget->isVisibleTo(first->window()) && (widget->focusPolicy() & Qt::TabFocus) && !widget->objectName().isEmpty())
      names.push_back(widget->objectName().toStdString());
    widget = widget->nextInFocusChain();
  } while (widget && widget != first);
  return names;
}

}  // namespace prolarch::ui
