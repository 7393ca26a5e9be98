#include "versions/save_as_version.h"

#include <string>
#include <string_view>
#include <vector>

#include <prolarch/dao/error.h>
#include <prolarch/dao/files.h>
#include <prolarch/dao/recordset.h>

#include "files/file_test.h"
#include "identity/program_identity.h"
#include "versions/copy_steps.h"
#include "versions/export_copiers.h"
#include "versions/own_parts.h"
#include "versions/table_copy.h"
#include "versions/version_check.h"
#include "versions/work_file.h"

namespace pgmedit::versions {
namespace {

using prolarch::dao::Database;
using prolarch::dao::DaoError;

struct Release {
  double version;
  const char* name;
  const char* templateFile;
};
constexpr Release kReleases[] = {{2.77, "2.77", "qx7391_277.dat"}, {2.82, "2.82", "qx7391_282.dat"}, {3.0, "3.0", "qx7391_3.dat"}};

// What no old release holds.
constexpr const char* kNeverHeld[] = {
    "the site of every node (every node is saved without one)",
    "JCI QB-NET installed",
    "Signal Silence Inhibit Mode",
    "Improved Diagnostics Present",
    "the site of the node that a crash backup belongs to",
    "the detector and module modes of the loops",
    "the clear air level and the events of the points",
    "the diagnostics data",
};

// Settings that a release holds when its [Nodes] has the column.
struct OldSetting {
  const char* column;
  const char* shown;
};
constexpr OldSetting kOldSettings[] = {
    {"Daylight Savings Time", "Daylight Saving"},
    {"ASR Lockout", "ASR Lockout"},
    {"ASR Lockout During LAN Failure", "ASR Lockout During LAN Failure"},
    {"TXB Supports Dual Port", "TXB Supports Dual Port"},
    {"QB 5512 installed", "QB 5512 installed"},
    {"ANX Supervisory", "ANX Supervisory"},
    {"Detector Verification Count", "Detector Verification Count"},
    {"TimeSync", "Time Synchronization"},
    {"InternationalAlarm", "International Alarm"},
    {"HighRateBatteryCharge", "High Rate Battery Charge"},
};

// The node numbers that several sites use; the old releases have no site.
std::string SharedNodeNumbers(Database& db) {
  std::string numbers;
  for (prolarch::dao::Recordset shared = db.OpenRecordset(
           "SELECT [Node ID] FROM [QX7391 System Data] WHERE NOT ([NetworkID] = 0 AND [Node ID] = 0) "
           "GROUP BY [Node ID] HAVING count(*) > 1 ORDER BY [Node ID]",
           prolarch::dao::RecordsetType::Snapshot);
       !shared.Eof(); shared.MoveNext())
    numbers += (numbers.empty() ? "" : ", ") + shared.Field(0).AsTextOr("");
  return numbers;
}

// What the release cannot hold, one line each: what no old release holds, the settings that this
// one lacks, and the database's tables that are not this release's own.
std::string Losses(Database& db, const std::string& templatePath, const VersionContext& context) {
  std::string lines;
  for (const char* loss : kNeverHeld) lines += std::string("    ") + loss + "\r\n";
  Database oldTemplate = Database::Open(templatePath, {.readOnly = true});
  for (const OldSetting& setting : kOldSettings)
    if (!oldTemplate.FieldExists("Nodes", setting.column)) lines += std::string("    ") + setting.shown + "\r\n";
  if (const auto current = ReadTemplate(context.templatePath)) lines += TableLines(TablesOfItsOwn(db, *current));
  return lines;
}

// Refuses what cannot be saved and lets the user decline the losses; true to go on.
bool MaySave(Database& db, const Release& release, const std::string& templatePath, const VersionContext& context) {
  const std::string shared = SharedNodeNumbers(db);
  if (!shared.empty()) {
    TellStopped(context, std::string("The database cannot be saved as version ") + release.name +
                             ": nodes of several sites have the node numbers " + shared + ".\r\n\r\nVersion " +
                             release.name + " has no sites and holds each node number once. Nothing has been saved.");
    return false;
  }
  if (!FileExists(templatePath)) return true;  // the template copy tells the user
  const prolarch::ui::Answer answer = context.ui.Message(
      {.title = kProgramTitle,
       .text = std::string("Version ") + release.name + " cannot hold the following, which will be lost:\r\n\r\n" +
               Losses(db, templatePath, context) + "\r\nSave the database as version " + release.name + "?",
       .buttons = prolarch::ui::Buttons::OkCancel});
  return answer == prolarch::ui::Answer::Ok;
}

bool FillExported(Database& work, Database& open, const VersionContext& context) {
  TableCopyFrame frame(work, open, context);
  return RunCopiers({{[&] { return ExportNodes(frame); }, "Update cancelled during Node Copy"},
                     {[&] { return ExportLoops(frame); }, "Update cancelled during Loop Copy"},
                     {[&] { return ExportDevices(frame); }, "Update cancelled during Device Copy"},
                     {[&] { return ExportAnnunciators(frame); }, "Update cancelled during Annunciator Copy"},
                     {[&] { return ExportAnnunciatorPoints(frame); }, "Update cancelled during Annunciator Point Copy"}},
                    context);
}

}  // namespace

bool SaveAsVersion(std::optional<Database>& db, double version, const VersionContext& context) {
  if (!db || !db->IsOpen() || !FileExists(db->Name())) return false;
  const Release* release = nullptr;
  for (const Release& r : kReleases)
    if (r.version == version) release = &r;
  if (!release) return false;
  const std::string templatePath = context.oldTemplateFolder + "/" + release->templateFile;
  BoxesAfterHold boxes(context);
  const VersionContext& heldContext = boxes.Held();
  const bool saved = [&] {
    // The older release's file takes the place of the database's, made beside it and written from
    // what the hold reads: a folder that cannot take it, or a file that cannot be held (read-only,
    // or in use by another program), is told before the user is asked to accept any loss.
    std::optional<prolarch::dao::HeldDatabase> held;
    const char* refused = "Save As cannot write in the folder of the database: ";
    try {
      prolarch::dao::CheckCanReplace(db->Name());
      refused = "Save As cannot replace the file of the database: ";
      held.emplace(db->Name());
    } catch (const DaoError& error) {
      TellStopped(heldContext, refused + std::string(error.Description()) +
                                   "\r\n\r\nThe database has not been saved as version " + release->name +
                                   "; it stays open as it was.");
      return false;
    }
    try {
      if (!MaySave(held->Db(), *release, templatePath, heldContext)) return false;
      const Replacement outcome = ReplaceFromTemplate(*held, templatePath, heldContext, [&](Database& work) {
        return FillExported(work, held->Db(), heldContext);
      });
      if (outcome == Replacement::TemplateMissing) TellStopped(heldContext, "Coversion failed during file copy.");
      return outcome == Replacement::Replaced;
    } catch (const DaoError& error) {
      TellUpdateFailed(heldContext, error);
      return false;
    }
  }();
  boxes.Show();
  if (!saved) return false;
  db.reset();
  context.setNote("Database Update Complete.");
  return true;
}

}  // namespace pgmedit::versions
