// New databases, copied from the template, and the compaction of databases at the end of the
// program. A user's file is only ever replaced whole: the new file is written beside it and
// renamed over it, so a failure leaves it as it was.
#include <filesystem>
#include <string>
#include <system_error>


#include <prolarch/dao/error.h>
#include <prolarch/dao/files.h>
#include <prolarch/platform/ui.h>

#include "session/basic_semantics.h"
#include "session/database_error.h"
#include "database/database_open.h"
#include "session/file_test.h"
#include "shell/menu.h"
#include "identity/program_identity.h"
#include "session/template_file.h"

namespace {

using pgmedit::basic::kFalse;
using pgmedit::basic::kTrue;
using prolarch::dao::DaoError;
using prolarch::ui::Answer;
using prolarch::ui::Buttons;
using prolarch::ui::Icon;

void Say(const std::string& text) { prolarch::ui::Current().Message({.title = pgmedit::kProgramTitle, .text = text}); }

// The length of a file in bytes; 0 when it cannot be read.
std::uintmax_t FileLength(const std::string& path) {
  std::error_code error;
  const std::uintmax_t length = std::filesystem::file_size(path, error);
  return error ? 0 : length;
}

// The file of a database that the editor holds open.
bool IsOpenDatabase(const pgmedit::Session& state, const std::string& path) {
  return (state.MainDb.IsOpen() && pgmedit::SameFile(path, state.MainDb.db->Name())) ||
         (state.OtherDb.IsOpen() && pgmedit::SameFile(path, state.OtherDb.db->Name())) ||
         (state.CompareDb.IsOpen() && pgmedit::SameFile(path, state.CompareDb.db->Name()));
}

}  // namespace

int16_t Menu::newdb() {
  const std::string path = prolarch::ui::Current().ChooseFile({.kind = prolarch::ui::FileDialogKind::Save,
                                                               .title = "Create Database",
                                                               .filter = "QX7391  Files (.mdb)|*.mdb",
                                                               .filterIndex = 1,
                                                               .fileName = fileName_,
                                                               .confirmOverwrite = true});
  if (path.empty()) {
    ShowDatabaseMenu();
    Unload();
    return 0;
  }
  fileName_ = path;
  const int16_t made = NewDB2(path);
  Unload();
  if (made != 1) return 0;

  try {
    prolarch::dao::Database db = prolarch::dao::Database::Open(path);
    session_.MainDb.Take(std::move(db), path);
  } catch (const DaoError& error) {
    pgmedit::ShowDatabaseError(prolarch::ui::Current(), "newdb: ", error);
    return 0;
  }
  menus_.NewDatabaseItems();
  // Reading the new file's node list loads the dialog again, for the New Node command next.
  host_.Open(pgmedit::WindowId::Of(pgmedit::EditorWindow::Menu));
  return 1;
}

int16_t Menu::NewDB2(const std::string& path) {
  const std::string templatePath = pgmedit::TemplatePath(session_.Options);
  if (pgmedit::FileExists(templatePath) == kFalse) {
    prolarch::ui::Current().Message({.title = "File not found Error",
                                     .text = "Cannot find file QX7391.dat New Database not created.",
                                     .icon = Icon::Exclamation});
    ShowDatabaseMenu();
    return 0;
  }
  bool copied = !IsOpenDatabase(session_, path);
  if (copied) {
    SetBusy(true);
    try {
      prolarch::dao::CopyDatabaseFile(templatePath, path, true);
    } catch (const DaoError&) {
      copied = false;
    }
    SetBusy(false);
  }
  ShowDatabaseMenu();
  if (!copied) {
    prolarch::ui::Current().Message({.title = "File Delete Error",
                                     .text = "Database file in use. Cannot Delete! New Database not created.",
                                     .icon = Icon::Exclamation});
    return 0;
  }
  return 1;
}

void Menu::CompactFile() {
  main_.CloseMdbs();
  for (bool first = true;; first = false) {
    const Answer answer = prolarch::ui::Current().Message(
        {.title = "Compact Database",
         .text = first ? "Do you want to Compact a Database?" : "Do you want to Compact another Database?",
         .buttons = Buttons::YesNo,
         .icon = Icon::Question,
         .defaultButton = 2});
    if (answer != Answer::Yes) return;
    const std::string path = prolarch::ui::Current().ChooseFile({.kind = prolarch::ui::FileDialogKind::Open,
                                                                 .title = "Compact Database",
                                                                 .filter = "KX40 Files|*.mdb",
                                                                 .filterIndex = 1,
                                                                 .fileName = fileName_});
    fileName_ = path;
    if (path.empty()) {
      Unload();
      return;
    }
    Unload();
    CompactDatabaseFile(path, main_);
  }
}

void CompactDatabaseFile(const std::string& path, pgmedit::MainWindow& main) {
  const auto note = [&main](const std::string& text) { main.SetNote(text); };
  note("Compacting " + path);
  const std::uintmax_t before = FileLength(path);
  try {
    prolarch::dao::CompactDatabase(path);
  } catch (const DaoError& error) {
    Say("Error Compacting Database " + path);
    Say(std::string("Error: ") + error.Description());
    return;
  }
  note("Compact Completed.");
  const std::uintmax_t after = FileLength(path);
  const std::string nl = "\n\r";
  Say("Compact Complete." + nl + nl + "File:       " + path + nl + "Before: " + std::to_string(before) + " bytes." +
      nl + "After:    " + std::to_string(after) + " bytes.");
}
