#pragma once
#include <QString>

class QAbstractItemView;
class QLabel;

// The whole text of a control that shows it cut, as a tooltip on hover: a label narrower than its
// text, or a cell of an item view narrower than its text or reaching beyond the view's edge. Where
// the text shows whole, no tooltip shows. The control's own tooltips give way to these.
namespace pgmedit {

void ShowWholeTextWhereCut(QLabel& label);
void ShowWholeTextWhereCut(QAbstractItemView& view);

// `text` as a tooltip shows it: as it is, even where it looks like markup.
QString PlainToolTip(const QString& text);

}  // namespace pgmedit
