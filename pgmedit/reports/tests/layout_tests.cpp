#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <prolarch/platform/qt_test_app.h>

#include "reports/layout.h"

namespace reports = pgmedit::reports;

namespace {

reports::Definition GroupedLabels() {
  reports::Definition d;
  d.title = "Labels";
  d.source = "Points";
  d.group = "Loop";
  d.columns = {{"Label", "Label", 60, reports::ColumnFormat::Text}};
  d.groupCount = "Points: ";
  return d;
}

reports::ReportData Rows(int firstGroup, const std::string& longLabel = {}) {
  reports::ReportData data;
  data.fields = {"Loop", "Label"};
  for (int i = 1; i <= firstGroup; ++i) data.rows.push_back({1, "one " + std::to_string(i)});
  if (!longLabel.empty()) data.rows.push_back({1, longLabel});
  for (int i = 1; i <= 5; ++i) data.rows.push_back({2, "two " + std::to_string(i)});
  return data;
}

// The body's texts of a page: below the column headings' rule, above the footer's.
std::vector<reports::PlacedText> Body(const reports::LaidOutPage& page) {
  std::vector<reports::PlacedText> body;
  for (const reports::PlacedText& text : page.texts)
    if (text.box.top() > page.rules[0].y1() && text.box.bottom() <= page.rules[1].y1() + 0.01) body.push_back(text);
  return body;
}

}  // namespace

TEST(Layout, WhereverAGroupEndsItsNextHeaderStandsWithItsFirstRowAndNoRowCrossesTheFoot) {
  prolarch::ui::TestApplication();
  // First groups of 40 to 80 rows put the second group's header at every place of the first page.
  for (int first = 40; first <= 80; ++first) {
    const reports::ReportDocument document = reports::LayOut(GroupedLabels(), Rows(first), {});
    size_t rows = 0;
    for (size_t n = 0; n < document.Pages().size(); ++n) {
      const reports::LaidOutPage& page = document.Pages()[n];
      const std::vector<reports::PlacedText> body = Body(page);
      for (size_t i = 0; i < body.size(); ++i) {
        if (body[i].text.startsWith("Loop: ")) {
          ASSERT_LT(i + 1, body.size()) << first << ": a group header ends page " << n + 1;
          EXPECT_EQ(body[i + 1].style, reports::TextStyle::Body) << first;
        }
        if (body[i].style == reports::TextStyle::Body) ++rows;
      }
      // Everything on the page lies on the page.
      for (const reports::PlacedText& text : page.texts) EXPECT_LE(text.box.bottom(), 842.0) << first;
    }
    EXPECT_EQ(rows, static_cast<size_t>(first + 5)) << first;
  }
}

TEST(Layout, ALongCellWrapsWithinItsRowAndAnEndlessOneIsCutWithAnEllipsis) {
  prolarch::ui::TestApplication();
  std::string words;
  for (int i = 1; i <= 40; ++i) words += "word" + std::to_string(i) + " ";
  words.pop_back();
  reports::ReportDocument document = reports::LayOut(GroupedLabels(), Rows(3, words), {});
  std::vector<reports::PlacedText> body = Body(document.Pages()[0]);
  QStringList lines;
  double lastBottom = 0;
  for (const reports::PlacedText& text : body) {
    if (text.text.startsWith(QStringLiteral("word"))) {
      lines << text.text;
      EXPECT_GE(text.box.top(), lastBottom - 0.01);
      lastBottom = text.box.bottom();
    }
    if (text.text == QStringLiteral("two 1")) {
      EXPECT_GE(text.box.top(), lastBottom - 0.01) << "the next row starts below";
    }
  }
  EXPECT_GT(lines.size(), 2);
  EXPECT_EQ(lines.join(QLatin1Char(' ')).toStdString(), words);

  const std::string endless(20000, 'x');
  document = reports::LayOut(GroupedLabels(), Rows(3, endless), {});
  int xLines = 0;
  QString last;
  for (const reports::LaidOutPage& page : document.Pages())
    for (const reports::PlacedText& text : Body(page))
      if (text.text.startsWith(QLatin1Char('x'))) {
        ++xLines;
        last = text.text;
      }
  EXPECT_GT(xLines, 5);
  EXPECT_TRUE(last.endsWith(QChar(0x2026))) << last.toStdString();
}
