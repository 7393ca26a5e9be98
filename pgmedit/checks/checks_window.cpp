#include "checks/checks_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>

#include <prolarch/platform/ui.h>

#include <vector>

#include "host/twips.h"
#include "identity/program_identity.h"
#include "session/program_paths.h"

namespace {

using pgmedit::PixelsToTwips;
using pgmedit::Place;
using pgmedit::TwipsToPixels;

constexpr int32_t kHelpTopic = pgmedit::help::kProgramCheck;

QLabel* Heading(const char* text, QWidget* parent) {
  auto* label = new QLabel(QString::fromLatin1(text), parent);
  QFont font(QStringLiteral("Arial"), 9);
  font.setBold(true);
  label->setFont(font);
  label->setAlignment(Qt::AlignCenter);
  return label;
}

QFrame* Box(const char* name, QWidget* parent) {
  auto* box = new QFrame(parent);
  box->setObjectName(QString::fromLatin1(name));
  box->setFrameStyle(QFrame::Box | QFrame::Raised);
  box->setAutoFillBackground(true);
  box->hide();
  return box;
}

struct GridColumn {
  const char* heading;
  int width;  // twips; the last column takes what is left
};

// A read-only grid with headings and row selectors whose columns cannot be moved.
QTableWidget* Grid(const char* name, const std::vector<GridColumn>& columns, QWidget* parent) {
  auto* grid = new QTableWidget(0, static_cast<int>(columns.size()), parent);
  grid->setObjectName(QString::fromLatin1(name));
  QStringList headings;
  for (const auto& column : columns) headings << QString::fromLatin1(column.heading);
  grid->setHorizontalHeaderLabels(headings);
  for (int column = 0; column < static_cast<int>(columns.size()); ++column)
    grid->setColumnWidth(column, TwipsToPixels(columns[static_cast<size_t>(column)].width));
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid->setWordWrap(false);
  grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 4);
  grid->horizontalHeader()->setSectionsMovable(false);
  grid->horizontalHeader()->setStretchLastSection(true);
  grid->verticalHeader()->setVisible(true);
  grid->hide();
  return grid;
}

// Each column as wide as its heading; the message takes the rest of its grid.
const std::vector<GridColumn> kDeviceColumns = {{"Device", 900}, {"Error Message", 1260}};
const std::vector<GridColumn> kAnnunciatorColumns = {
    {"Node ID", 780}, {"A-Pnl", 600}, {"A-Pt", 480}, {"Error Number", 1260}, {"Error Message", 1260}};

// The grid's rows, replaced by `rows`, each a row's texts in the grid's column order.
void Fill(QTableWidget* grid, const std::vector<QStringList>& rows) {
  grid->setRowCount(0);
  for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
    grid->insertRow(row);
    const QStringList& cells = rows[static_cast<size_t>(row)];
    for (int column = 0; column < cells.size(); ++column) grid->setItem(row, column, new QTableWidgetItem(cells[column]));
  }
}

