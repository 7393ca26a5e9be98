#include "session/template_file.h"

#include "session/program_paths.h"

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
