#pragma once
#include <string>

namespace pgmedit {

// The database template "runtime.dat" in the editor's data folder: new databases are copies of
// it and every opened database is held against it.
std::string TemplatePath();
// Takes the template from another folder from now on (tests); an empty folder restores the data
// folder.
void SetTemplateFolder(const std::string& folder);

}  // namespace pgmedit
