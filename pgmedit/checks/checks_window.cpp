#include "checks/checks_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTableWidget>

#include <prolarch/platform/ui.h>

#include <algorithm>
#include <vector>

#include "host/cut_text_tips.h"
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

// A read-only grid with headings and row selectors whose columns cannot be moved. Its columns
// are as wide as their texts (FitColumns); the last one takes what the grid has left. A cell that
// reaches beyond the grid's edge shows its whole text on hover.
QTableWidget* Grid(const char* name, const std::vector<const char*>& headings, QWidget* parent) {
  auto* grid = new QTableWidget(0, static_cast<int>(headings.size()), parent);
  grid->setObjectName(QString::fromLatin1(name));
  QStringList texts;
  for (const char* heading : headings) texts << QString::fromLatin1(heading);
  grid->setHorizontalHeaderLabels(texts);
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid->setWordWrap(false);
  grid->setTextElideMode(Qt::ElideNone);
  grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 4);
  grid->horizontalHeader()->setSectionsMovable(false);
  grid->verticalHeader()->setVisible(true);
  pgmedit::ShowWholeTextWhereCut(*grid);
  grid->hide();
  return grid;
}

const std::vector<const char*> kDeviceHeadings = {"Device", "Error Message"};
const std::vector<const char*> kAnnunciatorHeadings = {"Node ID", "A-Pnl", "A-Pt", "Error Number", "Error Message"};

// The width in which each column shows its heading and every cell's text whole.
std::vector<int> ColumnsNeeded(const QTableWidget* grid) {
  std::vector<int> widths;
  const QHeaderView* header = grid->horizontalHeader();
  for (int column = 0; column < grid->columnCount(); ++column) {
    int width = header->sectionSizeHint(column);
    for (int row = 0; row < grid->rowCount(); ++row)
      width = std::max(width, grid->sizeHintForIndex(grid->model()->index(row, column)).width());
    widths.push_back(width);
  }
  return widths;
}

// The width of the vertical scroll bar beside the rows: none while the grid shows every row.
int RowScrollBar(const QTableWidget* grid) {
  const int shown = grid->height() - 2 * grid->frameWidth() - grid->horizontalHeader()->sizeHint().height();
  if (grid->verticalHeader()->length() <= shown) return 0;
  return grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, grid);
}

// The grid's width that shows every column whole: its frame, row selectors and vertical scroll bar
// around the columns.
int GridNeeded(const QTableWidget* grid) {
  int width = 2 * grid->frameWidth() + grid->verticalHeader()->sizeHint().width() + RowScrollBar(grid);
  for (const int column : ColumnsNeeded(grid)) width += column;
  return width;
}

// Each column as wide as its texts; the last also takes the room the grid has left beside its
// row selectors and any vertical scroll bar, so that the message reaches the grid's edge. A hidden
// grid has not placed its viewport yet: its room is reckoned from its own width.
void FitColumns(QTableWidget* grid) {
  const std::vector<int> widths = ColumnsNeeded(grid);
  const int room = grid->isVisible() ? grid->viewport()->width()
                                     : grid->width() - 2 * grid->frameWidth() -
                                           grid->verticalHeader()->sizeHint().width() - RowScrollBar(grid);
  int used = 0;
  for (size_t column = 0; column + 1 < widths.size(); ++column) {
    grid->setColumnWidth(static_cast<int>(column), widths[column]);
    used += widths[column];
  }
  const int last = static_cast<int>(widths.size()) - 1;
  grid->setColumnWidth(last, std::max(widths.back(), room - used));
}

// The grid's rows, replaced by `rows`, each a row's texts in the grid's column order.
void Fill(QTableWidget* grid, const std::vector<QStringList>& rows) {
  grid->setRowCount(0);
  for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
    grid->insertRow(row);
    const QStringList& cells = rows[static_cast<size_t>(row)];
    for (int column = 0; column < cells.size(); ++column) {
      grid->setItem(row, column, new QTableWidgetItem(cells[column]));
    }
  }
}

