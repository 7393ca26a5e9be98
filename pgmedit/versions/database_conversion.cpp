#include "versions/database_conversion.h"

#include <functional>
#include <string>
#include <vector>

#include <prolarch/dao/error.h>
#include <prolarch/dao/files.h>

#include "versions/copy_steps.h"
#include "versions/current_rebuild.h"
#include "versions/old_schema_copiers.h"
#include "versions/own_parts.h"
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

// Told or asked with the file held, before anything is written: false when the user declined.
using Announcement = std::function<bool(prolarch::dao::HeldDatabase& file, const VersionContext& held)>;
// Writes the work file from what the hold reads and puts it in the file's place.
using Replacing = std::function<Replacement(prolarch::dao::HeldDatabase& file, const VersionContext& held)>;

// Rebuilds the file of `db` through `replace`, which reads the file through the hold that keeps
// every other program out of it until it is replaced; `announce` comes first. Why a rebuild stopped
// is told once the hold has ended.
RebuildResult Rebuild(Database& db, const VersionContext& context, const Announcement& announce,
                      const Replacing& replace) {
  BoxesAfterHold boxes(context);
  const VersionContext& held = boxes.Held();
  const RebuildResult result = [&] {
    try {
      prolarch::dao::HeldDatabase file(db.Name());
      if (!announce(file, held)) return RebuildResult::Declined;
      const Replacement outcome = replace(file, held);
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

constexpr char kConvertNotice[] = "The Selected Database will be converted to the latest Prolarch KX40 template.\r\n";

Replacing FromTemplate(const std::function<bool(Database& work, Database& held, const VersionContext&)>& fill) {
  return [fill](prolarch::dao::HeldDatabase& file, const VersionContext& held) {
    return ReplaceFromTemplate(file, held.templatePath, held,
                               [&](Database& work) { return fill(work, file.Db(), held); });
  };
}

// The update's announcement; the tables that it cannot carry, when the file has any, are named and
// may be declined.
bool AnnounceUpdate(prolarch::dao::HeldDatabase& file, const VersionContext& held) {
  // Without a template the update stops at its copy and says so.
  const auto databaseTemplate = ReadTemplate(held.templatePath);
  std::vector<OwnTable> lost;
  if (databaseTemplate) lost = TablesOfItsOwn(file.Db(), *databaseTemplate);
  if (lost.empty()) {
    held.ui.Message({.title = "Update Database", .text = kConvertNotice});
    return true;
  }
  return held.ui.Message({.title = "Update Database",
                          .text = std::string(kConvertNotice) +
                                  "\r\nThe database has tables that this release does not have. The update cannot "
                                  "carry them into the updated database; they will be lost:\r\n\r\n" +
                                  TableLines(lost) +
                                  "\r\nChoose OK to update the database and open it, or Cancel to leave the file as "
                                  "it is, unopened.",
                          .buttons = prolarch::ui::Buttons::OkCancel,
                          .icon = prolarch::ui::Icon::Question}) == prolarch::ui::Answer::Ok;
}

}  // namespace

RebuildResult ConvertDatabase(Database& db, const VersionContext& context) {
  return Rebuild(
      db, context,
      [](prolarch::dao::HeldDatabase&, const VersionContext& held) {
        held.ui.Message({.title = "Convert Database", .text = kConvertNotice});
        return true;
      },
      FromTemplate(FillConverted));
}

RebuildResult UpdateDatabase(Database& db, const VersionContext& context) {
  return Rebuild(db, context, AnnounceUpdate, FromTemplate(FillUpdated));
}

RebuildResult RebuildCurrentDatabase(Database& db, const prolarch::dao::DatabaseTemplate& databaseTemplate,
                                     const prolarch::dao::TableDifference& difference, const VersionContext& context) {
  return Rebuild(
      db, context,
      [&](prolarch::dao::HeldDatabase& file, const VersionContext& held) {
        return MayRebuildCurrent(file.Db(), databaseTemplate, difference, held);
      },
      [&](prolarch::dao::HeldDatabase& file, const VersionContext& held) {
        return ReplaceFromHeldFile(
            file, [&](Database& work) { return RemakeTemplateTables(work, file.Db(), databaseTemplate, held); });
      });
}

}  // namespace pgmedit::versions
