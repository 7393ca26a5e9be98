#pragma once
#include <string>
#include <vector>

#include <QWidget>

namespace prolarch::ui {

// The focus chain from the first control as Tab moves through it, named: the controls shown in
// first's window that take the focus by Tab and have an object name.
std::vector<std::string> TabOrder(QWidget* first);

}  // namespace prolarch::ui
