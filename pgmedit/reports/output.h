#pragma once
#include <filesystem>
#include <optional>
#include <string>

#include <prolarch/platform/printing.h>
#include <prolarch/platform/ui.h>

#include "report_error.h"

// Where a run's pages go: by default the preview, from which the user prints or saves them;
// with the PDF folder set, a new PDF file in that folder for every run.
namespace pgmedit::reports {

inline constexpr const char* kReportsKey = "SOFTWARE\\Prolarch\\Reports";
inline constexpr const char* kPdfFolderValue = "PDF Folder";
inline constexpr const char* kPdfFolderVariable = "PROLARCH_REPORT_PDF_DIR";

// PROLARCH_REPORT_PDF_DIR when set and not empty, else the text value "PDF Folder" under
// SOFTWARE\Prolarch\Reports in the settings store; nothing (the preview) when neither is set.
std::optional<std::filesystem::path> PdfFolderSetting();

// "<name>.pdf" in the folder, or "<name>-2.pdf", "<name>-3.pdf", ... when that exists: a run
// never replaces the file of an earlier one.
std::filesystem::path NewPdfPath(const std::filesystem::path& folder, const std::string& name);

// Sends the pages where the setting says. A cancelled print dialog or save dialog, a printer
// that cannot print and a file that cannot be written all end in OutputCancelled.
ReportStatus Deliver(prolarch::ui::Services& ui, const prolarch::ui::PageSource& pages, const std::string& name, const std::string& title);

}  // namespace pgmedit::reports
