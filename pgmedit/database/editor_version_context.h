#pragma once
#include <functional>
#include <string>

#include <prolarch/platform/ui.h>

#include "session/session_options.h"
#include "versions/version_context.h"

namespace pgmedit {

// The version work's context as the editor runs it: the templates of the program's data folder
// (or the one the options name), the local clock, and notes through `setNote`.
versions::VersionContext EditorVersionContext(prolarch::ui::Services& ui, const SessionOptions& options,
                                              std::function<void(const std::string& text)> setNote);

}  // namespace pgmedit
