#include "layout.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include <QFontMetricsF>
#include <QPainter>
#include <QPen>

#include "line_breaks.h"
#include "names.h"
#include "value_text.h"

namespace pgmedit::reports {

namespace ui = prolarch::ui;

namespace {

constexpr double kMargin = kMarginMm * kPointsPerMm;
constexpr double kCellPadding = 2.0;
// Beside a left-aligned neighbour a right-aligned number stands up to this much further off, so
// that "58" and "No" read as two cells.
constexpr double kNumberGap = 6.0;
constexpr double kGroupGap = 6.0;
constexpr int kHeaderLines = 4;
// A setting of a record report takes at least this width, its caption at most this share of it
// and a gap before its value.
constexpr double kSettingWidthMm = 85.0;
constexpr double kCaptionShare = 0.7;
constexpr double kCaptionGap = 6.0;

int SizeOf(TextStyle style) {
  switch (style) {
    case TextStyle::Title: return 12;
    case TextStyle::Footer: return 8;
    case TextStyle::Heading:
    case TextStyle::Body: return 9;
  }
  return 9;
}

double LineHeight(TextStyle style) { return std::ceil(SizeOf(style) * 1.4); }

QString Q(const std::string& text) { return QString::fromStdString(text); }

// The text broken into lines no wider than `width` (see BreakLines). At most `maxLines` lines; a
// text cut there ends with an ellipsis, so the page shows that something is missing.
QStringList Wrap(const QString& text, TextStyle style, double width, int maxLines) {
  const QFontMetricsF metrics(FontOf(style));
  QStringList lines = BreakLines(text, width, [&](const QString& line) { return metrics.horizontalAdvance(line); });
  if (lines.size() > maxLines) {
    lines = lines.mid(0, maxLines);
    lines.back() = metrics.elidedText(lines.back() + QStringLiteral("\u2026"), Qt::ElideRight, width);
  }
  return lines;
}

// A piece of the body that stays on one page, its texts placed from its own top.
struct Block {
  double height = 0;
  std::vector<PlacedText> texts;
  bool keepWithNext = false;
  // The heading of the group or section the block belongs to, repeated above it when it starts a
  // page (an index into the body's headings).
  std::optional<size_t> heading;
};

// The body's blocks in page order, and the headings they repeat after a page break.
struct BodyBlocks {
  std::vector<Block> blocks;
  std::vector<Block> headings;
};

class Layouter {
public:
  Layouter(const Definition& definition, const ReportData& data, const std::map<std::string, std::string>& formulas)
      : d_(definition), data_(data), formulas_(formulas),
        width_(ui::PageWidthPt(definition.page)), height_(ui::PageHeightPt(definition.page)) {
    // The page header's texts get a few lines each, so that the body always keeps most of the page.
    maxLines_ = kHeaderLines;
    numberGaps_ = NumberGaps();
    header_ = PageHeader();
    bodyTop_ = kMargin + header_.height;
    footerTop_ = height_ - kMargin - LineHeight(TextStyle::Footer);
    bodyBottom_ = footerTop_ - 6.0;
    maxLines_ = std::max(1, static_cast<int>((bodyBottom_ - bodyTop_ - 2.0 - kGroupGap) / LineHeight(TextStyle::Heading)) / 2);
  }

  ReportDocument Run() {
    const BodyBlocks body = Body();
    const std::vector<Block>& blocks = body.blocks;
    std::vector<LaidOutPage> pages(1);
    double y = bodyTop_;
    const auto place = [&](const Block& block) {
      for (PlacedText text : block.texts) {
        text.box.translate(0, y);
        pages.back().texts.push_back(std::move(text));
      }
      y += block.height;
    };
    bool pageHasBody = false;
    for (size_t i = 0; i < blocks.size(); ++i) {
      double need = 0;
      for (size_t j = i; j < blocks.size(); ++j) {
        need += blocks[j].height;
        if (!blocks[j].keepWithNext) break;
      }
      if (pageHasBody && y + need > bodyBottom_) {
        pages.emplace_back();
        y = bodyTop_;
        if (blocks[i].heading) place(body.headings[*blocks[i].heading]);
      }
      place(blocks[i]);
      pageHasBody = true;
    }
    const auto count = static_cast<int>(pages.size());
    for (int n = 0; n < count; ++n) Frame(pages[static_cast<size_t>(n)], n + 1, count);
    return ReportDocument(d_.page, std::move(pages));
  }

private:
  double Left() const { return kMargin; }
  double FullWidth() const { return width_ - 2 * kMargin; }