QString Text(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

std::optional<int32_t> Checks::HelpContext() const { return kHelpTopic; }

Checks::Checks(pgmedit::Session& session, pgmedit::WindowHost& host, pgmedit::MainWindow& main,
               pgmedit::LibraryLoader& loader, prolarch::ui::Services& ui)
    : session_(session),
      main_(main),
      ui_(ui),
      surroundings_(session.ProgramCheck, session.Edit, host),
      rules_(session.Databases, session.Edit, pgmedit::checks::PanelModelParser(loader), *this, surroundings_, ui),
      report_(pgmedit::DataFolder(), session.Databases.MainDb.Queries()) {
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

  TDBGridDev = Grid("TDBGridDev", kDeviceHeadings, this);
  TDBGridAnnun = Grid("TDBGridAnnun", kAnnunciatorHeadings, this);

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
  // Wide enough for its grids where the screen has room, never narrower than designed.
  const int available = screen() ? screen()->availableGeometry().width() : width();
  resize(std::max(width(), std::min(available, GridsWidth())), height());
  Form_Resize();
}

void Checks::RunCheck_Click() { rules_.RunCheckClick(); }

void Checks::Check_OK_Click() { rules_.CheckOkClick(); }

// A report that cannot be made says why under "Invalid Entry"; the pointer comes back either way.
// Printing stays open during a check's yields, so its pointer stacks on the check's own.
void Checks::Print_Click(int16_t index) {
  pgmedit::WaitCursor wait;
  report_.SetDataFile(0, session_.Databases.MainDb.path);
  report_.SetReportFile(pgmedit::ProgramFolder() + "/" + pgmedit::checks::ReportFileName(index));
  const pgmedit::reports::ReportStatus status = report_.Run(ui_);
  wait.Restore();
  if (!status.Ok()) ui_.Message({.title = "Invalid Entry", .text = status.description});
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

pgmedit::checks::GridNeeds Checks::Needs() const {
  return {PixelsToTwips(GridNeeded(TDBGridDev)), PixelsToTwips(GridNeeded(TDBGridAnnun))};
}

int Checks::GridsWidth() const { return TwipsToPixels(pgmedit::checks::WidthShowingGrids(Needs())); }

void Checks::Form_Resize() {
  const QWidget* frame = parentWidget() ? parentWidget() : this;
  const auto layout =
      pgmedit::checks::LayoutGrids(PixelsToTwips(width()), PixelsToTwips(height()), frame->isMinimized(), Needs());
  if (!layout) return;
  TDBGridDev->setGeometry(TwipsToPixels(-12), TwipsToPixels(240), TwipsToPixels(layout->deviceWidth),
                          TwipsToPixels(layout->height));
  TDBGridAnnun->setGeometry(TwipsToPixels(layout->annunLeft), TwipsToPixels(240), TwipsToPixels(layout->annunWidth),
                            TwipsToPixels(layout->height));
  FitColumns(TDBGridDev);
  FitColumns(TDBGridAnnun);
}

void Checks::WidenForGrids() {
  // The child window grows as far as the main window's work area shows it, moving left where it
  // would reach beyond.
  QWidget* child = parentWidget();
  QWidget* area = child ? child->parentWidget() : nullptr;
  const int grow = GridsWidth() - width();
  // A minimized or maximized child keeps the place the user gave it.
  if (!area || grow <= 0 || child->isMinimized() || child->isMaximized()) {
    Form_Resize();
    return;
  }
  const int childWidth = std::min(child->width() + grow, std::max(child->width(), area->width()));
  child->setGeometry(std::clamp(child->x(), 0, std::max(0, area->width() - childWidth)), child->y(), childWidth,
                     child->height());
  Form_Resize();
}

void Checks::SetBusyPointer(bool busy) {
  if (!busy)
    busy_.reset();
  else if (!busy_)
    busy_.emplace();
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
  WidenForGrids();
}

void Checks::ShowAnnunciatorErrors(const std::vector<pgmedit::checks::AnnunciatorErrorRow>& rows) {
  std::vector<QStringList> cells;
  for (const auto& row : rows)
    cells.push_back({Text(row.node), Text(row.panel), Text(row.point), Text(row.number), Text(row.message)});
  Fill(TDBGridAnnun, cells);
  WidenForGrids();
}

void Checks::Yield() { QApplication::processEvents(); }

// A grid shown has placed its viewport: its columns take the room it really has.
void Checks::ShowDeviceGrid() {
  TDBGridDev->show();
  FitColumns(TDBGridDev);
}

void Checks::ShowAnnunciatorGrid() {
  TDBGridAnnun->show();
  FitColumns(TDBGridAnnun);
}
