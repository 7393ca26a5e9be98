// The hidden Diagnostics menu: its switches, and the reset of the panel's diagnostic statistics,
// a short exchange outside the transfer machinery.
#include <QMenu>
#include <QMenuBar>

#include <prolarch/qx7391/programming_messages.h>
#include <prolarch/qx7391/read_messages.h>
#include <prolarch/qx7391/received_reply.h>
#include <prolarch/qx7391_system_data.h>

#include "colour_log.h"
#include "main_dialog.h"
#include "texts.h"

namespace {

constexpr uint16_t kSystemReply = 0x4052;

QAction* Switch(QMenu* menu, uint32_t textId, const char* name) {
  QAction* action = menu->addAction(QString::fromStdString(texts::Text(textId)));
  action->setObjectName(QString::fromLatin1(name));
  action->setCheckable(true);
  return action;
}

}  // namespace

void XLDR_MAIN_DIALOG::BuildDiagnosticsMenu() {
  diagnosticsMenu_ = new QMenu(QString::fromStdString(texts::Text(texts::kDiagnosticsMenu)), this);
  diagnosticsMenu_->setObjectName(QStringLiteral("Menu_Diagnostics"));
  resetItem_ = diagnosticsMenu_->addAction(QString::fromStdString(texts::Text(texts::kResetDiagnosticStats)));
  resetItem_->setObjectName(QStringLiteral("Menu_ResetDiagnosticStats"));
  diagnosticsMenu_->addSeparator();
  logMessagesItem_ = Switch(diagnosticsMenu_, texts::kLogMessages, "Menu_LogMessages");
  includeControlItem_ = Switch(diagnosticsMenu_, texts::kIncludeControlMessages, "Menu_IncludeControlMessages");
  diagnosticsMenu_->addSeparator();
  createImagesItem_ = Switch(diagnosticsMenu_, texts::kCreateDiagnosticImages, "Menu_CreateDiagnosticImages");
  diagnosticsMenu_->addSeparator();
  onlyDiagnosticsItem_ = Switch(diagnosticsMenu_, texts::kOnlyUploadDiagnosticInfo, "Menu_OnlyUploadDiagnosticInfo");

  connect(resetItem_, &QAction::triggered, this, &XLDR_MAIN_DIALOG::ResetDiagnosticStats);
  connect(logMessagesItem_, &QAction::triggered, this, [this](bool on) {
    logMessages_ = on;
    OnLoggingSwitched(!on);
  });
  connect(includeControlItem_, &QAction::triggered, this, [this](bool on) {
    includeControlMessages_ = on;
    OnLoggingSwitched(false);
  });
  connect(createImagesItem_, &QAction::triggered, this, [this](bool on) { createDiagnosticImages_ = on; });
  connect(onlyDiagnosticsItem_, &QAction::triggered, this, [this](bool on) { onlyUploadDiagnosticInfo_ = on; });
}

void XLDR_MAIN_DIALOG::RevealDiagnosticsMenu() {
  if (diagnosticsRevealed_) return;
  menuBar_->insertMenu(helpMenu_->menuAction(), diagnosticsMenu_);
  createImagesItem_->setChecked(true);
  createDiagnosticImages_ = true;
  logMessagesItem_->setChecked(true);
  logMessages_ = true;
  OnLoggingSwitched(false);
  diagnosticsRevealed_ = true;
  menuBar_->update();
}

void XLDR_MAIN_DIALOG::OnLoggingSwitched(bool loggingJustSwitchedOff) {
  if (logMessages_ || loggingJustSwitchedOff) LogLoggingState(loggingJustSwitchedOff);
  link_.SetDebugLogging(logMessages_, includeControlMessages_, log_);
}

void XLDR_MAIN_DIALOG::LogLoggingState(bool justSwitchedOff) {
  const uint32_t id = justSwitchedOff           ? texts::kLoggingOff
                      : includeControlMessages_ ? texts::kLoggingOnInclude
                                                : texts::kLoggingOnExclude;
  LogOwn(id, LogColour::Progress, 0);
}

void XLDR_MAIN_DIALOG::ResetDiagnosticStats() {
  if (texts::Box(texts::Text(texts::kConfirmResetDiagnostics), prolarch::ui::Buttons::YesNo,
                 prolarch::ui::Icon::Question) != prolarch::ui::Answer::Yes ||
      core_->HasOperation())
    return;
  core_->ResetFailureCount();
  if (!link_.Connect(*this, static_cast<unsigned char>(ports_.commPort),
                     static_cast<HARDWARE_485>(ports_.connectorHardware), ports_.ManualRts())) {
    texts::ErrorBox(texts::Text(texts::kCommPortError));
    return;
  }
  linkMode_ = kResetAwaitsSystem;
  SetUiMode(kResetAwaitsSystem);
  SetLatch();
  LogOwn(texts::kResettingDiagnostics, LogColour::Progress, chosenNode_);
  resetPause_.start();
}

void XLDR_MAIN_DIALOG::OnResetPause() {
  resetPause_.stop();
  resetTimeout_.start();
  resetSequence_ = link_.DataRequest(QX7391_SYSTEM_MESSAGE(false));
}

void XLDR_MAIN_DIALOG::OnResetTimeout() {
  if (linkMode_ != kResetAwaitsSystem) return;
  core_->ResetFailureCount();
  LogOwn(texts::kPanelNotResponding, LogColour::Error, 0);
  EndReset();
}

void XLDR_MAIN_DIALOG::OnResetFrame(const KVN_MESSAGE& message) {
  QX7391_RECEIVED_REPLY reply;
  if (!reply.Read(&message) || reply.code != kSystemReply) return;
  QX7391_SYSTEM_DATA system;
  // A reply of another length is no answer: the wait for a proper one goes on.
  if (!QX7391_SYSTEM_MESSAGE::Decode(reply.payload, reply.frameLength, &system)) return;
  resetTimeout_.stop();
  if (system.improvedDiagnosticsPresent == 0) {
    EndReset();
    LogOwn(texts::kNoImprovedDiagnostics, LogColour::Error, 0);
    return;
  }
  linkMode_ = kResetAwaitsSend;
  SetUiMode(kResetAwaitsSend);
  resetSequence_ = link_.DataRequest(QX7391_SYSTEM_COMMAND(QX7391_SYSTEM_COMMAND::kResetDiagnostics));
  // A command the link did not take will never be reported: nothing would end the wait.
  if (resetSequence_ == 0) {
    LogOwn(texts::kPanelNotResponding, LogColour::Error, 0);
    EndReset();
  }
}

void XLDR_MAIN_DIALOG::OnResetStatus(uint32_t sequence, unsigned char status) {
  if (status == LINKBUS_STATUS_GOOD) {
    core_->ResetFailureCount();
    if (linkMode_ == kResetAwaitsSend && sequence == resetSequence_) {
      EndReset();
      LogOwn(texts::kDiagnosticsReset, LogColour::Progress, 0);
    }
    return;
  }
  LogOwn(status == LINKBUS_STATUS_BAD_REPLY ? texts::kBadChecksums : texts::kPanelNotResponding, LogColour::Error, 0);
  EndReset();
}

// Every way out of the reset comes here, so neither timer outlives it.
void XLDR_MAIN_DIALOG::EndReset() {
  resetPause_.stop();
  resetTimeout_.stop();
  link_.Disconnect();
  linkMode_ = kIdle;
  SetUiMode(kIdle);
}
