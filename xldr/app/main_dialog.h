#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include <QDialog>
#include <QTimer>

#include <prolarch/xldr/message_log.h>
#include <prolarch/xldr/transfer_database_check.h>
#include <prolarch/xldr/transfer_manager.h>

#include "link.h"
#include "port_settings.h"
#include "transfer_core.h"

class COLOUR_LOG_LIST;
class QAction;
class QLabel;
class QMenu;
class QMenuBar;
class QProgressBar;
class QPushButton;

// The controls of the scheduler's first display slot.
struct SLOT_DISPLAY {
  QProgressBar* progress;
  QLabel* percent;
  QLabel* status;
};

// Makes the transfer core for the main dialog: its owner (told when transfers start and end),
// the log it writes to, the controls of its display, and the window its prompt belongs to.
using TRANSFER_CORE_FACTORY = std::function<std::unique_ptr<TRANSFER_CORE>(
    TransferManagerOwner& owner, TransferLog& log, const SLOT_DISPLAY& display, QWidget& window)>;

// The program's one window: Upload, Download, Abort and Exit, the port settings, the colour log
// with the progress of the transfer, and the hidden Diagnostics menu with its reset of the
// panel's diagnostic statistics.
class XLDR_MAIN_DIALOG final : public QDialog, public LINK_LISTENER, public TransferManagerOwner {
public:
  // What the link is doing.
  enum LINK_MODE : int32_t { kIdle = 0, kTransfer = 1, kResetAwaitsSystem = 2, kResetAwaitsSend = 4 };

  XLDR_MAIN_DIALOG(LINK& link, const TRANSFER_CORE_FACTORY& makeCore, QWidget* parent = nullptr);
  ~XLDR_MAIN_DIALOG() override;

  // The commands of the buttons and menus.
  void Upload();
  void Download();
  void Abort();
  void Exit();
  void PortSelect();
  void ClearLogWindow();
  void OnlineHelp();
  void About();
  void RevealDiagnosticsMenu();
  void ResetDiagnosticStats();

  void OnTransferActivity(bool active) override;
  void OnCommStatus(unsigned char unused, uint32_t sequence, unsigned char status) override;
  void OnCommMessage(KVN_MESSAGE* message) override;

  const PORT_SETTINGS& PortSettings() const { return ports_; }
  int32_t LinkMode() const { return linkMode_; }
  bool Latched() const { return latched_; }
  uint8_t ChosenNode() const { return chosenNode_; }
  const std::string& DatabasePath() const { return databasePath_; }
  COLOUR_LOG_LIST& Log() const { return *log_; }
  MessageLog& Messages() { return messages_; }
  QMenuBar& MenuBar() const { return *menuBar_; }

protected:
  void closeEvent(QCloseEvent* event) override;
  void reject() override;

private:
  void BuildMenus();
  void BuildDiagnosticsMenu();
  void SetUiMode(int32_t mode);
  void SetLatch();
  void StartOperation(bool upload);
  bool ChooseDatabase(bool upload);
  // Refuses, in an error box, a database that cannot take part in the transfer.
  bool CheckDatabase(TransferDirection direction);
  void SaveLog();
  void AskToSaveLog();
  void LogLoggingState(bool justSwitchedOff);
  void LogOwn(uint32_t textId, LogColour colour, uint8_t node);
  void OnLoggingSwitched(bool loggingJustSwitchedOff);

  // The reset of the panel's diagnostic statistics.
  void OnResetPause();
  void OnResetTimeout();
  void OnResetFrame(const KVN_MESSAGE& message);
  void OnResetStatus(uint32_t sequence, unsigned char status);
  void EndReset();

  LINK& link_;
  std::unique_ptr<TRANSFER_CORE> core_;
  PORT_SETTINGS ports_;

  uint32_t transferKind_ = 0;
  std::string databasePath_;
  uint8_t chosenNode_ = 0;
  int32_t linkMode_ = kIdle;
  bool latched_ = false;
  bool exiting_ = false;

  bool logMessages_ = false;
  bool includeControlMessages_ = false;
  bool createDiagnosticImages_ = false;
  bool onlyUploadDiagnosticInfo_ = false;
  bool diagnosticsRevealed_ = false;
  uint16_t resetSequence_ = 0;

  QTimer latchTimer_;
  QTimer resetPause_;    // between connecting and asking the panel
  QTimer resetTimeout_;  // the wait for the panel's answer

  COLOUR_LOG_LIST* log_;
  MessageLog messages_;
  QProgressBar* progress_;
  QLabel* percent_;
  QLabel* status_;
  QPushButton* uploadButton_;
  QPushButton* downloadButton_;
  QPushButton* abortButton_;
  QMenuBar* menuBar_;
  QMenu* helpMenu_ = nullptr;
  QMenu* diagnosticsMenu_ = nullptr;
  QAction* uploadItem_ = nullptr;
  QAction* downloadItem_ = nullptr;
  QAction* abortItem_ = nullptr;
  QAction* portSelectItem_ = nullptr;
  QAction* clearLogItem_ = nullptr;
  QAction* resetItem_ = nullptr;
  QAction* logMessagesItem_ = nullptr;
  QAction* includeControlItem_ = nullptr;
  QAction* createImagesItem_ = nullptr;
  QAction* onlyDiagnosticsItem_ = nullptr;
};