  // Lines of one text across the page's width, added to `block` from its current height.
  void AddLines(Block& block, const QString& text, TextStyle style) const {
    const double lh = LineHeight(style);
    for (const QString& line : Wrap(text, style, FullWidth(), maxLines_)) {
      block.texts.push_back({QRectF(Left(), block.height, FullWidth(), lh), line, style, Qt::AlignLeft});
      block.height += lh;
    }
  }

  // The fields' values in a row, or, past the last row, those the formulas fix.
  QString FieldText(const std::vector<FieldPart>& fields, size_t row) const {
    std::vector<std::string> texts;
    for (const FieldPart& part : fields) texts.push_back(ValueText(data_.At(row, part.field), part.format, d_));
    return Q(JoinedText(texts));
  }

  QString HeaderText(const HeaderLine& line, size_t row) const {
    switch (line.kind) {
      case HeaderLine::Kind::Text: return Q(line.text);
      case HeaderLine::Kind::Formula: {
        for (const auto& [name, text] : formulas_)
          if (SameName(name, line.name)) return Q(text);
        return {};
      }
      case HeaderLine::Kind::Field: return Q(line.text) + FieldText(line.fields, row);
    }
    return {};
  }

  // Texts side by side, each wrapped within its box (a left edge, a width and an alignment).
  struct Cell {
    QString text;
    double left = 0;
    double width = 0;
    Qt::Alignment alignment = Qt::AlignLeft;
  };

  Block Line(const std::vector<Cell>& cells, TextStyle style) const {
    Block block;
    const double lh = LineHeight(style);
    int lines = 1;
    for (const Cell& cell : cells) {
      const QStringList wrapped = Wrap(cell.text, style, cell.width - 2 * kCellPadding, maxLines_);
      for (qsizetype i = 0; i < wrapped.size(); ++i)
        block.texts.push_back({QRectF(cell.left + kCellPadding, 1.0 + static_cast<double>(i) * lh,
                                      cell.width - 2 * kCellPadding, lh),
                               wrapped[i], style, cell.alignment});
      lines = std::max(lines, static_cast<int>(wrapped.size()));
    }
    block.height = lines * lh + 2.0;
    return block;
  }

  bool RightAligned(size_t column) const { return d_.columns[column].format.kind == ValueFormat::Kind::Number; }
  double ColumnWidth(size_t column) const { return d_.columns[column].widthMm * kPointsPerMm; }

  // The room a text leaves in a cell of `width` beside its widest line.
  double RoomBeside(const QString& text, TextStyle style, double width) const {
    const QFontMetricsF metrics(FontOf(style));
    const double inner = width - 2 * kCellPadding;
    double widest = 0;
    for (const QString& line : Wrap(text, style, inner, maxLines_)) widest = std::max(widest, metrics.horizontalAdvance(line));
    return std::max(0.0, inner - widest);
  }

  // The gap each column keeps at its right: a number column before a left-aligned one keeps up to
  // kNumberGap, as much as its heading leaves, so that its values stay aligned with its heading.
  std::vector<double> NumberGaps() const {
    std::vector<double> gaps(d_.columns.size(), 0.0);
    for (size_t c = 0; c + 1 < d_.columns.size(); ++c)
      if (RightAligned(c) && !RightAligned(c + 1))
        gaps[c] = std::min(kNumberGap, RoomBeside(Q(d_.columns[c].heading), TextStyle::Heading, ColumnWidth(c)));
    return gaps;
  }

  // A row of cells, one per column, each wrapped within its column. A number too wide for its
  // column's gap takes some of it rather than break.
  Block Cells(const std::vector<QString>& texts, TextStyle style) const {
    std::vector<Cell> cells;
    double x = Left();
    for (size_t c = 0; c < d_.columns.size(); ++c) {
      const double width = ColumnWidth(c);
      const double gap = numberGaps_[c] > 0 ? std::min(numberGaps_[c], RoomBeside(texts[c], style, width)) : 0.0;
      cells.push_back({texts[c], x, width - gap, RightAligned(c) ? Qt::AlignRight : Qt::AlignLeft});
      x += width;
    }
    return Line(cells, style);
  }

