#include "output.h"

#include <cstdlib>
#include <system_error>
#include <vector>

#include <prolarch/platform/qt_printing.h>
#include <prolarch/platform/registry.h>
#include <prolarch/platform/ui.h>

namespace pgmedit::reports {

namespace ui = prolarch::ui;
namespace fs = std::filesystem;

std::optional<fs::path> PdfFolderSetting() {
  if (const char* folder = std::getenv(kPdfFolderVariable); folder && *folder) return fs::path(folder);
  const prolarch::registry::SettingsStore store = prolarch::registry::SettingsStore::Default();
  // A first read into one byte asks for the length; an empty text fits there and means unset.
  char probe = 0;
  uint32_t length = 0;
  if (store.ReadText(kReportsKey, kPdfFolderValue, &probe, 1, &length) != prolarch::registry::kMoreData) return std::nullopt;
  std::vector<char> buffer(length);
  if (store.ReadText(kReportsKey, kPdfFolderValue, buffer.data(), length, &length) != prolarch::registry::kSuccess)
    return std::nullopt;
  const std::string folder(buffer.data());
  if (folder.empty()) return std::nullopt;
  return fs::path(folder);
}

fs::path NewPdfPath(const fs::path& folder, const std::string& name) {
  fs::path path = folder / (name + ".pdf");
  std::error_code error;
  for (int n = 2; fs::exists(path, error); ++n) path = folder / (name + "-" + std::to_string(n) + ".pdf");
  return path;
}

namespace {

ReportStatus Cancelled(std::string description) {
  return ReportStatus::Failure(ReportError::OutputCancelled, std::move(description));
}

ReportStatus SavePdf(const ui::PageSource& pages, const fs::path& path) {
  if (ui::WritePdf(pages, path.string())) return {};
  return Cancelled("The report cannot be written to " + path.string() + ".");
}

}  // namespace

ReportStatus Deliver(ui::Services& ui, const ui::PageSource& pages, const std::string& name, const std::string& title) {
  if (const std::optional<fs::path> folder = PdfFolderSetting()) {
    std::error_code error;
    fs::create_directories(*folder, error);
    return SavePdf(pages, NewPdfPath(*folder, name));
  }
  switch (ui.Preview({.title = title, .pages = &pages})) {
    case ui::PreviewAction::Close: return {};
    case ui::PreviewAction::Print: {
      const std::optional<ui::PrintChoice> choice =
          ui.ChoosePrinter({.title = "Print", .pageCount = pages.PageCount()});
      if (!choice) return Cancelled("Printing of the report " + title + " was cancelled.");
      if (!ui::Print(pages, *choice, title))
        return Cancelled("The report " + title + " cannot be printed on " +
                         (choice->outputFile.empty() ? "the printer " + choice->printerName : choice->outputFile) + ".");
      return {};
    }
    case ui::PreviewAction::SaveAsPdf: {
      const std::string path = ui.ChooseFile({.kind = ui::FileDialogKind::Save,
                                              .title = "Save Report as PDF",
                                              .filter = "PDF Files (*.pdf)|*.pdf",
                                              .fileName = name + ".pdf",
                                              .confirmOverwrite = true});
      if (path.empty()) return Cancelled("Saving of the report " + title + " was cancelled.");
      return SavePdf(pages, path);
    }
  }
  return {};
}

}  // namespace pgmedit::reports
