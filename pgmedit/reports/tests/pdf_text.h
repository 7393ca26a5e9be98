#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace pgmedit::reports::testing {

// The text of a PDF file as pdftotext lays it out, one string per page.
std::vector<std::string> PdfPages(const std::filesystem::path& pdf);

// A fresh empty folder under the temporary folder, removed with the object.
class ScratchFolder {
public:
  explicit ScratchFolder(const std::string& name);
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const std::filesystem::path& Path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
  std::filesystem::path path_;
};

}  // namespace pgmedit::reports::testing
