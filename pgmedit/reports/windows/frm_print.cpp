#include "reports/windows/frm_print.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QEvent>
#include <QGroupBox>
#include <QMouseEvent>
#include <QPushButton>

#include "host/twips.h"
#include "host/wait_cursor.h"
#include "identity/program_identity.h"
#include "session/program_paths.h"

namespace pgmedit::reports {

namespace {

constexpr int kHelpTopic = pgmedit::help::kReports;

const std::vector<BoxPlace> kReportBoxes = {
    {"System Data", 120, 120},        {"Zones", 120, 360},         {"Detectors - All", 120, 600},
    {"Modules - All", 120, 840},      {"Annunciators - All", 120, 1080},
    {"Active Detectors", 1920, 120}, {"Active Modules", 1920, 360},
};

}  // namespace

std::optional<int32_t> frmPrint::HelpContext() const { return kHelpTopic; }

frmPrint::frmPrint(Session& session, WindowHost& host, MainWindow& main, LibraryLoader& loader,
                   prolarch::ui::Services& ui)
    : host_(host),
      main_(main),
      reports_(DataFolder(), session.Databases.MainDb.Queries(), ui),
      rules_(session.Databases, session.Edit, ui, loader, reports_) {
  setObjectName(QStringLiteral("frmPrint"));
  setWindowTitle(QStringLiteral("Report"));
  QFont small = font();
  small.setPointSize(8);
  setFont(small);
  resize(TwipsToPixels(6492), TwipsToPixels(4800));
  setMouseTracking(true);

  boxes_ = std::make_unique<ReportBoxPanel>(
      rules_.Boxes(), this, kReportBoxes, this,
      ReportBoxPanel::Frames{1440, 2772, {120, 1440, 2760}, {1212, 1212, 3492}, QStringLiteral("Annunciators")});
  CreateReport = ReportWindowButton(this, "CreateReport", "Create Reports", 120);
  Done = ReportWindowButton(this, "Done", "Done", 720);

  for (int16_t i = 0; i < ReportBoxes::kReportBoxes; ++i) notes_[boxes_->ReportBox(i)] = "Select reports to create";
  for (QCheckBox* box : boxes_->List(BoxList::Detectors)) notes_[box] = "Select individual loops for detector report";
  notes_[CreateReport] = "Create selected reports";
  notes_[Done] = "Close report designer";
  for (const auto& [widget, note] : notes_) widget->installEventFilter(this);
  // The module loop boxes show their help text on a click, not under the mouse.
  for (QCheckBox* box : boxes_->List(BoxList::Modules))
    connect(box, &QCheckBox::clicked, this, [this] { main_.SetNote("Select Individual loops for module report"); });

  connect(CreateReport, &QPushButton::clicked, this, [this] { CreateReport_Click(); });
  connect(Done, &QPushButton::clicked, this, [this] { host_.Close(WindowId::Of(EditorWindow::frmPrint)); });
}

void frmPrint::CreateReport_Click() {
  const pgmedit::WaitCursor wait;
  rules_.CreateReportClick();
}

bool frmPrint::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseMove || event->type() == QEvent::Enter) {
    if (const auto note = notes_.find(watched); note != notes_.end()) main_.SetNote(note->second);
  }
  return QWidget::eventFilter(watched, event);
}

void frmPrint::mouseMoveEvent(QMouseEvent* event) {
  // A move over a control reaches the window too when the control lets it pass: only the
  // window's own surface clears the help text that the control set.
  if (childAt(event->position().toPoint()) == nullptr) main_.SetNote("");
  QWidget::mouseMoveEvent(event);
}

void frmPrint::closeEvent(QCloseEvent* event) {
  // The help text of the control that closed the window ("Close report designer") goes with it.
  main_.SetNote("");
  QWidget::closeEvent(event);
}

}  // namespace pgmedit::reports
