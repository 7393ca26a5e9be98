#pragma once
#include <QApplication>

namespace prolarch::ui {

// The QApplication of a test program: made at the first call, on the offscreen platform unless
// the environment names another, and destroyed when the test program ends.
QApplication& TestApplication();

}  // namespace prolarch::ui
