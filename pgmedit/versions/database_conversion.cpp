#include "versions/database_conversion.h"

#include <functional>
#include <string>

#include <prolarch/dao/error.h>
#include <prolarch/dao/files.h>

#include "versions/copy_steps.h"
#include "versions/old_schema_copiers.h"
#include "versions/table_copy.h"
#include "versions/update_copiers.h"
#include "versions/version_check.h"
#include "versions/work_file.h"

namespace pgmedit::versions {
namespace {

using prolarch::dao::Database;
using prolarch::dao::DaoError;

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

bool FillUpdated(Database& work, Database& picked, const VersionContext& context) {
  double version = 0;
  RecordOriginalVersion(work, version);
  TableCopyFrame frame(work, picked, context);
  bool nfpa72a = false;
  std::vector<CopyStep> steps = {
      {[&] { return UpdateNodes(frame, nfpa72a); }, "Update cancelled during QX7391 System Data Copy"},
      {[&] { return UpdateLoops(frame); }, "Update cancelled during QX7391 Loop Data Copy"},
      {[&] { return UpdateDevices(frame, nfpa72a); }, "Update cancelled during QX7391 Device Data Copy"},
      {[&] { return UpdateAnnunciators(frame); }, "Update cancelled during QX7391 Annunciator Data Copy"},
      {[&] { return UpdateAnnunciatorPoints(frame); }, "Update cancelled during QX7391 Annunciator Point Data Copy"}};
  for (const DiagnosticsTable& table : DiagnosticsTables())
    steps.push_back({[&] { return frame.Copy(table.copier); }, std::string(table.cancelled)});
  return RunCopiers(steps, context);
}

// Rebuilds the file of `db` from the template through `fill`, which reads the file through the
// hold that keeps every other program out of it until it is replaced; the box announces it. Why a
// rebuild stopped is told once the hold has ended.
RebuildResult Rebuild(Database& db, const VersionContext& context, const char* title,
                      const std::function<bool(Database& work, Database& held, const VersionContext&)>& fill) {
  BoxesAfterHold boxes(context);
  const VersionContext& held = boxes.Held();
  const RebuildResult result = [&] {
    try {
      prolarch::dao::HeldDatabase file(db.Name());
      held.ui.Message(
          {.title = title, .text = "The Selected Database will be converted to the latest Prolarch KX40 template.\r\n"});
      const Replacement outcome = ReplaceFromTemplate(file, held.templatePath, held,
                                                      [&](Database& work) { return fill(work, file.Db(), held); });
      if (outcome == Replacement::TemplateMissing) TellStopped(held, "Update cancelled.");
      if (outcome != Replacement::Replaced) return RebuildResult::Failed;
      db.Close();
    } catch (const DaoError& error) {
      TellUpdateFailed(held, error);
      return RebuildResult::Failed;
    }
    return RebuildResult::Done;
  }();
  boxes.Show();
  if (result == RebuildResult::Done) context.setNote("Database Update Complete.");
  return result;
}

}  // namespace

RebuildResult ConvertDatabase(Database& db, const VersionContext& context) {
  return Rebuild(db, context, "Convert Database", FillConverted);
}

RebuildResult UpdateDatabase(Database& db, const VersionContext& context) {
  return Rebuild(db, context, "Update Database", FillUpdated);
}

}  // namespace pgmedit::versions
