#include "pdf_text.h"

#include <unistd.h>

#include <QProcess>
#include <QString>

namespace pgmedit::reports::testing {

namespace fs = std::filesystem;

std::vector<std::string> PdfPages(const fs::path& pdf) {
  QProcess process;
  process.start(QStringLiteral(PROLARCH_PDFTOTEXT), {QStringLiteral("-layout"), QString::fromStdString(pdf.string()), QStringLiteral("-")});
  if (!process.waitForFinished(60000) || process.exitCode() != 0) return {};
  const std::string text = process.readAllStandardOutput().toStdString();
  std::vector<std::string> pages;
  size_t start = 0;
  // pdftotext ends every page with a form feed.
  for (size_t feed = text.find('\f'); feed != std::string::npos; feed = text.find('\f', start)) {
    pages.push_back(text.substr(start, feed - start));
    start = feed + 1;
  }
  return pages;
}

ScratchFolder::ScratchFolder(const std::string& name)
    : path_(fs::temp_directory_path() / (name + "-" + std::to_string(::getpid()))) {
  fs::remove_all(path_);
  fs::create_directories(path_);
}

ScratchFolder::~ScratchFolder() {
  std::error_code error;
  fs::remove_all(path_, error);
}

}  // namespace pgmedit::reports::testing
