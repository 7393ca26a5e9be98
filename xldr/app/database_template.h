#pragma once
#include <optional>
#include <string>

// The template from which an upload into a new file creates the database: "RunTime.dat" in the
// install folder of the program as the settings store names it (or in the data folder beside
// that program folder), else where the shared template lookup finds it. Nothing when no such
// file exists.
std::optional<std::string> FindDatabaseTemplate();

// Copies the template to `path`; never over an existing file. False when nothing was copied.
bool CreateDatabaseFromTemplate(const std::string& templatePath, const std::string& path);
