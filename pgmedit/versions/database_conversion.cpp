#include "versions/database_conversion.h"

#include <prolarch/platform/ui.h>

namespace pgmedit::versions {
namespace {

constexpr int16_t kFailed = 2;

int16_t Refuse(const char* title, const char* text) {
  prolarch::ui::Current().Message({.title = title, .text = text, .icon = prolarch::ui::Icon::Exclamation});
  return kFailed;
}

}  // namespace

int16_t ConvertDatabase(prolarch::dao::Database&) {
  return Refuse("Convert Database",
                "The selected database was made by release 2.77, 2.82 or 3.0 and must be converted to the "
                "current database version before it can be used. This release cannot convert databases; "
                "the database has not been opened or changed.");
}

int16_t UpdateDatabase(prolarch::dao::Database&) {
  return Refuse("Update Database",
                "The selected database was made from another revision of the database template and must be "
                "updated before it can be used. This release cannot update databases; the database has not "
                "been opened or changed.");
}

}  // namespace pgmedit::versions
