// The main dialog: its controls and menus, the user-interface modes, the latch, the log, and
// the commands that do not start a transfer.
#include "main_dialog.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QStyle>
#include <QVBoxLayout>

#include "about_dialog.h"
#include "colour_log.h"
#include "file_choice.h"
#include "log_lines.h"
#include "port_select_dialog.h"
#include "texts.h"
#include "time_scale.h"

namespace {

constexpr int kLatchMs = 500;

QPushButton* CommandButton(const char* caption, QWidget* parent) {
  auto* button = new QPushButton(QString::fromLatin1(caption), parent);
  button->setObjectName(QString::fromLatin1(caption));
  button->setAutoDefault(false);
  return button;
}

QAction* MenuItem(QMenu* menu, const QString& caption, const char* name) {
  QAction* action = menu->addAction(caption);
  action->setObjectName(QString::fromLatin1(name));
  return action;
}

QString QText(uint32_t id) { return QString::fromStdString(texts::Text(id)); }

}  // namespace

XLDR_MAIN_DIALOG::XLDR_MAIN_DIALOG(LINK& link, const TRANSFER_CORE_FACTORY& makeCore, QWidget* parent)
    : QDialog(parent), link_(link), log_(new COLOUR_LOG_LIST(this)), messages_(*log_) {
  setObjectName(QStringLiteral("XldrMain"));
  setWindowTitle(QText(texts::kTitle));
  setWindowIcon(style()->standardIcon(QStyle::SP_DriveNetIcon));
  setWindowFlag(Qt::WindowMinimizeButtonHint, true);

  auto* layout = new QVBoxLayout(this);
  menuBar_ = new QMenuBar(this);
  layout->setMenuBar(menuBar_);

  auto* body = new QHBoxLayout;
  log_->setMinimumSize(560, 280);
  body->addWidget(log_, 1);
  auto* buttons = new QVBoxLayout;
  uploadButton_ = CommandButton("Upload", this);
  downloadButton_ = CommandButton("Download", this);
  abortButton_ = CommandButton("Abort", this);
  QPushButton* exitButton = CommandButton("Exit", this);
  for (QPushButton* button : {uploadButton_, downloadButton_, abortButton_, exitButton}) buttons->addWidget(button);
  buttons->addStretch();
  body->addLayout(buttons);
  layout->addLayout(body, 1);

  auto* progressRow = new QGridLayout;
  progress_ = new QProgressBar(this);
  progress_->setObjectName(QStringLiteral("Progress"));
  progress_->setTextVisible(false);
  percent_ = new QLabel(QStringLiteral("0"), this);
  percent_->setObjectName(QStringLiteral("Percent"));
  status_ = new QLabel(this);
  status_->setObjectName(QStringLiteral("Status"));
  progressRow->addWidget(new QLabel(QStringLiteral("Node"), this), 0, 0);
  progressRow->addWidget(status_, 0, 1);
  progressRow->addWidget(progress_, 0, 2);
  progressRow->addWidget(percent_, 0, 3);
  progressRow->addWidget(new QLabel(QStringLiteral("%"), this), 0, 4);
  progressRow->setColumnStretch(2, 1);
  layout->addLayout(progressRow);

  connect(uploadButton_, &QPushButton::clicked, this, &XLDR_MAIN_DIALOG::Upload);
  connect(downloadButton_, &QPushButton::clicked, this, &XLDR_MAIN_DIALOG::Download);
  connect(abortButton_, &QPushButton::clicked, this, &XLDR_MAIN_DIALOG::Abort);
  connect(exitButton, &QPushButton::clicked, this, &XLDR_MAIN_DIALOG::Exit);

  BuildMenus();
  BuildDiagnosticsMenu();
  auto* reveal = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F12), this);
  connect(reveal, &QShortcut::activated, this, &XLDR_MAIN_DIALOG::RevealDiagnosticsMenu);

  latchTimer_.setInterval(ScaledInterval(kLatchMs));
  connect(&latchTimer_, &QTimer::timeout, this, [this] {
    latchTimer_.stop();
    latched_ = false;
  });
  // Precise timers: a coarse one may fire a little early, and these wait on the panel.
  resetPause_.setTimerType(Qt::PreciseTimer);
  resetTimeout_.setTimerType(Qt::PreciseTimer);
  resetPause_.setInterval(ScaledInterval(1000));
  resetTimeout_.setInterval(ScaledInterval(5000));
  connect(&resetPause_, &QTimer::timeout, this, &XLDR_MAIN_DIALOG::OnResetPause);
  connect(&resetTimeout_, &QTimer::timeout, this, &XLDR_MAIN_DIALOG::OnResetTimeout);

  core_ = makeCore(*this, messages_, SLOT_DISPLAY{progress_, percent_, status_}, *this);
  ports_ = PORT_SETTINGS::LoadPortSettings();
  SetUiMode(kIdle);
}

XLDR_MAIN_DIALOG::~XLDR_MAIN_DIALOG() {
  if (linkMode_ == kResetAwaitsSystem || linkMode_ == kResetAwaitsSend) EndReset();
}

