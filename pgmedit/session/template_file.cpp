#include "session/template_file.h"

#include "session/program_paths.h"

namespace pgmedit {

std::string TemplatePath(const SessionOptions& options) {
  return (options.templateFolder.empty() ? DataFolder() : options.templateFolder) + "/runtime.dat";
}

}  // namespace pgmedit
