#include "shell/main_command_rules.h"

#include "database/editor_version_context.h"
#include "identity/program_identity.h"
#include "session/install_detection.h"
#include "session/panel_caption.h"
#include "shell/what_the_database_holds.h"
#include "versions/save_as_version.h"
#include "versions/version_check.h"

namespace pgmedit {

void MainCommandRules::Start() { menus_.Start(); }

void MainCommandRules::DialogUpFor(DialogMode mode) {
  if (mode == DialogMode::EditNode) session_.Edit.EditState = EditStage::EditNodeChosen;
  menus_.ShowDatabaseMenu(false);
  // The copy and the comparison leave the toolbar as it is.
  if (!HasPairFrame(mode)) menus_.HideMainNodeToolButtons();
}

void MainCommandRules::NodeCommandChosen(DialogMode mode, const StatusLine& setNote) {
  setNote("");
  DialogUpFor(mode);
}

void MainCommandRules::ShowMenusLeft(const MainWindowFlow& flow, DatabaseFileRules& files) {
  switch (flow.Menus().value_or(DatabaseMenus::DatabaseMenu)) {
    case DatabaseMenus::NoDatabase: menus_.DatabaseMenu(DatabaseHeld::None); break;
    case DatabaseMenus::WithoutNodes: menus_.DatabaseMenu(DatabaseHeld::WithoutNodes); break;
    case DatabaseMenus::WithNodes: menus_.DatabaseMenu(DatabaseHeld::WithNodes); break;
    case DatabaseMenus::DatabaseMenu:
      menus_.DatabaseMenu(WhatTheDatabaseHolds(files, session_.Databases.MainDb));
      break;
  }
}

DatabaseShown MainCommandRules::OpenDatabase(const StatusLine& setNote, NodeDialogControl& dialog) {
  setNote("");
  MainWindowFlow flow(setNote);
  DatabaseFileRules files(session_.Databases, session_.Options, ui_);
  const OpenResult result = files.OpenChosenForEditing(flow);
  dialog.CloseDialog();
  ShowMenusLeft(flow, files);
  switch (result) {
    case OpenResult::OpenedWithNodes:
      return {.caption = session_.Databases.OpenDbVersion != 0 ? CaptionShows::PathAndVersion : CaptionShows::Path,
              .dialog = std::nullopt};
    case OpenResult::OpenedWithoutNodes: return {.caption = CaptionShows::Path, .dialog = std::nullopt};
    case OpenResult::OpenedEmpty:
      DialogUpFor(DialogMode::NewNode);
      return {.caption = CaptionShows::Path, .dialog = DialogMode::NewNode};
    case OpenResult::NothingChosen:
    case OpenResult::Refused: break;
  }
  // None open now (none was, or the file taken could not be read and was given up): the caption
  // names none.
  if (!session_.Databases.MainDb.IsOpen()) {
    CloseDatabases();
    return {.caption = CaptionShows::ProgramName, .dialog = std::nullopt};
  }
  return {};
}

DatabaseShown MainCommandRules::NewDatabase(const StatusLine& setNote, NodeDialogControl& dialog) {
  setNote("");
  menus_.ShowDatabaseMenu(false);  // while the Save dialog is up
  MainWindowFlow flow(setNote);
  DatabaseFileRules files(session_.Databases, session_.Options, ui_);
  const NewResult result = files.CreateDatabase(flow);
  dialog.CloseDialog();
  ShowMenusLeft(flow, files);
  if (result != NewResult::Created) return {};
  session_.Databases.OpenDbVersion = 0;
  DialogUpFor(DialogMode::NewNode);
  return {.caption = CaptionShows::Path, .dialog = DialogMode::NewNode};
}

void MainCommandRules::Exit(const StatusLine& setNote, NodeDialogControl& dialog) {
  MainWindowFlow flow(setNote);
  DatabaseFileRules(session_.Databases, session_.Options, ui_).CompactDatabases(flow);
  dialog.CloseDialog();
}

void MainCommandRules::CloseDatabases() {
  session_.Databases.CloseAll();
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

bool MainCommandRules::SaveAsVersion(double version, StatusLine setNote) {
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
