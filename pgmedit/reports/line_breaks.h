#pragma once
#include <functional>

#include <QString>
#include <QStringList>

namespace pgmedit::reports {

// Breaks a text into lines that `measure` finds no wider than `width`, at every line break of
// the text and at blanks where it can. A word too wide for a line breaks where it reads best:
// before "(", after ")" or between two point addresses that touch ("L1M50L7D53" after "L1M50"),
// and only inside a word, or inside an address, when none of these fits. An address such as
// L7D53 therefore never reads as L7D5 and 3. Control characters such as tabs print as blanks.
QStringList BreakLines(const QString& text, double width, const std::function<double(const QString&)>& measure);

}  // namespace pgmedit::reports
