#pragma once
#include <functional>
#include <string>

#include <prolarch/dao/date_time.h>
#include <prolarch/platform/ui.h>

namespace pgmedit::versions {

// What the conversion, the update and Save As are given by the editor: the user's boxes, the
// main window's status line, the clock that stamps copied nodes, and the templates.
struct VersionContext {
  prolarch::ui::Services& ui;
  std::function<void(const std::string& text)> setNote;
  std::function<prolarch::dao::DateTime()> now;
  // The template of the current schema (runtime.dat).
  std::string templatePath;
  // The folder of the old-schema templates (qx7391_277.dat, qx7391_282.dat, qx7391_3.dat).
  std::string oldTemplateFolder;
};

// A box of the program's own title with the OK button alone.
void Tell(const VersionContext& context, const std::string& text);

}  // namespace pgmedit::versions
