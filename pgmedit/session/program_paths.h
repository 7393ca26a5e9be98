#pragma once
#include <string>

namespace pgmedit {

// The folder of the running program (bin/).
std::string ProgramFolder();
// The folder of the templates and help beside it (share/prolarch/).
std::string DataFolder();
// The editor's help file: HTML with one anchor per help-context number.
std::string HelpFilePath();

}  // namespace pgmedit
