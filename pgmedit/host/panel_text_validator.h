#pragma once
#include <QLineEdit>
#include <QValidator>

namespace pgmedit {

// Makes `box` take only texts the panel shows (IsPanelText): a character outside the panel's set
// is not typed in, and a paste holding one is refused whole. Texts set from code are not checked.
void AcceptPanelTextOnly(QLineEdit& box);

}  // namespace pgmedit
