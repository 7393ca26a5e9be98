#include "shell/main_command_rules.h"

#include "database/editor_version_context.h"
#include "identity/program_identity.h"
#include "session/install_detection.h"
#include "session/panel_caption.h"
#include "shell/main_window_flow.h"
#include "versions/save_as_version.h"
#include "versions/version_check.h"

namespace pgmedit {

void MainCommandRules::Start() { menus_.Start(); }

void MainCommandRules::NodeCommandChosen(DialogMode mode) {
  if (mode == DialogMode::EditNode) session_.Edit.EditState = EditStage::EditNodeChosen;
  menus_.ShowDatabaseMenu(false);
  // The copy and the comparison leave the toolbar as it is.
  if (mode == DialogMode::NewNode || mode == DialogMode::EditNode || mode == DialogMode::DeleteNode)
    menus_.HideMainNodeToolButtons();
}

void MainCommandRules::CloseDialog(NodeDialogControl& dialog) {
  if (!dialog.CloseDialog()) RestoreMenusAfterDialog(menus_, session_.Shell);
}

DatabaseShown MainCommandRules::OpenDatabase(DatabaseFlowWindow& window, NodeDialogControl& dialog) {
  const OpenResult result = DatabaseFileRules(session_.Databases, session_.Options, ui_).OpenChosenForEditing(window);
  CloseDialog(dialog);
  switch (result) {
    case OpenResult::OpenedWithNodes:
      return {.caption = session_.Databases.OpenDbVersion != 0 ? CaptionShows::PathAndVersion : CaptionShows::Path,
              .dialog = std::nullopt};
    case OpenResult::OpenedWithoutNodes:
      // Closing the dialog gave the node buttons back: a file without nodes has none.
      menus_.NoNodeMenu();
      return {.caption = CaptionShows::Path, .dialog = std::nullopt};
    case OpenResult::OpenedEmpty:
      NodeCommandChosen(DialogMode::NewNode);
      return {.caption = CaptionShows::Path, .dialog = DialogMode::NewNode};
    case OpenResult::NothingChosen:
    case OpenResult::Refused: break;
  }
  return {};
}

DatabaseShown MainCommandRules::NewDatabase(DatabaseFlowWindow& window, NodeDialogControl& dialog) {
  menus_.ShowDatabaseMenu(false);
  const NewResult result = DatabaseFileRules(session_.Databases, session_.Options, ui_).CreateDatabase(window);
  if (result == NewResult::NothingChosen) menus_.ShowDatabaseMenu(true);
  CloseDialog(dialog);
  if (result != NewResult::Created) return {};
  session_.Databases.OpenDbVersion = 0;
  menus_.NewDatabaseItems();
  NodeCommandChosen(DialogMode::NewNode);
  return {.caption = CaptionShows::Path, .dialog = DialogMode::NewNode};
}

void MainCommandRules::Exit(DatabaseFlowWindow& window, NodeDialogControl& dialog) {
  DatabaseFileRules(session_.Databases, session_.Options, ui_).CompactDatabases(window);
  CloseDialog(dialog);
}

void MainCommandRules::CloseDatabases() {
  session_.Databases.MainDb.Clear();
  session_.Databases.OtherDb.Clear();
  session_.Shell.Caption = kPanelCaption;
}

void MainCommandRules::NoDatabase() {
  CloseDatabases();
  menus_.NoDatabaseMenu();
}

void MainCommandRules::SaveAsLatest() {
  if (session_.Databases.MainDb.IsOpen()) versions::ClearOriginalVersion(ui_, *session_.Databases.MainDb.db);
  NoDatabase();
}

bool MainCommandRules::SaveAsVersion(double version, std::function<void(const std::string&)> setNote) {
  const versions::VersionContext context = EditorVersionContext(ui_, session_.Options, std::move(setNote));
  if (!versions::SaveAsVersion(session_.Databases.MainDb.db, version, context)) return false;
  NoDatabase();
  return true;
}

void MainCommandRules::StartUploadDownload(Release release) {
  NoDatabase();
  // The program gets no arguments: the user opens the database in it. A program that cannot be
  // started or brought forward is not reported; the editor goes on with no database open.
  const std::string& folder = release == Release::Current ? session_.Shell.XLDR3_0Path : session_.Shell.XLDRPath;
  if (const auto task = ui_.StartProgram(XldrProgram(folder), {})) ui_.ActivateTask(*task);
}

const std::string& MainCommandRules::Caption(bool showVersion, bool showSiteAndNode) {
  const NodeRef& node = session_.Edit.Current;
  session_.Shell.Caption = PanelCaption(session_.Databases.MainDb.path, showVersion, session_.Databases.OpenDbVersion,
                                        showSiteAndNode, node.Network, node.Node);
  return session_.Shell.Caption;
}

}  // namespace pgmedit
