#include "shell/template_file.h"

#include "shell/program_paths.h"

namespace pgmedit {
namespace {

std::string& TemplateFolder() {
  static std::string folder;
  return folder;
}

}  // namespace

std::string TemplatePath() {
  const std::string& folder = TemplateFolder();
  return (folder.empty() ? DataFolder() : folder) + "/runtime.dat";
}

void SetTemplateFolder(const std::string& folder) { TemplateFolder() = folder; }

}  // namespace pgmedit
