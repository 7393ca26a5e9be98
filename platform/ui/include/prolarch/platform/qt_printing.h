#pragma once
#include <cstdint>
#include <string>

#include <prolarch/platform/printing.h>

class QPagedPaintDevice;
class QPageLayout;

// The one way pages reach paper, a PDF file or the preview, so that all three show the same pages.
namespace prolarch::ui {

// The source's paper and orientation, without margins.
QPageLayout PageLayoutOf(const PageFormat& format);

// Paints pages `fromPage` to `toPage` (from 1; 0 for the first or the last) on a printer, a PDF
// writer or the preview's printer, with the source's paper and no margins of the device's own.
// False when the device cannot be painted on.
bool PaintPages(const PageSource& pages, QPagedPaintDevice& device, int32_t fromPage = 0, int32_t toPage = 0);

// Writes every page into a new PDF file at `path`. False when it cannot be written.
bool WritePdf(const PageSource& pages, const std::string& path);

// Prints on the printer or into the PDF file that the print dialog chose. False on failure.
bool Print(const PageSource& pages, const PrintChoice& choice, const std::string& documentName);

}  // namespace prolarch::ui