void XLDR_MAIN_DIALOG::BuildMenus() {
  QMenu* file = menuBar_->addMenu(QStringLiteral("&File"));
  uploadItem_ = MenuItem(file, QStringLiteral("&Upload"), "Menu_Upload");
  downloadItem_ = MenuItem(file, QStringLiteral("&Download"), "Menu_Download");
  abortItem_ = MenuItem(file, QStringLiteral("&Abort"), "Menu_Abort");
  file->addSeparator();
  QAction* exit = MenuItem(file, QStringLiteral("E&xit"), "Menu_Exit");
  QMenu* options = menuBar_->addMenu(QStringLiteral("&Options"));
  portSelectItem_ = MenuItem(options, QStringLiteral("&Port Select"), "Menu_PortSelect");
  clearLogItem_ = MenuItem(options, QStringLiteral("&Clear Log Window"), "Menu_ClearLog");
  helpMenu_ = menuBar_->addMenu(QStringLiteral("&Help"));
  QAction* help = MenuItem(helpMenu_, QStringLiteral("Online &Help"), "Menu_Help");
  QAction* about = MenuItem(helpMenu_, QStringLiteral("&About RURADE40"), "Menu_About");

  connect(uploadItem_, &QAction::triggered, this, &XLDR_MAIN_DIALOG::Upload);
  connect(downloadItem_, &QAction::triggered, this, &XLDR_MAIN_DIALOG::Download);
  connect(abortItem_, &QAction::triggered, this, &XLDR_MAIN_DIALOG::Abort);
  connect(exit, &QAction::triggered, this, &XLDR_MAIN_DIALOG::Exit);
  connect(portSelectItem_, &QAction::triggered, this, &XLDR_MAIN_DIALOG::PortSelect);
  connect(clearLogItem_, &QAction::triggered, this, &XLDR_MAIN_DIALOG::ClearLogWindow);
  connect(help, &QAction::triggered, this, &XLDR_MAIN_DIALOG::OnlineHelp);
  connect(about, &QAction::triggered, this, &XLDR_MAIN_DIALOG::About);
}

void XLDR_MAIN_DIALOG::SetUiMode(int32_t mode) {
  const bool idle = mode == kIdle;
  const bool transfer = mode == kTransfer;
  uploadButton_->setEnabled(idle);
  downloadButton_->setEnabled(idle);
  abortButton_->setEnabled(transfer);
  for (QAction* item : {uploadItem_, downloadItem_, portSelectItem_, clearLogItem_, resetItem_, createImagesItem_,
                        onlyDiagnosticsItem_})
    item->setEnabled(idle);
  abortItem_->setEnabled(transfer);
}

void XLDR_MAIN_DIALOG::SetLatch() {
  latched_ = true;
  latchTimer_.start();
}

void XLDR_MAIN_DIALOG::LogOwn(uint32_t textId, LogColour colour, uint8_t node) {
  messages_.LogText(texts::Text(textId), colour, node);
}

void XLDR_MAIN_DIALOG::Abort() {
  if (latched_) return;
  SetLatch();
  core_->AbortAllWithPrompt();
}

void XLDR_MAIN_DIALOG::Exit() {
  if (latched_) return;
  if (core_->HasOperation()) {
    // Only the abort is offered; the user chooses Exit again once the transfer has ended.
    core_->AbortAllWithPrompt();
    return;
  }
  if (linkMode_ == kResetAwaitsSystem || linkMode_ == kResetAwaitsSend) EndReset();
  core_->Shutdown();
  AskToSaveLog();
  exiting_ = true;
  done(QDialog::Accepted);
}

void XLDR_MAIN_DIALOG::closeEvent(QCloseEvent* event) {
  if (exiting_) {
    event->accept();
    return;
  }
  event->ignore();
  Exit();
}

// Escape asks for Exit as the window's close box does.
void XLDR_MAIN_DIALOG::reject() {
  if (!exiting_) Exit();
}

void XLDR_MAIN_DIALOG::PortSelect() {
  PORT_SELECT_DIALOG dialog(ports_, this);
  if (dialog.exec() != QDialog::Accepted) return;
  ports_ = dialog.Settings();
  ports_.SavePortSettings();
}

void XLDR_MAIN_DIALOG::ClearLogWindow() {
  AskToSaveLog();
  log_->clear();
  if (logMessages_) LogLoggingState(false);
}

void XLDR_MAIN_DIALOG::AskToSaveLog() {
  if (!diagnosticsRevealed_) return;
  if (texts::Box(texts::Text(texts::kSaveDebugLog), prolarch::ui::Buttons::YesNo, prolarch::ui::Icon::Question) ==
      prolarch::ui::Answer::Yes)
    SaveLog();
}

void XLDR_MAIN_DIALOG::SaveLog() {
  const std::string path = ChooseFile({.kind = prolarch::ui::FileDialogKind::Save,
                                       .filter = "XLDR Log Files (*.doc)|*.doc|All Files (*.*)|*.*",
                                       .confirmOverwrite = true},
                                      "doc");
  if (path.empty() || log_->count() == 0) return;
  if (!log_lines::SaveLines(path, log_->Lines())) texts::ErrorBox(texts::Text(texts::kLogNotSaved) + "\n" + path);
}

void XLDR_MAIN_DIALOG::OnlineHelp() {
  const QString file = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../share/prolarch/rurade40.html"));
  prolarch::ui::Current().ShowHelpTopic(QDir::cleanPath(file).toStdString(), 0);
}

void XLDR_MAIN_DIALOG::About() {
  ABOUT_DIALOG dialog(this);
  dialog.exec();
}
