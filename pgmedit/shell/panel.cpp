#include "shell/panel.h"

#include <QAction>
#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QShortcut>
#include <QVBoxLayout>

#include <prolarch/platform/ui.h>

#include "host/edit_windows.h"
#include "shell/help_context.h"
#include "session/basic_semantics.h"
#include "session/install_detection.h"
#include "identity/program_identity.h"
#include "session/program_paths.h"
#include "shell/ribbon_button.h"
#include "host/twips.h"

using pgmedit::basic::kFalse;
using pgmedit::basic::kTrue;

namespace {

constexpr int kStatusLineHeight = 26;
// The status panel stands a little below the frame's work area, so that its sunken edge shows.
constexpr int kNotePanelTop = 2;
// The status text stays this much narrower than its panel, leaving a margin at the right.
constexpr int kNoteRightMarginTwips = 180;
constexpr int kNoteLeft = 4;

}  // namespace

Panel::Panel(pgmedit::Session& session, QWidget* parent)
    : QMainWindow(parent), session_(session), commands_(session, prolarch::ui::Current()) {
  setObjectName(QStringLiteral("Panel"));
  setWindowTitle(QString::fromLatin1(pgmedit::kPanelCaption));

  auto* frame = new QWidget(this);
  auto* layout = new QVBoxLayout(frame);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  pnlMain_ = new QWidget(frame);
  pnlMain_->setObjectName(QStringLiteral("pnlMain"));
  BuildToolbar(pnlMain_);
  layout->addWidget(pnlMain_);

  mdiArea_ = new QMdiArea(frame);
  mdiArea_->setObjectName(QStringLiteral("MDIClient"));
  mdiArea_->viewport()->setMouseTracking(true);
  mdiArea_->viewport()->installEventFilter(this);
  layout->addWidget(mdiArea_, 1);
  host_ = std::make_unique<pgmedit::QtWindowHost>(mdiArea_, this);
  windowCommands_.emplace(session_.Edit, *host_, prolarch::ui::Current());
  editLifecycle_.emplace(session_, *host_, commands_.Menus(), static_cast<pgmedit::EditLifecycleView&>(*this),
                         prolarch::ui::Current());
  // The View items show which windows are open.
  host_->SetOnChange([this] { DrawMenus(); });

  picture2_ = new QWidget(frame);
  picture2_->setObjectName(QStringLiteral("Picture2"));
  BuildStatusLine(picture2_);
  layout->addWidget(picture2_);
  setCentralWidget(frame);

  BuildMenus();
  ConnectCommands();
  commands_.Menus().SetOnChange([this] { DrawMenus(); });

  auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
  help->setContext(Qt::ApplicationShortcut);
  connect(help, &QShortcut::activated, this, [this] { ShowHelpForActiveWindow(); });
}

Panel::~Panel() {
  commands_.Menus().SetOnChange(nullptr);
  host_->SetOnChange(nullptr);
}

void Panel::BuildStatusLine(QWidget* strip) {
  strip->setFixedHeight(kStatusLineHeight);
  notePanel_ = new QFrame(strip);
  notePanel_->setObjectName(QStringLiteral("NotePanel"));
  notePanel_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  notePanel_->setLineWidth(1);
  note_ = new QLabel(notePanel_);
  note_->setObjectName(QStringLiteral("Note"));
  note_->setTextFormat(Qt::PlainText);
}

void Panel::MDIForm_Load() {
  helpFile_ = pgmedit::HelpFilePath();
  CheckForPre3_0XLDR();
  CheckForXLDR3_0();
  commands_.Start();
  DrawMenus();
  showMaximized();
  session_.Edit.DeviceColumnWidths = pgmedit::kDefaultDeviceColumnWidths;
}

void Panel::CheckForXLDR3_0() { session_.Shell.XLDR3_0Path = pgmedit::ReadInstallPath(pgmedit::kXldr3_0Key); }

void Panel::CheckForPre3_0XLDR() { session_.Shell.XLDRPath = pgmedit::ReadInstallPath(pgmedit::kPre3_0XldrKey); }

void Panel::SetPanelCaption(int16_t showVersion, int16_t showSiteAndNode) {
  setWindowTitle(QString::fromStdString(commands_.Caption(showVersion != 0, showSiteAndNode != 0)));
}

void Panel::CloseMdbs() {
  commands_.CloseDatabases();
  ShowDatabasesClosed();
}

void Panel::ShowDatabasesClosed() {
  host_->Close(pgmedit::WindowId::Of(pgmedit::EditorWindow::frmDiagnostics));
  setWindowTitle(QString::fromLatin1(pgmedit::kPanelCaption));
}

void Panel::SetNote(const std::string& text) { note_->setText(QString::fromStdString(text)); }

void Panel::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  MDIForm_Resize();
}

void Panel::MDIForm_Resize() {
  notePanel_->setGeometry(0, kNotePanelTop, width(), kStatusLineHeight - kNotePanelTop);
  note_->setGeometry(kNoteLeft, 3, notePanel_->width() - pgmedit::TwipsToPixels(kNoteRightMarginTwips),
                     notePanel_->height() - 6);
}

bool Panel::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseMove) {
    if (watched == mdiArea_->viewport()) MDIForm_MouseMove();
    if (watched == pnlMain_) pnlMain_MouseMove();
  }
  return QMainWindow::eventFilter(watched, event);
}

void Panel::MDIForm_MouseMove() {
  note_->clear();
  ResetToolbar();
}

void Panel::pnlMain_MouseMove() { ResetToolbar(); }

void Panel::closeEvent(QCloseEvent* event) {
  int16_t cancel = kFalse;
  MDIForm_QueryUnload(cancel);
  if (cancel != 0)
    event->ignore();
  else
    event->accept();
}

void Panel::MDIForm_QueryUnload(int16_t& cancel) {
  if (editLifecycle_->CloseProgram() == pgmedit::ProgramClose::Stays) cancel = kTrue;
}

void Panel::Menu_Main_Exit_Click() {
  CloseMdbs();
  commands_.Exit(NoteWriter(), *this);
  close();
}

void Panel::Menu_HelpContents_Click() { prolarch::ui::Current().ShowHelpContents(helpFile_); }

void Panel::Menu_Check_Click() {
  const pgmedit::WindowId checks = pgmedit::WindowId::Of(pgmedit::EditorWindow::Checks);
  // An open window runs its check under its own pointer; a new one shows the wait pointer while
  // it loads and checks.
  pgmedit::WaitCursor wait;
  if (host_->IsOpen(checks)) wait.Restore();
  if (auto* runner = dynamic_cast<pgmedit::ProgramCheckRunner*>(host_->Open(checks))) runner->RunCheckClick();
}

void Panel::ShowHelpForActiveWindow() {
  prolarch::ui::Current().ShowHelpTopic(helpFile_, pgmedit::ActiveHelpContext(*host_));
}
