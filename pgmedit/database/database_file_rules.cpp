#include "database/database_file_rules.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <system_error>

#include <prolarch/dao/error.h>
#include <prolarch/dao/files.h>
#include <prolarch/dao/database_template.h>

#include "database/database_open.h"
#include "database/editor_version_context.h"
#include "files/file_test.h"
#include "identity/program_identity.h"
#include "session/basic_semantics.h"
#include "session/crash_recovery.h"
#include "session/database_error.h"
#include "session/diagnostic_nodes.h"
#include "session/template_file.h"
#include "versions/database_conversion.h"
#include "versions/version_check.h"

namespace pgmedit {
namespace {

using prolarch::dao::DaoError;
using prolarch::dao::OpenMode;
using prolarch::ui::Answer;
using prolarch::ui::Buttons;
using prolarch::ui::FileDialogKind;
using prolarch::ui::Icon;

constexpr char kNotCurrent[] = "Database is not current.  Please manually update the database before using it.";

// The length of a file in bytes; 0 when it cannot be read.
std::uintmax_t FileLength(const std::string& path) {
  std::error_code error;
  const std::uintmax_t length = std::filesystem::file_size(path, error);
  return error ? 0 : length;
}

// Nothing at the chosen path. An empty file is there: opening it tells the user that it is no
// programming database.
bool IsMissing(const std::string& path) {
  std::error_code error;
  return !std::filesystem::exists(path, error);
}

// The file of a database that the editor holds open.
bool IsOpenDatabase(const OpenDatabases& databases, const std::string& path) {
  return (databases.MainDb.IsOpen() && SameFile(path, databases.MainDb.db->Name())) ||
         (databases.OtherDb.IsOpen() && SameFile(path, databases.OtherDb.db->Name()));
}

}  // namespace

std::string DatabaseFileRules::ChooseDatabase(const char* title, bool clearFirst) {
  if (clearFirst) fileName_.clear();
  fileName_ = ui_.ChooseFile(
      {.kind = FileDialogKind::Open, .title = title, .filter = "QX7391 Files|*.mdb", .filterIndex = 1, .fileName = fileName_});
  return fileName_;
}

void DatabaseFileRules::Say(const std::string& text) { ui_.Message({.title = kProgramTitle, .text = text}); }

bool DatabaseFileRules::MayBeRebuilt(const CheckedDatabase& chosen) {
  try {
    if (!chosen.db.IsReadOnly()) return true;
    Say(TablesRefusal(chosen.db.Name(), *chosen.tables));
  } catch (const DaoError& error) {
    ShowDatabaseError(ui_, "PickFileNodeb: ", error);
  }
  return false;
}

bool DatabaseFileRules::TakenAsItIs(const CheckedDatabase& chosen) {
  if (chosen.version.status != versions::VersionStatus::Current) {
    ui_.Message({.title = "Open Database", .text = kNotCurrent});
    return false;
  }
  if (chosen.tables) {
    ui_.Message({.title = "Open Database", .text = TablesRefusal(chosen.db.Name(), *chosen.tables)});
    return false;
  }
  return true;
}

OpenResult DatabaseFileRules::OpenForEditing(const std::string& path, DatabaseFlowWindow& window) {
  if (path.empty() || IsMissing(path)) return OpenResult::NothingChosen;
  constexpr char kLabel[] = "PickFileNodeb: ";
  std::optional<CheckedDatabase> chosen = OpenAndCheck(ui_, path, TemplatePath(options_), OpenMode::Shared, kLabel);
  if (!chosen) return OpenResult::Refused;
  if (chosen->version.status == versions::VersionStatus::Unusable) return OpenResult::Refused;
  if (chosen->tables && !MayBeRebuilt(*chosen)) return OpenResult::Refused;
  if (!chosen->IsTheTemplates()) {
    const versions::VersionContext context =
        EditorVersionContext(ui_, options_, [&window](const std::string& text) { window.SetNote(text); });
    const versions::RebuildResult result =
        chosen->tables ? versions::RebuildCurrentDatabase(chosen->db, *chosen->heldAgainst, *chosen->tables, context)
        : chosen->version.status == versions::VersionStatus::OldSchema ? versions::ConvertDatabase(chosen->db, context)
                                                                        : versions::UpdateDatabase(chosen->db, context);
    if (result == versions::RebuildResult::Declined) return OpenResult::NothingChosen;
    if (result != versions::RebuildResult::Done) return OpenResult::Refused;
    // A converted or updated file replaced the chosen one: open it again as it now is, against the
    // template it was rebuilt from.
    std::shared_ptr<const prolarch::dao::DatabaseTemplate> heldAgainst =
        chosen->heldAgainst ? chosen->heldAgainst : versions::ReadTemplate(TemplatePath(options_));
    chosen.reset();
    if (!heldAgainst) {
      ShowDatabaseError(ui_, kLabel, DaoError(prolarch::dao::jet::kFileNotFound,
                                              "The database template " + TemplatePath(options_) + " cannot be read."));
      return OpenResult::Refused;
    }
    std::optional<prolarch::dao::Database> rebuilt = OpenRebuilt(ui_, path, *heldAgainst, kLabel);
    if (!rebuilt) return OpenResult::Refused;
    chosen = CheckedDatabase{std::move(*rebuilt), {versions::VersionStatus::Current}, std::move(heldAgainst), {}};
  } else if (const BroughtUp brought = BringUpForEditing(ui_, chosen->db, *chosen->heldAgainst, kLabel);
             brought != BroughtUp::Ready) {
    return brought == BroughtUp::Declined ? OpenResult::NothingChosen : OpenResult::Refused;
  }

  databases_.MainDb.Take(std::move(chosen->db), path, chosen->heldAgainst);
  std::vector<NodeListRow> rows;
  try {
    databases_.OpenDbVersion = 0;
    versions::RecordOriginalVersion(*databases_.MainDb.db, databases_.OpenDbVersion);
    rows = pgmedit::ReadNodeList(*databases_.MainDb.db);
  } catch (const DaoError& error) {
    ShowDatabaseError(ui_, kLabel, error);
    databases_.MainDb.Clear();
    window.ShowMenus(DatabaseMenus::NoDatabase);
    return OpenResult::Refused;
  }
  // The menus and the result are those of the node list as it was found.
  if (rows.empty()) {
    window.ShowMenus(DatabaseMenus::WithoutNodes);
    return HasDiagnosticNodes(ui_, databases_.MainDb) != basic::kFalse ? OpenResult::OpenedWithoutNodes
                                                                       : OpenResult::OpenedEmpty;
  }
  window.ShowMenus(DatabaseMenus::WithNodes);
  if (UpdateAlarmPointTracking(ui_, *databases_.MainDb.db))
    Say("The tracking option is no longer available for Fire Alarm points.\r\nTracking has been disabled for all "
        "Fire Alarm points found in the database.");
  RecoverUnfinishedEdit(ui_, *databases_.MainDb.db, options_);
  return OpenResult::OpenedWithNodes;
}

PickResult DatabaseFileRules::PickMain(const std::string& path) {
  if (path.empty()) return PickResult::NothingChosen;
  if (IsMissing(path)) return PickResult::Missing;
  constexpr char kLabel[] = "PickFileNode: ";
  std::optional<CheckedDatabase> chosen = OpenAndCheck(ui_, path, TemplatePath(options_), OpenMode::Shared, kLabel);
  if (!chosen) return PickResult::Refused;
  if (chosen->version.status == versions::VersionStatus::Unusable) return PickResult::Unusable;
  if (!TakenAsItIs(*chosen)) return PickResult::Refused;
  std::vector<NodeListRow> rows;
  try {
    rows = pgmedit::ReadNodeList(chosen->db);
  } catch (const DaoError& error) {
    ShowDatabaseError(ui_, kLabel, error);
    return PickResult::Refused;
  }
  // The frames' lists work on the nodes of the database: one without nodes is no choice.
  if (rows.empty()) {
    ui_.Message({.title = "No Nodes Found!", .text = "Database has no nodes defined."});
    return PickResult::NoNodes;
  }

  if (const BroughtUp brought = BringUpForEditing(ui_, chosen->db, *chosen->heldAgainst, kLabel);
      brought != BroughtUp::Ready)
    return brought == BroughtUp::Declined ? PickResult::NothingChosen : PickResult::Refused;
  databases_.MainDb.Take(std::move(chosen->db), path, chosen->heldAgainst);
  try {
    // The database taken is current: its remembered original version is the one to show.
    databases_.OpenDbVersion = 0;
    versions::RecordOriginalVersion(*databases_.MainDb.db, databases_.OpenDbVersion);
  } catch (const DaoError& error) {
    ShowDatabaseError(ui_, kLabel, error);
  }
  RecoverUnfinishedEdit(ui_, *databases_.MainDb.db, options_);
  return PickResult::Taken;
}

PickResult DatabaseFileRules::TakeOtherDb(const std::string& path, OpenMode mode, const char* label) {
  std::optional<CheckedDatabase> chosen = OpenAndCheck(ui_, path, TemplatePath(options_), mode, label);
  if (!chosen) return PickResult::Refused;
  if (chosen->version.status == versions::VersionStatus::Unusable) return PickResult::Unusable;
  if (!TakenAsItIs(*chosen)) return PickResult::Refused;
  databases_.OtherDb.Take(std::move(chosen->db), path, chosen->heldAgainst);
  return PickResult::Taken;
}

PickResult DatabaseFileRules::PickCopyDestination(const std::string& path) {
  // The copy writes into the file that the slot names, so a cancelled or refused choice must
  // leave none.
  databases_.OtherDb.Clear();
  if (path.empty()) return PickResult::NothingChosen;
  if (IsMissing(path)) return PickResult::Missing;
  constexpr char kLabel[] = "Pick2FilesNode: ";
  // The open database's own file cannot be held for the copy without shutting the editor out.
  if (SameFile(path, databases_.MainDb.path) && databases_.MainDb.IsOpen()) {
    ShowDatabaseError(ui_, kLabel,
                      DaoError(prolarch::dao::jet::kTableLocked,
                               "The destination is the database open in the editor; choose another file."));
    return PickResult::Refused;
  }
  const PickResult taken = TakeOtherDb(path, OpenMode::Exclusive, kLabel);
  if (taken != PickResult::Taken) return taken;
  // A file of which another copy of the editor edits a node takes no copy: it is not held meanwhile.
  if (RecoverUnfinishedEdit(ui_, *databases_.OtherDb.db, options_) == Recovery::EditedElsewhere) {
    databases_.OtherDb.Clear();
    return PickResult::Refused;
  }
  return PickResult::Taken;
}

PickResult DatabaseFileRules::PickComparison(const std::string& path) {
  databases_.OtherDb.Clear();
  if (path.empty()) return PickResult::NothingChosen;
  if (IsMissing(path)) return PickResult::Missing;
  const PickResult taken = TakeOtherDb(path, OpenMode::Shared, "PickCompFileNode: ");
  if (taken != PickResult::Taken) return taken;
  if (NodeList(databases_.OtherDb, "Data2: ").empty()) {
    ui_.Message({.title = "No Nodes Found!", .text = "Database has no nodes defined."});
    databases_.OtherDb.Clear();
    return PickResult::NoNodes;
  }
  RecoverUnfinishedEdit(ui_, *databases_.OtherDb.db, options_);
  return PickResult::Taken;
}

std::vector<NodeListRow> DatabaseFileRules::NodeList(DatabaseSlot& slot, const char* label) {
  if (!slot.IsOpen()) return {};
  try {
    return pgmedit::ReadNodeList(*slot.db);
  } catch (const DaoError& error) {
    ShowDatabaseError(ui_, label, error);
    return {};
  }
}

NewResult DatabaseFileRules::CreateDatabase(DatabaseFlowWindow& window) {
  const std::string path = ui_.ChooseFile({.kind = FileDialogKind::Save,
                                           .title = "Create Database",
                                           .filter = "QX7391  Files (.mdb)|*.mdb",
                                           .filterIndex = 1,
                                           .fileName = fileName_,
                                           .confirmOverwrite = true});
  if (path.empty()) return NewResult::NothingChosen;
  fileName_ = path;
  if (!CopyTemplateTo(path, window)) return NewResult::NotCreated;
  try {
    auto heldAgainst = prolarch::dao::DatabaseTemplate::Read(TemplatePath(options_));
    prolarch::dao::Database made = prolarch::dao::Database::Open(path, {.queries = heldAgainst->Queries()});
    databases_.MainDb.Take(std::move(made), path, std::move(heldAgainst));
  } catch (const DaoError& error) {
    ShowDatabaseError(ui_, "newdb: ", error);
    return NewResult::NotCreated;
  }
  return NewResult::Created;
}

bool DatabaseFileRules::CopyTemplateTo(const std::string& path, DatabaseFlowWindow& window) {
  const std::string templatePath = TemplatePath(options_);
  if (!FileExists(templatePath)) {
    ui_.Message({.title = "File not found Error",
                 .text = "Cannot find file QX7391.dat New Database not created.",
                 .icon = Icon::Exclamation});
    window.ShowMenus(DatabaseMenus::DatabaseMenu);
    return false;
  }
  bool copied = !IsOpenDatabase(databases_, path);
  if (copied) {
    try {
      prolarch::dao::CopyDatabaseFile(templatePath, path, true);
    } catch (const DaoError&) {
      copied = false;
    }
  }
  window.ShowMenus(DatabaseMenus::DatabaseMenu);
  if (!copied) {
    ui_.Message({.title = "File Delete Error",
                 .text = "Database file in use. Cannot Delete! New Database not created.",
                 .icon = Icon::Exclamation});
  }
  return copied;
}

void DatabaseFileRules::CompactDatabases(DatabaseFlowWindow& window) {
  for (bool first = true;; first = false) {
    const Answer answer =
        ui_.Message({.title = "Compact Database",
                     .text = first ? "Do you want to Compact a Database?" : "Do you want to Compact another Database?",
                     .buttons = Buttons::YesNo,
                     .icon = Icon::Question,
                     .defaultButton = 2});
    if (answer != Answer::Yes) return;
    fileName_ = ui_.ChooseFile({.kind = FileDialogKind::Open,
                                .title = "Compact Database",
                                .filter = "KX40 Files|*.mdb",
                                .filterIndex = 1,
                                .fileName = fileName_});
    if (fileName_.empty()) return;
    Compact(fileName_, window);
  }
}

void DatabaseFileRules::Compact(const std::string& path, DatabaseFlowWindow& window) {
  window.SetNote("Compacting " + path);
  const std::uintmax_t before = FileLength(path);
  try {
    prolarch::dao::CompactDatabase(path);
  } catch (const DaoError& error) {
    Say("Error Compacting Database " + path);
    Say(std::string("Error: ") + error.Description());
    return;
  }
  window.SetNote("Compact Completed.");
  const std::uintmax_t after = FileLength(path);
  const std::string nl = "\n\r";
  Say("Compact Complete." + nl + nl + "File:       " + path + nl + "Before: " + std::to_string(before) + " bytes." +
      nl + "After:    " + std::to_string(after) + " bytes.");
}

}  // namespace pgmedit
