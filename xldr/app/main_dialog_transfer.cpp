// The main dialog's start of an upload or a download, and the link's callbacks while one runs.
#include <filesystem>

#include <prolarch/ledgerio/node_tables.h>
#include <prolarch/xldr/transfer_database_check.h>

#include "database_template.h"
#include "file_choice.h"
#include "main_dialog.h"
#include "select_node_dialog.h"
#include "texts.h"

void XLDR_MAIN_DIALOG::Upload() {
  if (!latched_) StartOperation(true);
}

void XLDR_MAIN_DIALOG::Download() {
  if (!latched_) StartOperation(false);
}

void XLDR_MAIN_DIALOG::StartOperation(bool upload) {
  transferKind_ = upload ? kTransferKindUpload : kTransferKindDownload;
  if (!ChooseDatabase(upload) || !CheckDatabase(upload ? TransferDirection::Upload : TransferDirection::Download))
    return;

  SELECT_NODE_DIALOG select(upload, databasePath_, this);
  if (select.exec() != QDialog::Accepted) return;
  chosenNode_ = select.ChosenNode();

  if (upload && texts::Box(texts::Text(texts::kUploadReplacesNode), prolarch::ui::Buttons::YesNo,
                           prolarch::ui::Icon::Exclamation) != prolarch::ui::Answer::Yes)
    return;

  core_->ResetFailureCount();
  if (!link_.Connect(*this, static_cast<unsigned char>(ports_.commPort),
                     static_cast<HARDWARE_485>(ports_.connectorHardware), ports_.ManualRts())) {
    // The box keeps its text; the log names the port, its device and the reason.
    messages_.LogText(FormatWithText(texts::Text(texts::kCommPortNotOpened), link_.PortFault()), LogColour::Error, 0);
    texts::ErrorBox(texts::Text(texts::kCommPortError));
    return;
  }
  messages_.SetStartOptions(transferKind_, createDiagnosticImages_, onlyUploadDiagnosticInfo_);
  uint32_t flags = 0;
  if (createDiagnosticImages_) flags |= kFlagCreateDiagnosticImages;
  if (upload && onlyUploadDiagnosticInfo_) flags |= kFlagOnlyUploadDiagnosticInfo;
  core_->SubmitOperation(chosenNode_, transferKind_, flags, databasePath_);
  SetLatch();
}

// An upload may name a new file, which is made from the template once the user agreed to create
// it; a download only an existing one.
bool XLDR_MAIN_DIALOG::ChooseDatabase(bool upload) {
  const std::string path = ChooseFile({.kind = prolarch::ui::FileDialogKind::Open,
                                       .filter = "Prolarch Files (*.mdb)|*.mdb|All Files (*.*)|*.*",
                                       .promptToCreate = upload},
                                      "mdb");
  if (path.empty()) return false;
  repaint();
  databasePath_ = path;
  std::error_code error;
  if (std::filesystem::exists(path, error)) return true;
  const std::optional<std::string> found = FindDatabaseTemplate();
  if (!found) {
    texts::ErrorBox(texts::Text(texts::kTemplateMissing));
    return false;
  }
  // A copy that fails shows as the version check's error on the file that is not there.
  CreateDatabaseFromTemplate(*found, path);
  return true;
}

bool XLDR_MAIN_DIALOG::CheckDatabase(TransferDirection direction) {
  if (const std::optional<std::string> refusal =
          TransferDatabaseRefusal(databasePath_, direction, FindDatabaseTemplate())) {
    texts::ErrorBox(*refusal);
    return false;
  }
  return true;
}

void XLDR_MAIN_DIALOG::OnTransferActivity(bool active) {
  if (active) {
    linkMode_ = kTransfer;
    SetUiMode(kTransfer);
    return;
  }
  link_.Disconnect();
  core_->FreeOperation();
  linkMode_ = kIdle;
  SetUiMode(kIdle);
}

void XLDR_MAIN_DIALOG::OnCommStatus(unsigned char unused, uint32_t sequence, unsigned char status) {
  if (linkMode_ == kResetAwaitsSystem || linkMode_ == kResetAwaitsSend) {
    OnResetStatus(sequence, status);
    return;
  }
  core_->OnCommStatus(unused, sequence, status);
}

void XLDR_MAIN_DIALOG::OnCommMessage(KVN_MESSAGE* message) {
  if (linkMode_ == kResetAwaitsSystem) {
    OnResetFrame(*message);
    return;
  }
  core_->OnCommMessage(message);
}
