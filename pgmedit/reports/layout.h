#pragma once
#include <map>
#include <string>
#include <vector>

#include <QFont>
#include <QLineF>
#include <QRectF>
#include <QString>

#include <prolarch/platform/printing.h>

#include "definition.h"
#include "report_data.h"

// Pages laid out once, in points, and painted alike on the preview, a printer or a PDF file.
namespace pgmedit::reports {

enum class TextStyle { Title, Heading, Body, Footer };

QFont FontOf(TextStyle style);

// One line of text in its box.
struct PlacedText {
  QRectF box;
  QString text;
  TextStyle style = TextStyle::Body;
  Qt::Alignment alignment = Qt::AlignLeft;
};

struct LaidOutPage {
  std::vector<PlacedText> texts;
  std::vector<QLineF> rules;
};

class ReportDocument final : public prolarch::ui::PageSource {
public:
  ReportDocument(prolarch::ui::PageFormat format, std::vector<LaidOutPage> pages)
      : format_(format), pages_(std::move(pages)) {}

  int32_t PageCount() const override { return static_cast<int32_t>(pages_.size()); }
  prolarch::ui::PageFormat Format() const override { return format_; }
  void PaintPage(int32_t index, QPainter& painter) const override;

  const std::vector<LaidOutPage>& Pages() const { return pages_; }

private:
  prolarch::ui::PageFormat format_;
  std::vector<LaidOutPage> pages_;
};

// Lays the rows out: on every page the title, the page header and the column headings; then
// each group's header, its rows and its count, and the total count at the end; "Page n of m"
// at the foot. A row never breaks across pages, a group header never ends a page nor a group's
// count starts one, and a group or section that goes on over a page break has its heading again.
// `formulas` gives each named formula's text (names in the definition's spelling).
ReportDocument LayOut(const Definition& definition, const ReportData& data,
                      const std::map<std::string, std::string>& formulas);

}  // namespace pgmedit::reports
