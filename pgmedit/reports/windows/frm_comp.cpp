#include "reports/windows/frm_comp.h"

#include <algorithm>
#include <array>

#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include "host/cut_text_tips.h"
#include "host/qt_window_host.h"
#include "host/shortened_path.h"
#include "host/twips.h"
#include "host/wait_cursor.h"
#include "identity/program_identity.h"
#include "session/program_paths.h"

namespace pgmedit::reports {

namespace {

constexpr int kHelpTopic = pgmedit::help::kComparisonReports;
constexpr int kWidth = 6504;
constexpr int kLineLeft = 120;
constexpr int kLineWidth = 6372;
constexpr int kFirstLineTop = 4200;
constexpr int kSecondLineTop = 4560;
constexpr int kLineHeight = 372;
// Below the second file line, to the window's bottom edge.
constexpr int kBottomMargin = 333;

const std::vector<BoxPlace> kReportBoxes = {
    {"System Data", 120, 120},   {"Loops", 120, 360},
    {"Zones", 120, 600},         {"Detectors - All", 120, 840},
    {"Modules - All", 1680, 120}, {"Annunciator Panels", 1680, 360},
    {"Annunciator Points - All", 1680, 600},
};

// A file line's designed place, in pixels.
QSize DesignedLine() { return TwipsRect(kLineLeft, kFirstLineTop, kLineWidth, kLineHeight).size(); }

QLabel* FileLine(QWidget* parent, const char* name, int top) {
  auto* label = new QLabel(parent);
  label->setObjectName(QString::fromLatin1(name));
  // A path is shown as it is, even one that looks like markup.
  label->setTextFormat(Qt::PlainText);
  // A long path stays readable: the line wraps within its place.
  label->setWordWrap(true);
  Place(label, kLineLeft, top, kLineWidth, kLineHeight);
  return label;
}

constexpr int kUnbounded = 100000;

// `text` wrapped at word boundaries within `width` pixels, as a label lays it out: the widest of
// its lines (wider than `width` where a word does not fit) and their height.
QSize Wrapped(const QLabel& label, const QString& text, int width) {
  return label.fontMetrics().boundingRect(QRect(0, 0, width, kUnbounded), Qt::TextWordWrap, text).size();
}

// The window's width for its file lines: as designed where each line shows whole in its designed
// place; else as wide as the longer line on one line, within `room`.
int WindowWidth(const QLabel& label, const std::array<FileLineText, 2>& lines, int room) {
  const QSize designedLine = DesignedLine();
  const int designed = TwipsToPixels(kWidth);
  int oneLine = 0;
  bool fit = true;
  for (const FileLineText& line : lines) {
    const QString whole = QString::fromStdString(line.Whole());
    fit = fit && designedLine.expandedTo(Wrapped(label, whole, designedLine.width())) == designedLine;
    oneLine = std::max(oneLine, Wrapped(label, whole, kUnbounded).width());
  }
  if (fit) return designed;
  return std::clamp(oneLine + designed - designedLine.width(), designed, std::max(designed, room));
}

// Shows a file line at `top` within `width` pixels, whole where every line of it fits, else with
// its path shortened and the whole path on hover; it is given the height its text needs, so that
// no line of it (nor an underscore below one) is cut off. Gives the line's bottom.
int ShowFileLine(QLabel& label, const FileLineText& line, int top, int width) {
  const QString lead = QString::fromStdString(line.lead);
  const QString path = QString::fromStdString(line.path);
  QString tail = QString::fromStdString(line.tail);
  // The site and node stay together on one line.
  tail = tail.left(1) + tail.mid(1).replace(QLatin1Char(' '), QChar::Nbsp);
  QString text = lead + path + tail;
  const bool cut = Wrapped(label, text, width).width() > width;
  // A shortened path has a line of its own, its cut kept with the rest of it.
  if (cut) text = lead.trimmed() + QLatin1Char('\n') + ShortenedPath(path, label.fontMetrics(), width) + tail;
  label.setText(text);
  label.setToolTip(cut ? PlainToolTip(path) : QString());
  const int height = std::max(DesignedLine().height(), label.heightForWidth(width));
  label.setGeometry(label.x(), top, width, height);
  return top + height;
}

}  // namespace

std::optional<int32_t> frmComp::HelpContext() const { return kHelpTopic; }

frmComp::frmComp(WindowHost& host, std::shared_ptr<const prolarch::dao::ProgramQueries> queries,
                 prolarch::ui::Services& ui)
    : host_(host), reports_(DataFolder(), std::move(queries), ui), rules_(ui, reports_) {
  setObjectName(QStringLiteral("frmComp"));
  setWindowTitle(QStringLiteral("Compare"));
  QFont small = font();
  small.setPointSize(8);
  setFont(small);
  resize(TwipsToPixels(kWidth), TwipsToPixels(kSecondLineTop + kLineHeight + kBottomMargin));

  auto* panel = new QFrame(this);
  panel->setObjectName(QStringLiteral("SSPanel1"));
  panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
  Place(panel, 120, 120, 3975, 1215);
  boxes_ = std::make_unique<ReportBoxPanel>(
      rules_.Boxes(), panel, kReportBoxes, this,
      ReportBoxPanel::Frames{1320, 2772, {120, 1440, 2760}, {1212, 1212, 3492}, QStringLiteral("Annunciator Points")});
  CreateReport = ReportWindowButton(this, "CreateReport", "Create Reports", 120);
  Done = ReportWindowButton(this, "Done", "Done", 720);
  lblDB_0 = FileLine(this, "lblDB_0", kFirstLineTop);
  lblDB_1 = FileLine(this, "lblDB_1", kSecondLineTop);

  connect(CreateReport, &QPushButton::clicked, this, [this] { CreateReport_Click(); });
  connect(Done, &QPushButton::clicked, this, [this] { host_.Close(WindowId::Of(EditorWindow::frmComp)); });
}

void frmComp::CreateReport_Click() {
  const pgmedit::WaitCursor wait;
  rules_.CreateReportClick();
}

void frmComp::Show(pgmedit::Comparison comparison) {
  rules_.Show(std::move(comparison));
  const std::array<FileLineText, 2> lines = {rules_.FileLine(0), rules_.FileLine(1)};
  // Long file names widen the window as far as the work area lets it, and the frame follows.
  const int windowWidth = WindowWidth(*lblDB_0, lines, RoomInView(*this).width());
  const int lineWidth = windowWidth - (TwipsToPixels(kWidth) - DesignedLine().width());
  const int firstEnd = ShowFileLine(*lblDB_0, lines[0], TwipsToPixels(kFirstLineTop), lineWidth);
  const int secondEnd = ShowFileLine(*lblDB_1, lines[1], std::max(TwipsToPixels(kSecondLineTop), firstEnd), lineWidth);
  resize(windowWidth, secondEnd + TwipsToPixels(kBottomMargin));
}

}  // namespace pgmedit::reports
