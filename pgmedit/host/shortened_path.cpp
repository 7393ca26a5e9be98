#include "host/shortened_path.h"

#include <QFontMetrics>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>

#include "host/cut_text_tips.h"

namespace pgmedit {
namespace {

// The width a button's text has inside its frame and margins, as its style draws it.
int TextRoom(const QPushButton& button) {
  QStyleOptionButton option;
  option.initFrom(&button);
  if (button.isFlat()) option.features |= QStyleOptionButton::Flat;
  if (button.autoDefault()) option.features |= QStyleOptionButton::AutoDefaultButton;
  if (button.isDefault()) option.features |= QStyleOptionButton::DefaultButton;
  // A text this wide is past any least width the style gives a button.
  constexpr int kProbe = 1000;
  const QSize around =
      button.style()->sizeFromContents(QStyle::CT_PushButton, &option, QSize(kProbe, button.fontMetrics().height()), &button);
  return button.width() - (around.width() - kProbe);
}

}  // namespace

QString ShortenedPath(const QString& path, const QFontMetrics& metrics, int width) {
  if (metrics.horizontalAdvance(path) <= width) return path;
  const qsizetype nameStart = path.lastIndexOf(QLatin1Char('/')) + 1;
  const QString name = path.mid(nameStart);
  const QString folder = metrics.elidedText(path.left(nameStart), Qt::ElideMiddle, width - metrics.horizontalAdvance(name));
  if (!folder.isEmpty() && metrics.horizontalAdvance(folder + name) <= width) return folder + name;
  // The end of a name is what most often tells two files apart (a word, a date, a revision).
  return metrics.elidedText(name, Qt::ElideLeft, width);
}

void ShowPath(QPushButton& button, const QString& path) {
  QString shown = ShortenedPath(path, button.fontMetrics(), TextRoom(button));
  // An ampersand of the path is shown, never taken for a shortcut key.
  button.setText(shown.replace(QLatin1Char('&'), QStringLiteral("&&")));
  button.setToolTip(path.isEmpty() ? QString() : PlainToolTip(path));
}

}  // namespace pgmedit
