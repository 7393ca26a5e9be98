#pragma once
#include <string>

#include <prolarch/dao/database.h>

// The queries a file holds that the template owns: its views (with the triggers that make some of
// them updatable) and the rows of [Saved Queries]. They hold no data, and a file of the template's
// version and stamp may still hold them as an earlier build of the same release wrote them.
namespace pgmedit::versions {

enum class TemplateObjects {
  Current,    // the file held the template's queries already; nothing was written
  BroughtUp,  // the queries that differed from the template's were replaced, in one transaction
  Failed,     // the template or the file could not be read or written: the file is as it was
};

// Makes the file's views and saved queries the template's: a view that differs from the
// template's (or is missing) is made again with the template's text and triggers, a saved query
// that differs (or is missing) takes the template's row. Rows and views of the file that the
// template does not have stay. Only for a file of the template's version (the version check gave
// 0): every other file is rebuilt from the template whole.
[[nodiscard]] TemplateObjects BringUpTemplateObjects(prolarch::dao::Database& db, const std::string& templatePath);

}  // namespace pgmedit::versions
