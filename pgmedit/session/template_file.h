#pragma once
#include <string>

#include "session/session_options.h"

namespace pgmedit {

// The database template "runtime.dat" in the editor's data folder, or in the options' template
// folder when one is set: new databases are copies of it and every opened database is held
// against it.
std::string TemplatePath(const SessionOptions& options);

}  // namespace pgmedit