QString Text(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

std::optional<int32_t> Checks::HelpContext() const { return kHelpTopic; }

Checks::Checks(pgmedit::Session& session, pgmedit::WindowHost& host, pgmedit::MainWindow& main,
               pgmedit::LibraryLoader& loader)
    : session_(session),
      main_(main),
      surroundings_(session, host),
      rules_(session, pgmedit::checks::PanelModelParser(loader), *this, surroundings_, prolarch::ui::Current()),
      report_(pgmedit::DataFolder()) {
  setObjectName(QStringLiteral("Checks"));
  setWindowTitle(QStringLiteral("Checks"));
  // The window's controls are laid out for an 8-point font.
  QFont small = font();
  small.setPointSize(8);
  setFont(small);
  resize(TwipsToPixels(6468), TwipsToPixels(5256));

  RunCheck = new QPushButton(QStringLiteral("Run Checks"), this);
  RunCheck->setObjectName(QStringLiteral("RunCheck"));
  Place(RunCheck, 0, 0, 1452, 252);
  Print_0 = new QPushButton(QStringLiteral("Print Devices"), this);
  Print_0->setObjectName(QStringLiteral("Print_0"));
  Place(Print_0, 1440, 0, 1452, 252);
  Print_1 = new QPushButton(QStringLiteral("Print Annunciators"), this);
  Print_1->setObjectName(QStringLiteral("Print_1"));
  // Wider than its neighbours, so that its caption fits in the window's font.
  Place(Print_1, 2880, 0, 1740, 252);

  TDBGridDev = Grid("TDBGridDev", kDeviceColumns, this);
  TDBGridAnnun = Grid("TDBGridAnnun", kAnnunciatorColumns, this);

  ChecksStatusBox = Box("ChecksStatusBox", this);
  Place(ChecksStatusBox, 840, 1080, 3372, 2052);
  Place(Heading("Checking Program", ChecksStatusBox), 120, 120, 3132, 300);
  auto* notice = new QLabel(QStringLiteral("Please Wait    -   The computer may appear to be idle for LONG periods.  "
                                           "This is normal with large databases."),
                            ChecksStatusBox);
  notice->setWordWrap(true);
  Place(notice, 120, 480, 3132, 600);
  ChecksStatusBar = new QProgressBar(ChecksStatusBox);
  ChecksStatusBar->setObjectName(QStringLiteral("ChecksStatusBar"));
  ChecksStatusBar->setRange(0, 100);
  Place(ChecksStatusBar, 120, 1200, 3132, 300);
  ActionBox = new QLabel(QStringLiteral("Initializing"), ChecksStatusBox);
  ActionBox->setObjectName(QStringLiteral("ActionBox"));
  ActionBox->setAlignment(Qt::AlignCenter);
  Place(ActionBox, 120, 1620, 3132, 300);

  CheckResultsBox = Box("CheckResultsBox", this);
  Place(CheckResultsBox, 1200, 1440, 2292, 1452);
  Place(Heading("Check Results", CheckResultsBox), 120, 120, 2052, 300);
  ErrorCount = new QLabel(CheckResultsBox);
  ErrorCount->setObjectName(QStringLiteral("ErrorCount"));
  ErrorCount->setAlignment(Qt::AlignCenter);
  ErrorCount->setWordWrap(true);
  Place(ErrorCount, 120, 480, 2052, 480);
  Check_OK = new QPushButton(QStringLiteral("OK"), CheckResultsBox);
  Check_OK->setObjectName(QStringLiteral("Check_OK"));
  Place(Check_OK, 720, 1080, 852, 252);

  for (QTableWidget* grid : {TDBGridDev, TDBGridAnnun}) {
    grid->viewport()->setMouseTracking(true);
    grid->viewport()->installEventFilter(this);
  }
  connect(RunCheck, &QPushButton::clicked, this, [this] { RunCheck_Click(); });
  connect(Print_0, &QPushButton::clicked, this, [this] { Print_Click(0); });
  connect(Print_1, &QPushButton::clicked, this, [this] { Print_Click(1); });
  connect(Check_OK, &QPushButton::clicked, this, [this] { Check_OK_Click(); });

  rules_.RefreshGrids();
  Form_Resize();
}

Checks::~Checks() {
  if (busy_) QApplication::restoreOverrideCursor();
}

void Checks::RunCheck_Click() { rules_.RunCheckClick(); }

void Checks::Check_OK_Click() { rules_.CheckOkClick(); }

// A report that cannot be made says why under "Invalid Entry"; the pointer comes back either way.
// Printing stays open during a check's yields, so its pointer stacks on the check's own.
void Checks::Print_Click(int16_t index) {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  report_.SetDataFile(0, session_.MainDb.path);
  report_.SetReportFile(pgmedit::ProgramFolder() + "/" + pgmedit::checks::ReportFileName(index));
  const pgmedit::reports::ReportStatus status = report_.Run(prolarch::ui::Current());
  QApplication::restoreOverrideCursor();
  if (!status.Ok()) prolarch::ui::Current().Message({.title = "Invalid Entry", .text = status.description});
}

void Checks::closeEvent(QCloseEvent* event) {
  if (rules_.MayClose())
    event->accept();
  else
    event->ignore();
}

void Checks::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  Form_Resize();
}

void Checks::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::WindowStateChange) Form_Resize();
}

bool Checks::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseMove) main_.ResetToolbar();
  return QWidget::eventFilter(watched, event);
}

void Checks::Form_Resize() {
  const QWidget* frame = parentWidget() ? parentWidget() : this;
  const auto layout =
      pgmedit::checks::LayoutGrids(PixelsToTwips(width()), PixelsToTwips(height()), frame->isMinimized());
  if (!layout) return;
  TDBGridDev->setGeometry(TwipsToPixels(-12), TwipsToPixels(240), TwipsToPixels(layout->width),
                          TwipsToPixels(layout->height));
  TDBGridAnnun->setGeometry(TwipsToPixels(layout->annunLeft), TwipsToPixels(240), TwipsToPixels(layout->width),
                            TwipsToPixels(layout->height));
}

void Checks::SetBusyPointer(bool busy) {
  if (busy == busy_) return;
  busy_ = busy;
  if (busy)
    QApplication::setOverrideCursor(Qt::WaitCursor);
  else
    QApplication::restoreOverrideCursor();
}

void Checks::ShowStatusBox(bool shown) {
  ChecksStatusBox->setVisible(shown);
  if (shown) ChecksStatusBox->raise();
}

void Checks::ShowResultsBox(bool shown) {
  CheckResultsBox->setVisible(shown);
  if (shown) CheckResultsBox->raise();
}

void Checks::SetProgress(int32_t percent) { ChecksStatusBar->setValue(percent); }

void Checks::SetAction(const std::string& caption) { ActionBox->setText(QString::fromStdString(caption)); }

void Checks::SetResult(const std::string& caption) { ErrorCount->setText(QString::fromStdString(caption)); }

void Checks::ShowPointErrors(const std::vector<pgmedit::checks::PointErrorRow>& rows) {
  std::vector<QStringList> cells;
  for (const auto& row : rows) cells.push_back({Text(row.point), Text(row.message)});
  Fill(TDBGridDev, cells);
}

void Checks::ShowAnnunciatorErrors(const std::vector<pgmedit::checks::AnnunciatorErrorRow>& rows) {
  std::vector<QStringList> cells;
  for (const auto& row : rows)
    cells.push_back({Text(row.node), Text(row.panel), Text(row.point), Text(row.number), Text(row.message)});
  Fill(TDBGridAnnun, cells);
}

void Checks::Yield() { QApplication::processEvents(); }

void Checks::ShowDeviceGrid() { TDBGridDev->show(); }

void Checks::ShowAnnunciatorGrid() { TDBGridAnnun->show(); }
