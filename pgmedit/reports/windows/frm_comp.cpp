#include "reports/windows/frm_comp.h"

#include <algorithm>

#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include "host/twips.h"
#include "host/wait_cursor.h"
#include "identity/program_identity.h"
#include "session/program_paths.h"

namespace pgmedit::reports {

namespace {

constexpr int kHelpTopic = pgmedit::help::kComparisonReports;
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

QLabel* FileLine(QWidget* parent, const char* name, int top) {
  auto* label = new QLabel(parent);
  label->setObjectName(QString::fromLatin1(name));
  // A long path stays readable: the line wraps within its place.
  label->setWordWrap(true);
  Place(label, 120, top, 6372, kLineHeight);
  return label;
}

// A wrapped line is given the height its text needs, so that no line of it (nor an underscore
// below one) is cut off; what follows moves down.
int FitLine(QLabel* label, int top) {
  const int height = std::max(TwipsToPixels(kLineHeight), label->heightForWidth(label->width()));
  label->setGeometry(label->x(), top, label->width(), height);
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
  resize(TwipsToPixels(6504), TwipsToPixels(kSecondLineTop + kLineHeight + kBottomMargin));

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
  lblDB_0->setText(QString::fromStdString(rules_.FileLine(0)));
  lblDB_1->setText(QString::fromStdString(rules_.FileLine(1)));
  const int firstEnd = FitLine(lblDB_0, TwipsToPixels(kFirstLineTop));
  const int secondEnd = FitLine(lblDB_1, std::max(TwipsToPixels(kSecondLineTop), firstEnd));
  resize(width(), secondEnd + TwipsToPixels(kBottomMargin));
}

}  // namespace pgmedit::reports
