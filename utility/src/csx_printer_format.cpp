#include <prolarch/utility/csx_printer.h>

#include <algorithm>
#include <cstring>

namespace {

// Copies at most `width` characters of a text field, read only within its array (a field that
// fills its array has no terminator), and pads it with blanks to the width when asked.
template <std::size_t N>
char* PutColumn(char* out, const char (&text)[N], std::size_t width, bool padded) {
  const std::size_t length = std::min(::strnlen(text, N), width);
  std::memcpy(out, text, length);
  out += length;
  if (padded) {
    std::memset(out, ' ', width - length);
    out += width - length;
  }
  return out;
}

template <std::size_t N>
char* PutPaddedColumn(char* out, const char (&text)[N], std::size_t width) {
  out = PutColumn(out, text, width, true);
  *out++ = ' ';
  return out;
}

}  // namespace

char* CSX_PRINTER::FormatLinePrinterEvent(const CURRENT_EVENT* event) {
  // 121 characters of columns, CR LF and the terminator.
  static char line[124];
  char* out = line;
  if (event != nullptr) {
    out = PutPaddedColumn(out, event->eventText, 15);
    out = PutPaddedColumn(out, event->deviceTypeText, 12);
    out = PutPaddedColumn(out, event->label, 41);
    out = PutPaddedColumn(out, event->additionalLabel, 14);
    out = PutPaddedColumn(out, event->addressText, 12);
    out = PutPaddedColumn(out, event->timeText, 11);
    out = PutColumn(out, event->dateText, 10, false);
    *out++ = '\r';
    *out++ = '\n';
  }
  *out = '\0';
  return line;
}
