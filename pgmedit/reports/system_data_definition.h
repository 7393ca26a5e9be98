#pragma once
#include <span>
#include <string>

// The System Data report's definitions, made from the system-data window's table of controls so
// that the report prints every setting the window shows, in the window's groups, and no list of
// settings is kept twice. The build writes them into the template folder (system-data-definitions).
namespace pgmedit::reports {

// A definition of the System Data report, as the report window picks it by the database's version.
struct SystemDataTemplate {
  const char* file;
  const char* title;
  // A version the template serves: it prints what the window shows for a database of that version.
  double version;
};

std::span<const SystemDataTemplate> SystemDataTemplates();

// The definition's text.
std::string SystemDataDefinition(const SystemDataTemplate& report);

}  // namespace pgmedit::reports