  Block PageHeader() {
    Block block;
    if (!d_.title.empty()) AddLines(block, Q(d_.title), TextStyle::Title);
    for (const HeaderLine& line : d_.pageHeader) AddLines(block, HeaderText(line, 0), TextStyle::Body);
    block.height += 6.0;
    if (!d_.columns.empty()) {
      std::vector<QString> headings;
      for (const Column& column : d_.columns) headings.push_back(Q(column.heading));
      Block row = Cells(headings, TextStyle::Heading);
      for (PlacedText text : row.texts) {
        text.box.translate(0, block.height);
        block.texts.push_back(std::move(text));
      }
      block.height += row.height;
    }
    rule_ = block.height;
    block.height += 3.0;
    return block;
  }

  BodyBlocks Body() const {
    BodyBlocks body = d_.sections.empty() ? List() : Records();
    if (d_.totalCount) {
      Block total;
      total.height = kGroupGap;
      AddLines(total, Q(*d_.totalCount) + QString::number(data_.rows.size()), TextStyle::Heading);
      body.blocks.push_back(std::move(total));
    }
    return body;
  }

  // A group's or a section's heading: its lines, the first marked as going on from the page
  // before where it is repeated. It stands with the first block below it.
  Block Heading(QStringList lines, bool continued) const {
    Block heading;
    heading.height = kGroupGap;
    if (continued && !lines.isEmpty()) lines.front() += QStringLiteral(" (continued)");
    for (const QString& line : lines) AddLines(heading, line, TextStyle::Heading);
    heading.keepWithNext = true;
    return heading;
  }

  // Adds a heading to the body, and its repetition to the headings; gives the repetition's index.
  size_t AddHeading(BodyBlocks& body, const QStringList& lines) const {
    body.blocks.push_back(Heading(lines, false));
    body.headings.push_back(Heading(lines, true));
    return body.headings.size() - 1;
  }

  BodyBlocks List() const {
    BodyBlocks body;
    const size_t groupField = d_.group ? data_.IndexOf(*d_.group) : 0;
    size_t groupStart = 0;
    std::optional<size_t> heading;
    for (size_t row = 0; row < data_.rows.size(); ++row) {
      const bool newGroup = d_.group && (row == 0 || !(data_.rows[row][groupField] == data_.rows[row - 1][groupField]));
      if (newGroup) {
        if (row > 0) AddGroupCount(body, row - groupStart, heading);
        groupStart = row;
        QStringList lines;
        if (d_.groupHeader.empty()) lines << Q(*d_.group) + QStringLiteral(": ") + FieldText({{*d_.group, {}}}, row);
        for (const HeaderLine& line : d_.groupHeader) lines << HeaderText(line, row);
        heading = AddHeading(body, lines);
      }
      std::vector<QString> cells;
      for (const Column& column : d_.columns)
        cells.push_back(Q(ValueText(data_.rows[row][data_.IndexOf(column.field)], column.format, d_)));
      body.blocks.push_back(Cells(cells, TextStyle::Body));
      body.blocks.back().heading = heading;
    }
    if (d_.group && !data_.rows.empty()) AddGroupCount(body, data_.rows.size() - groupStart, heading);
    return body;
  }

  // The width of a section's captions: its longest caption and a gap, at most a share of a setting.
  static double CaptionWidth(const Section& section, double settingWidth) {
    const QFontMetricsF metrics(FontOf(TextStyle::Body));
    double widest = 0;
    for (const Setting& setting : section.settings) widest = std::max(widest, metrics.horizontalAdvance(Q(setting.caption)));
    return std::min(settingWidth * kCaptionShare, widest + 2 * kCellPadding + kCaptionGap);
  }

