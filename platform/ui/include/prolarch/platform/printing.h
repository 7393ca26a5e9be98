#pragma once
#include <cstdint>
#include <string>

class QPainter;

// What the preview and print services show and print: laid-out pages that paint themselves.
namespace prolarch::ui {

enum class Paper : int16_t { A4, Letter };

struct PageFormat {
  Paper paper = Paper::A4;
  bool landscape = false;
};

// Width and height of the page in points (1/72 inch), after the orientation.
double PageWidthPt(const PageFormat& format);
double PageHeightPt(const PageFormat& format);

class PageSource {
public:
  virtual ~PageSource() = default;
  virtual int32_t PageCount() const = 0;
  virtual PageFormat Format() const = 0;
  // Paints page `index` (from 0). The painter's unit is one point and its origin the page's top
  // left corner, whatever the device.
  virtual void PaintPage(int32_t index, QPainter& painter) const = 0;
};

// The preview shows the pages until the user closes it or asks to print them or save them.
struct PreviewRequest {
  std::string title{};
  const PageSource* pages = nullptr;
};

enum class PreviewAction : int16_t { Close, Print, SaveAsPdf };

struct PrintRequest {
  std::string title{};
  int32_t pageCount = 0;
};

// The print dialog's answer: a printer by name, or a PDF file when `outputFile` is set; the
// pages from..to counted from 1 (0 for the first and the last page).
struct PrintChoice {
  std::string printerName{};
  std::string outputFile{};
  int32_t fromPage = 0;
  int32_t toPage = 0;
  int32_t copies = 1;
};

}  // namespace prolarch::ui
