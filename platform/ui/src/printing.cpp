#include <prolarch/platform/printing.h>

namespace prolarch::ui {

namespace {

constexpr double kA4WidthPt = 595.276;
constexpr double kA4HeightPt = 841.89;
constexpr double kLetterWidthPt = 612.0;
constexpr double kLetterHeightPt = 792.0;

double ShortSide(Paper paper) { return paper == Paper::Letter ? kLetterWidthPt : kA4WidthPt; }
double LongSide(Paper paper) { return paper == Paper::Letter ? kLetterHeightPt : kA4HeightPt; }

}  // namespace

double PageWidthPt(const PageFormat& format) {
  return format.landscape ? LongSide(format.paper) : ShortSide(format.paper);
}

double PageHeightPt(const PageFormat& format) {
  return format.landscape ? ShortSide(format.paper) : LongSide(format.paper);
}

}  // namespace prolarch::ui
