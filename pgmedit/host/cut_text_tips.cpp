#include "host/cut_text_tips.h"

#include <functional>
#include <optional>

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QLabel>
#include <QStyle>
#include <QTextDocument>
#include <QToolTip>

namespace pgmedit {
namespace {

// A text as the control shows it at a point: the part of the control in view where it shows, and
// where it is drawn; it is cut where it is drawn beyond that part.
struct ShownText {
  QString text;
  QRect shownIn;
  QRect drawnIn;

  bool Cut() const { return drawnIn.left() < shownIn.left() || drawnIn.right() > shownIn.right(); }
};

class CutTextTip final : public QObject {
public:
  using Find = std::function<std::optional<ShownText>(QPoint)>;

  CutTextTip(QWidget& widget, Find find) : QObject(&widget), widget_(widget), find_(std::move(find)) {
    widget.installEventFilter(this);
  }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != &widget_ || event->type() != QEvent::ToolTip) return false;
    const auto* help = static_cast<QHelpEvent*>(event);
    const std::optional<ShownText> shown = find_(help->pos());
    if (shown && !shown->text.isEmpty() && shown->Cut()) {
      QToolTip::showText(help->globalPos(), PlainToolTip(shown->text), &widget_, shown->shownIn);
    } else {
      QToolTip::hideText();
    }
    return true;
  }

private:
  QWidget& widget_;
  Find find_;
};

}  // namespace

QString PlainToolTip(const QString& text) {
  return Qt::mightBeRichText(text) ? Qt::convertFromPlainText(text, Qt::WhiteSpaceNoWrap) : text;
}

void ShowWholeTextWhereCut(QLabel& label) {
  new CutTextTip(label, [&label](QPoint) {
    const QRect shownIn = label.contentsRect();
    const int width = label.fontMetrics().horizontalAdvance(label.text());
    return std::optional<ShownText>(ShownText{label.text(), shownIn, QRect(shownIn.topLeft(), QSize(width, 1))});
  });
}

void ShowWholeTextWhereCut(QAbstractItemView& view) {
  new CutTextTip(*view.viewport(), [&view](QPoint pos) -> std::optional<ShownText> {
    const QModelIndex index = view.indexAt(pos);
    if (!index.isValid()) return std::nullopt;
    const QString text = index.data(Qt::DisplayRole).toString();
    const QRect cell = view.visualRect(index);
    // A cell's text starts this far in from its left edge.
    const int margin = view.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &view) + 1;
    const QRect drawnIn(cell.left() + margin, cell.top(), view.fontMetrics().horizontalAdvance(text), 1);
    return ShownText{text, cell.intersected(view.viewport()->rect()), drawnIn};
  });
}

}  // namespace pgmedit
