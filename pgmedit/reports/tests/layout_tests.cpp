#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <prolarch/platform/qt_test_app.h>

#include "reports/layout.h"
#include "reports/line_breaks.h"
#include "reports/value_text.h"

namespace reports = pgmedit::reports;

namespace {

reports::Definition GroupedLabels() {
  reports::Definition d;
  d.title = "Labels";
  d.source = "Points";
  d.group = "Loop";
  d.columns = {{"Label", "Label", 60, {}}};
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

// Rows "one n" belong to loop 1, "two n" to loop 2.
QString GroupOfRow(const QString& row) { return row.startsWith(QStringLiteral("one")) ? "1" : "2"; }

}  // namespace

TEST(Layout, WhereverAGroupEndsItsNextHeaderStandsWithItsFirstRowAndNoRowCrossesTheFoot) {
  prolarch::ui::TestApplication();
  // First groups of 40 to 80 rows put the second group's header at every place of the first page,
  // and break the first group on every row near the page's foot.
  for (int first = 40; first <= 80; ++first) {
    const reports::ReportDocument document = reports::LayOut(GroupedLabels(), Rows(first), {});
    size_t rows = 0;
    QString lastRow;
    for (size_t n = 0; n < document.Pages().size(); ++n) {
      const reports::LaidOutPage& page = document.Pages()[n];
      const std::vector<reports::PlacedText> body = Body(page);
      // Every page starts with a group's heading: the group's own, or, where the group goes on from
      // the page before, its heading again, so its rows and its count never stand without it.
      ASSERT_GE(body.size(), 2u) << first;
      const QString group = GroupOfRow(body[1].text);
      const bool goesOn = !lastRow.isEmpty() && GroupOfRow(lastRow) == group;
      EXPECT_EQ(body[0].text.toStdString(), "Loop: " + group.toStdString() + (goesOn ? " (continued)" : ""))
          << first << ", page " << n + 1;
      for (size_t i = 0; i < body.size(); ++i) {
        if (body[i].text.startsWith("Loop: ")) {
          ASSERT_LT(i + 1, body.size()) << first << ": a group header ends page " << n + 1;
          EXPECT_EQ(body[i + 1].style, reports::TextStyle::Body) << first;
        }
        if (body[i].style == reports::TextStyle::Body) {
          ++rows;
          lastRow = body[i].text;
        }
      }
      // Everything on the page lies on the page.
      for (const reports::PlacedText& text : page.texts) EXPECT_LE(text.box.bottom(), 842.0) << first;
    }
    EXPECT_EQ(rows, static_cast<size_t>(first + 5)) << first;
  }
}

// A record report's section that a page break cuts goes on under its heading again; the next
// section starts under its own.
TEST(Layout, ASectionThatGoesOnOverAPageBreakHasItsHeadingAgain) {
  prolarch::ui::TestApplication();
  reports::Definition d;
  d.title = "System Data";
  d.source = "System Data";
  d.sections = {{"Parameters", {}}, {"Time Delays", {{"Cut Out", {{"Value", {}}}}}}};
  for (int i = 1; i <= 140; ++i) d.sections[0].settings.push_back({"Setting " + std::to_string(i), {{"Value", {}}}});
  reports::ReportData data;
  data.fields = {"Value"};
  data.rows = {{7}};
  const reports::ReportDocument document = reports::LayOut(d, data, {});
  ASSERT_EQ(document.Pages().size(), 2u);
  std::vector<std::string> headings;
  int settings = 0;
  for (const reports::LaidOutPage& page : document.Pages()) {
    const std::vector<reports::PlacedText> body = Body(page);
    ASSERT_GE(body.size(), 2u);
    EXPECT_EQ(body[0].style, reports::TextStyle::Heading);
    for (const reports::PlacedText& text : body) {
      if (text.style == reports::TextStyle::Heading) headings.push_back(text.text.toStdString());
      if (text.text.startsWith(QStringLiteral("Setting "))) ++settings;
    }
  }
  EXPECT_EQ(headings, (std::vector<std::string>{"Parameters", "Parameters (continued)", "Time Delays"}));
  EXPECT_EQ(settings, 140);
}

// "58" and "No" side by side read as two cells: a number stands clear of a left-aligned cell after
// it, yet in line with its heading; a number too wide for that room stays whole.
TEST(Layout, ANumberStandsClearOfTheTextBesideItAndInLineWithItsHeading) {
  prolarch::ui::TestApplication();
  using Kind = reports::ValueFormat::Kind;
  reports::Definition d;
  d.title = "Detector Comparison";
  d.source = "Compare Devices";
  d.columns = {{"Detector", "Device ID", 18, {Kind::Number, 1, {}}},
               {"Node", "Side", 12, {}},
               {"A-Pt", "Annunciator Point Map", 12, {Kind::Number, 1, {}}},
               {"Differs", "CompareDiff", 14, {Kind::YesNo, 1, {}}}};
  reports::ReportData data;
  data.fields = {"Device ID", "Side", "Annunciator Point Map", "CompareDiff"};
  data.rows = {{40, "A", 58, 0}, {46, "B", 32767, -1}};
  const reports::LaidOutPage page = reports::LayOut(d, data, {}).Pages().at(0);
  const auto placed = [&](const char* text) -> const reports::PlacedText& {
    const auto found = std::find_if(page.texts.begin(), page.texts.end(),
                                    [&](const reports::PlacedText& t) { return t.text == QString::fromLatin1(text); });
    EXPECT_NE(found, page.texts.end()) << text;
    return found != page.texts.end() ? *found : page.texts.front();
  };
  EXPECT_GE(placed("No").box.left() - placed("58").box.right(), 8.0);
  EXPECT_DOUBLE_EQ(placed("58").box.right(), placed("A-Pt").box.right());
  // A heading that leaves little room keeps its word whole, and its numbers in line.
  EXPECT_DOUBLE_EQ(placed("40").box.right(), placed("Detector").box.right());
  EXPECT_GE(placed("Yes").box.left() - placed("32767").box.right(), 4.0);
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

// Lines measured in characters: a line of `width` holds that many.
TEST(Layout, ALineBreaksAtBlanksThenBetweenReferencesAndInsideAWordOnlyWhenNothingElseFits) {
  const auto measure = [](const QString& text) { return static_cast<double>(text.size()); };
  struct Case {
    const char* text;
    double width;
    std::vector<const char*> lines;
  };
  const std::vector<Case> cases = {
      // An equation too wide for its column: never "L7D5" and "3".
      {"AND(NOT(L1M50)L7D53 OR(Z218)Z134)", 18, {"AND(NOT(L1M50)", "L7D53", "OR(Z218)Z134)"}},
      {"AND(NOT(L1M50)L7D53 OR(Z218)Z134)", 12, {"AND(NOT", "(L1M50)L7D53", "OR(Z218)", "Z134)"}},
      {"L1M50L7D53N5L1D12", 11, {"L1M50L7D53", "N5L1D12"}},
      {"Z1Z2Z3", 4, {"Z1Z2", "Z3"}},
      {"(Z1 Z2 Z3)", 6, {"(Z1 Z2", "Z3)"}},
      // A tab prints as a blank: the label stays whole.
      {"\tLOBBY", 10, {"LOBBY"}},
      {"EAST\tLOBBY", 10, {"EAST LOBBY"}},
      // Nothing else fits: inside the word.
      {"ABCDEFGHIJ", 4, {"ABCD", "EFGH", "IJ"}},
      {"L12D34", 3, {"L12", "D34"}},
      {"two\nlines", 20, {"two", "lines"}},
      {"", 5, {""}},
  };
  for (const Case& c : cases) {
    QStringList expected;
    for (const char* line : c.lines) expected << QString::fromLatin1(line);
    EXPECT_EQ(reports::BreakLines(QString::fromLatin1(c.text), c.width, measure), expected) << c.text;
  }
}

TEST(Layout, AValuePrintsInItsFormat) {
  using Kind = reports::ValueFormat::Kind;
  namespace dao = prolarch::dao;
  reports::Definition d;
  d.texts = {{"Battery", {{"2", "Nicad"}, {"*", "Lead Acid"}}},
             {"Standby", {{"0", "4 hours"}, {"3", "60 hours"}}},
             {"NoBlink", {{"0", "Yes"}, {"", "Yes"}, {"*", "No"}}}};
  struct Case {
    dao::Value value;
    reports::ValueFormat format;
    std::string text;
  };
  const std::vector<Case> cases = {
      {dao::Value(), {}, ""},
      {"LOBBY", {}, "LOBBY"},
      {12, {Kind::Number, 1, {}}, "12"},
      {-1, {Kind::YesNo, 1, {}}, "Yes"},
      {0, {Kind::YesNo, 1, {}}, "No"},
      {dao::Value(), {Kind::YesNo, 1, {}}, ""},
      {"maybe", {Kind::YesNo, 1, {}}, "maybe"},
      {"2023-07-15 00:00:00", {Kind::Date, 1, {}}, "2023-07-15"},
      {"1899-12-30 00:02:22", {Kind::Time, 1, {}}, "00:02:22"},
      {"00:02", {Kind::Time, 1, {}}, "00:02"},
      {5, {Kind::Times, 8, {}}, "40"},
      {"soon", {Kind::Times, 8, {}}, "soon"},
      {INT64_MAX, {Kind::Times, 8, {}}, std::to_string(INT64_MAX)},
      {2, {Kind::Texts, 1, "battery"}, "Nicad"},
      {1, {Kind::Texts, 1, "Battery"}, "Lead Acid"},
      {dao::Value(), {Kind::Texts, 1, "Battery"}, "Lead Acid"},
      {3, {Kind::Texts, 1, "Standby"}, "60 hours"},
      {7, {Kind::Texts, 1, "Standby"}, "7"},
      {dao::Value(), {Kind::Texts, 1, "Standby"}, ""},
      {dao::Value(), {Kind::Texts, 1, "NoBlink"}, "Yes"},
      {-1, {Kind::Texts, 1, "NoBlink"}, "No"},
      // As a comparison of texts tells them apart: no text, an empty one, leading blanks.
      {dao::Value(), {Kind::Exact, 1, {}}, ""},
      {"", {Kind::Exact, 1, {}}, "\"\""},
      {"\t", {Kind::Exact, 1, {}}, "\"\""},
      {" OR(Z1)", {Kind::Exact, 1, {}}, "\u2423OR(Z1)"},
      {"  LOBBY", {Kind::Exact, 1, {}}, "\u2423\u2423LOBBY"},
      {"\t LOBBY", {Kind::Exact, 1, {}}, "\t\u2423LOBBY"},
      {"EAST  LOBBY", {Kind::Exact, 1, {}}, "EAST  LOBBY"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(reports::ValueText(c.value, c.format, d), c.text) << c.value.AsTextOr("(empty)") << " -> " << c.text;
  EXPECT_EQ(reports::JoinedText({"2023-07-15", "", "00:02:22"}), "2023-07-15 00:02:22");
}
