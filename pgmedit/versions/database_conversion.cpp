#include "versions/database_conversion.h"

#include <functional>
#include <string>

#include <prolarch/dao/error.h>

#include "versions/old_schema_copiers.h"
#include "versions/table_copy.h"
#include "versions/version_check.h"
#include "versions/work_file.h"

namespace pgmedit::versions {
namespace {

using prolarch::dao::Database;
using prolarch::dao::DaoError;

constexpr int16_t kDone = 0;
constexpr int16_t kFailed = 2;

struct CopyStep {
  std::function<int16_t()> copy;
  const char* cancelled;
};

// Runs the copiers in order; the first that fails stops the rest, with its cancel message.
bool RunCopiers(const std::vector<CopyStep>& steps, const VersionContext& context) {
  for (const CopyStep& step : steps) {
    if (step.copy() == kCopied) continue;
    Tell(context, step.cancelled);
    return false;
  }
  return true;
}

bool FillConverted(Database& work, Database& old, const VersionContext& context) {
  double level = GetOldSchemaLevel(old);
  RecordOriginalVersion(work, level);
  TableCopyFrame frame(work, old, context);
  bool nfpa72a = false;
  return RunCopiers({{[&] { return ConvertNodes(frame, nfpa72a); }, "Update cancelled during Node Copy"},
                     {[&] { return ConvertLoops(frame); }, "Update cancelled during Loop Copy"},
                     {[&] { return ConvertDevices(frame, nfpa72a); }, "Update cancelled during Device Copy"},
                     {[&] { return ConvertAnnunciators(frame); }, "Update cancelled during Annunciator Copy"},
                     {[&] { return ConvertAnnunciatorPoints(frame); }, "Update cancelled during Annunciator Point Copy"}},
                    context);
}

}  // namespace

int16_t ConvertDatabase(Database& db, const VersionContext& context) {
  context.ui.Message({.title = "Convert Database",
                      .text = "The Selected Database will be converted to the latest Prolarch KX40 template.\r\n"});
  try {
    const Replacement outcome = ReplaceFromTemplate(db.Name(), context.templatePath, context,
                                                    [&](Database& work) { return FillConverted(work, db, context); });
    if (outcome == Replacement::TemplateMissing) Tell(context, "Update cancelled.");
    if (outcome != Replacement::Replaced) return kFailed;
    db.Close();
  } catch (const DaoError& error) {
    Tell(context, "An error occurred while updating database.\r\n\r\n" + std::string(error.Description()) +
                      "\r\n\r\nUpdate of Database Cancelled.");
    return kFailed;
  }
  context.setNote("Database Update Complete.");
  return kDone;
}

int16_t UpdateDatabase(Database&, const VersionContext& context) {
  context.ui.Message({.title = "Update Database",
                      .text = "The selected database was made from another revision of the database template and must "
                              "be updated before it can be used. This release cannot update databases; the database "
                              "has not been opened or changed.",
                      .icon = prolarch::ui::Icon::Exclamation});
  return kFailed;
}

}  // namespace pgmedit::versions
