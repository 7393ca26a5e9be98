#include "database/editor_version_context.h"

#include <utility>

#include "session/local_time.h"
#include "session/program_paths.h"
#include "session/template_file.h"

namespace pgmedit {

versions::VersionContext EditorVersionContext(prolarch::ui::Services& ui, const SessionOptions& options,
                                              std::function<void(const std::string& text)> setNote) {
  return {.ui = ui,
          .setNote = std::move(setNote),
          .now = LocalNow,
          .templatePath = TemplatePath(options),
          .oldTemplateFolder = DataFolder()};
}

}  // namespace pgmedit
