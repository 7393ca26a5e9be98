#pragma once
#include <functional>
#include <string>
#include <vector>

#include <prolarch/dao/database.h>
#include <prolarch/dao/database_template.h>
#include <prolarch/dao/schema_objects.h>

// The objects of a file that the template owns: its views (with the triggers that make some of
// them updatable), its indexes and the rows of [Saved Queries]. They hold no data, and a file of
// the template's version and stamp may still hold them as an earlier build of the same release
// wrote them, or as somebody else made them.
namespace pgmedit::versions {

enum class TemplateObjects {
  Current,    // the file held the template's objects already; nothing was written
  BroughtUp,  // the objects that differed were made the template's, in one transaction, and read back
  Declined,   // the file's own objects were not to be removed: nothing was written
  Failed,     // the file could not be read, or an object not written: the file is as it was
};

struct BringUp {
  TemplateObjects result = TemplateObjects::Failed;
  std::string object;  // when Failed: the object at fault (empty: the file as a whole)
  std::string reason;  // when Failed: what went wrong with it
};

// The objects of the file's own that a bring-up removes, by name: the views, and the
// triggers and indexes on the template's tables and views (or on a view that goes), of names that
// the template does not have. The file's triggers and indexes on its own tables (the tables that
// the template lacks) belong to those tables and stay, as do the template's objects that an
// earlier build wrote otherwise (they are made the template's).
std::vector<prolarch::dao::SchemaObject> ObjectsOfItsOwn(const std::vector<prolarch::dao::SchemaObject>& fileSchema,
                                                         const prolarch::dao::DatabaseTemplate& databaseTemplate);

// Asked with the objects of the file's own that a bring-up would remove (never empty): true to
// remove them.
using MayRemove = std::function<bool(const std::vector<prolarch::dao::SchemaObject>& objects)>;

// Makes the file's views, triggers, indexes and saved queries the template's: a view, trigger or
// index that differs from the template's (or is missing) is made again with the template's text, a
// saved query that differs (or is missing) takes the template's row, and the objects of the file's
// own (ObjectsOfItsOwn) are removed, once `mayRemove` allows it (they are no part of a programming
// database; rows of [Saved Queries] that the template does not have stay, never run). Names compare
// by the one letter-case rule, statements by their definition. What was written is read back and
// held against the template before it is committed. Only for a file of the template's version (the
// version check gave 0) that may be written: every other file is rebuilt first, and a read-only one
// is read as it is.
[[nodiscard]] BringUp BringUpTemplateObjects(prolarch::dao::Database& db,
                                             const prolarch::dao::DatabaseTemplate& databaseTemplate,
                                             const MayRemove& mayRemove);

}  // namespace pgmedit::versions
