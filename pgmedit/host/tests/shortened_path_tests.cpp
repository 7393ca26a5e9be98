#include <gtest/gtest.h>
#include <QApplication>
#include <QFontMetrics>
#include <QPushButton>

#include <prolarch/platform/qt_test_app.h>

#include "host/shortened_path.h"

namespace {

const QString kFolder = QStringLiteral("/home/tech/site_programming/north_campus_building_a/");
const QString kName = QStringLiteral("annunciator_points_before_the_change.mdb");

TEST(ShortenedPath, KeepsTheFileNameWholeAndShortensTheFolderInItsMiddle) {
  prolarch::ui::TestApplication();
  const QFontMetrics metrics(QApplication::font());
  const auto advance = [&](const QString& text) { return metrics.horizontalAdvance(text); };
  const QString path = kFolder + kName;
  const QString ellipsis(QChar(0x2026));
  const struct {
    const char* what;
    QString path;
    int width;
    QString start, end;  // what the shown text begins and ends with
  } cases[] = {
      {"a path that fits", path, advance(path), path, path},
      {"a long folder", path, advance(QStringLiteral("/home/te") + ellipsis + QStringLiteral("ng_a/") + kName),
       QStringLiteral("/home/"), QStringLiteral("/") + kName},
      {"room for the name alone", path, advance(kName), kName, kName},
      {"a name wider than the room", path, advance(kName) / 2, ellipsis, QStringLiteral("change.mdb")},
      {"no folder", kName, advance(kName) / 2, ellipsis, QStringLiteral("change.mdb")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const QString shown = pgmedit::ShortenedPath(c.path, metrics, c.width);
    EXPECT_LE(advance(shown), c.width) << shown.toStdString();
    EXPECT_TRUE(shown.startsWith(c.start)) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith(c.end)) << shown.toStdString();
    // Shortened only where it does not fit, and then the cut is shown.
    const bool fits = advance(c.path) <= c.width;
    EXPECT_EQ(shown == c.path, fits) << shown.toStdString();
    EXPECT_EQ(shown.contains(ellipsis), !fits && shown != kName) << shown.toStdString();
  }
}

TEST(ShortenedPath, AButtonNamesTheFileWithinItsWidthAndTheWholePathOnHover) {
  prolarch::ui::TestApplication();
  QPushButton button;
  button.resize(240, 24);
  // An ampersand is no shortcut key, and a name that looks like markup is shown as it is.
  const QString path = kFolder + QStringLiteral("before & <b>after.mdb");
  pgmedit::ShowPath(button, path);
  EXPECT_TRUE(button.text().endsWith(QStringLiteral("/before && <b>after.mdb"))) << button.text().toStdString();
  EXPECT_LE(button.sizeHint().width(), button.width()) << button.text().toStdString();
  EXPECT_TRUE(button.toolTip().contains(QStringLiteral("&lt;b&gt;after.mdb"))) << button.toolTip().toStdString();

  pgmedit::ShowPath(button, QStringLiteral("/data/north.mdb"));
  EXPECT_EQ(button.text(), QStringLiteral("/data/north.mdb"));
  EXPECT_EQ(button.toolTip(), QStringLiteral("/data/north.mdb"));
  pgmedit::ShowPath(button, QString());
  EXPECT_EQ(button.text(), QString());
  EXPECT_EQ(button.toolTip(), QString());
}

}  // namespace