  // Each row as its settings by section: the section's heading, then its settings side by side
  // as many to a line as fit, each its caption and then its value.
  BodyBlocks Records() const {
    BodyBlocks body;
    const int perLine = std::max(1, static_cast<int>(FullWidth() / (kSettingWidthMm * kPointsPerMm)));
    const double width = FullWidth() / perLine;
    for (size_t row = 0; row < data_.rows.size(); ++row)
      for (const Section& section : d_.sections) {
        const double captionWidth = CaptionWidth(section, width);
        const size_t heading = AddHeading(body, {Q(section.heading)});
        for (size_t first = 0; first < section.settings.size(); first += static_cast<size_t>(perLine)) {
          std::vector<Cell> cells;
          for (size_t i = first; i < std::min(section.settings.size(), first + static_cast<size_t>(perLine)); ++i) {
            const double left = Left() + static_cast<double>(i - first) * width;
            const Setting& setting = section.settings[i];
            cells.push_back({Q(setting.caption), left, captionWidth, Qt::AlignLeft});
            cells.push_back({FieldText(setting.fields, row), left + captionWidth, width - captionWidth, Qt::AlignLeft});
          }
          body.blocks.push_back(Line(cells, TextStyle::Body));
          body.blocks.back().heading = heading;
        }
      }
    return body;
  }

  // A group's count, which its last row stays with.
  void AddGroupCount(BodyBlocks& body, size_t rows, std::optional<size_t> heading) const {
    if (!d_.groupCount) return;
    body.blocks.back().keepWithNext = true;
    Block block;
    AddLines(block, Q(*d_.groupCount) + QString::number(rows), TextStyle::Heading);
    block.heading = heading;
    body.blocks.push_back(std::move(block));
  }

  void Frame(LaidOutPage& page, int number, int count) const {
    std::vector<PlacedText> texts = header_.texts;
    for (PlacedText& text : texts) text.box.translate(0, kMargin);
    texts.insert(texts.end(), page.texts.begin(), page.texts.end());
    const double lh = LineHeight(TextStyle::Footer);
    texts.push_back({QRectF(Left(), footerTop_, FullWidth() / 2, lh), Q(d_.title), TextStyle::Footer, Qt::AlignLeft});
    texts.push_back({QRectF(Left() + FullWidth() / 2, footerTop_, FullWidth() / 2, lh),
                     QStringLiteral("Page %1 of %2").arg(number).arg(count), TextStyle::Footer, Qt::AlignRight});
    page.texts = std::move(texts);
    page.rules = {QLineF(Left(), kMargin + rule_, Left() + FullWidth(), kMargin + rule_),
                  QLineF(Left(), footerTop_ - 2.0, Left() + FullWidth(), footerTop_ - 2.0)};
  }

  const Definition& d_;
  const ReportData& data_;
  const std::map<std::string, std::string>& formulas_;
  double width_;
  double height_;
  double rule_ = 0;
  Block header_;
  double bodyTop_ = 0;
  double footerTop_ = 0;
  double bodyBottom_ = 0;
  int maxLines_ = 1;
  std::vector<double> numberGaps_;
};

}  // namespace

QFont FontOf(TextStyle style) {
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(SizeOf(style));
  font.setBold(style == TextStyle::Title || style == TextStyle::Heading);
  // Fractional widths, so that a line measured at layout fits on every device.
  font.setHintingPreference(QFont::PreferNoHinting);
  // No ligatures: a saved report's text reads and searches as it was written ("fl", not one glyph).
  font.setStyleStrategy(QFont::PreferNoShaping);
  return font;
}

void ReportDocument::PaintPage(int32_t index, QPainter& painter) const {
  if (index < 0 || index >= PageCount()) return;
  const LaidOutPage& page = pages_[static_cast<size_t>(index)];
  painter.setPen(QPen(Qt::black, 0.5));
  for (const QLineF& rule : page.rules) painter.drawLine(rule);
  for (const PlacedText& text : page.texts) {
    painter.setFont(FontOf(text.style));
    painter.drawText(text.box, static_cast<int>(text.alignment | Qt::AlignVCenter | Qt::TextSingleLine), text.text);
  }
}

ReportDocument LayOut(const Definition& definition, const ReportData& data,
                      const std::map<std::string, std::string>& formulas) {
  return Layouter(definition, data, formulas).Run();
}

}  // namespace pgmedit::reports
