#include <prolarch/platform/qt_printing.h>

#include <algorithm>

#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>

namespace prolarch::ui {

QPageLayout PageLayoutOf(const PageFormat& format) {
  const QPageSize size(format.paper == Paper::Letter ? QPageSize::Letter : QPageSize::A4);
  return QPageLayout(size, format.landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
}

bool PaintPages(const PageSource& pages, QPagedPaintDevice& device, int32_t fromPage, int32_t toPage) {
  device.setPageLayout(PageLayoutOf(pages.Format()));
  const int32_t count = pages.PageCount();
  const int32_t first = std::max(fromPage, 1);
  const int32_t last = toPage <= 0 ? count : std::min(toPage, count);
  if (first > last) return false;
  QPainter painter;
  if (!painter.begin(&device)) return false;
  // One point per unit, from the page's corner: the page source lays out in points.
  painter.scale(device.logicalDpiX() / 72.0, device.logicalDpiY() / 72.0);
  for (int32_t page = first; page <= last; ++page) {
    if (page > first && !device.newPage()) return false;
    painter.save();
    pages.PaintPage(page - 1, painter);
    painter.restore();
  }
  return painter.end();
}

bool WritePdf(const PageSource& pages, const std::string& path) {
  // A file that is cut short by a failure never takes the name.
  QSaveFile file(QString::fromStdString(path));
  if (!file.open(QIODevice::WriteOnly)) return false;
  {
    QPdfWriter writer(&file);
    writer.setCreator(QStringLiteral("Prolarch"));
    if (!PaintPages(pages, writer)) {
      file.cancelWriting();
      return false;
    }
  }
  return file.commit();
}

bool Print(const PageSource& pages, const PrintChoice& choice, const std::string& documentName) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setDocName(QString::fromStdString(documentName));
  printer.setFullPage(true);
  if (!choice.outputFile.empty()) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(choice.outputFile));
  } else {
    printer.setPrinterName(QString::fromStdString(choice.printerName));
  }
  if (!printer.isValid()) return false;
  printer.setCopyCount(std::max(choice.copies, 1));
  return PaintPages(pages, printer, choice.fromPage, choice.toPage);
}

}  // namespace prolarch::ui
