#include "points/device.h"

#include <algorithm>

#include <QCloseEvent>
#include <QFocusEvent>
#include <QFrame>
#include <QHeaderView>
#include <QMouseEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <prolarch/platform/ui.h>

#include "host/twips.h"
#include "identity/program_identity.h"

namespace pgmedit::points {

namespace {

constexpr int kGridLeft = -12;
constexpr int kGridTop = -12;
constexpr int kInnerWidth = 8880 + 70;
constexpr int kInnerHeight = 7164 + 410 + 252;

int Px(int twips) { return TwipsToPixels(twips); }

// The focus went to a menu: the context menu or the menu bar, which takes it while the user
// moves through its menus with the keyboard.
bool TakenByAMenu(Qt::FocusReason reason) {
  return reason == Qt::PopupFocusReason || reason == Qt::MenuBarFocusReason;
}

}  // namespace

Device::Device(Session& session, WindowHost& host, MainWindow& main, LibraryLoader& libraries,
               prolarch::ui::Services& ui, int16_t tag)
    : rules_(session.Databases, session.Edit, session.ProgramCheck, main, ui, tag),
      session_(session),
      main_(main),
      ui_(ui),
      lookups_(session.Databases, session.Edit, session.ProgramCheck, host, ui),
      model_(rules_) {
  setObjectName(QStringLiteral("Device"));
  setWindowTitle(QString::fromStdString(rules_.Identity().Caption()));
  rules_.Load();
  BuildGrid();
  edit_ = new DeviceEditPanel(session.Edit, main, libraries, ui, rules_, this);
  edit_->onDone = [this](EditPanelButton button) { DoneEdit(button); };
  errors_ = new DeviceErrorPanel(this, [this] { DoneErrors(); });
  errors_->move(Px(516), Px(876));
  for (size_t column = 0; column < widths_.size(); ++column) widths_[column] = session.Edit.DeviceColumnWidths[column];
  ApplyColumnWidths();
  resize(Px(kInnerWidth), Px(kInnerHeight));
}

void Device::BuildGrid() {
  sheetFrame_ = new QWidget(this);
  sheetFrame_->setObjectName(QStringLiteral("DeviceSheetFrame"));
  auto* layout = new QVBoxLayout(sheetFrame_);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  sheetCaption_ = new QLabel(QString::fromStdString(rules_.Identity().Caption()), sheetFrame_);
  sheetCaption_->setObjectName(QStringLiteral("DeviceSheetCaption"));
  sheetCaption_->setAlignment(Qt::AlignCenter);
  sheetCaption_->setFrameShape(QFrame::Panel);
  sheetCaption_->setFrameShadow(QFrame::Raised);
  layout->addWidget(sheetCaption_);
  sheet_ = new QTableView(sheetFrame_);
  sheet_->setObjectName(QStringLiteral("DeviceSheet"));
  sheet_->setModel(&model_);
  sheet_->setSelectionBehavior(QAbstractItemView::SelectItems);
  sheet_->setSelectionMode(QAbstractItemView::SingleSelection);
  sheet_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  sheet_->horizontalHeader()->setSectionsMovable(false);
  sheet_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  sheet_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  sheet_->verticalHeader()->setDefaultSectionSize(sheet_->fontMetrics().height() + 4);
  sheet_->setContextMenuPolicy(Qt::PreventContextMenu);
  sheet_->setMouseTracking(true);
  sheet_->viewport()->setMouseTracking(true);
  sheet_->installEventFilter(this);
  sheet_->viewport()->installEventFilter(this);
  for (int column = 0; column < kDeviceColumns; ++column)
    sheet_->setColumnHidden(column, rules_.Layout().hidden.test(static_cast<size_t>(column)));
  layout->addWidget(sheet_);
  sheetFrame_->move(Px(kGridLeft), Px(kGridTop));

  connect(sheet_->horizontalHeader(), &QHeaderView::sectionResized, this,
          [this](int column, int, int newSize) { ColumnResized(column, newSize); });
  connect(sheet_->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex&, const QModelIndex&) { rules_.RowChanged(CurrentRow()); });
  connect(sheet_, &QTableView::doubleClicked, this, [this] { EditPoint(); });

  addNew_ = new QPushButton(QStringLiteral("Add New"), this);
  addNew_->setObjectName(QStringLiteral("AddNewButton"));
  addNew_->setGeometry(0, Px(7164), Px(1212), Px(252));
  addNew_->installEventFilter(this);
  addNew_->setMouseTracking(true);
  connect(addNew_, &QPushButton::clicked, this, [this] {
    if (!edit_->IsOpen()) AddNewPoint();
  });
}

void Device::ApplyColumnWidths() {
  const QSignalBlocker blocker(sheet_->horizontalHeader());
  for (int column = 0; column < kDeviceColumns; ++column)
    sheet_->setColumnWidth(column, Px(static_cast<int>(widths_[static_cast<size_t>(column)])));
}

void Device::ColumnResized(int column, int newSize) {
  if (column < 0 || column >= kDeviceColumns || sheet_->isColumnHidden(column)) return;
  widths_[static_cast<size_t>(column)] = pgmedit::PixelsToTwips(newSize);
  rules_.StoreColumnWidths(widths_);
}

std::optional<size_t> Device::CurrentRow() const {
  const QModelIndex current = sheet_->currentIndex();
  if (!current.isValid()) return std::nullopt;
  return static_cast<size_t>(current.row());
}

void Device::Refresh() {
  RefreshGrid();
  RefreshEditPanel();
}

// The edit panel reads its point when it opens; nothing it shows is kept from an earlier read.
void Device::RefreshEditPanel() {}

void Device::RefreshGrid() {
  const QModelIndex current = sheet_->currentIndex();
  model_.Reset([this] { rules_.Refresh(); });
  if (current.isValid()) {
    const QSignalBlocker blocker(sheet_->selectionModel());
    sheet_->setCurrentIndex(model_.index(std::min(current.row(), model_.rowCount() - 1), current.column()));
  }
}

void Device::EditPoint() {
  switch (rules_.DoubleClick(CurrentRow())) {
    case DoubleClickOutcome::AddNew:
      AddNewPoint();
      break;
    case DoubleClickOutcome::Refused:
      break;
    case DoubleClickOutcome::Edit:
      ShowPoint(rules_.Rows()[*CurrentRow()].point.device, false);
      break;
  }
}

void Device::ShowPoint(int16_t deviceId, bool newPoint) {
  const std::optional<StoredPoint> stored = rules_.ReadPoint(deviceId);
  if (!stored) return;
  sheet_->setEnabled(false);
  edit_->ShowPoint(*stored, newPoint);
  rules_.EditPanelOpened();
}

void Device::DoneEdit(EditPanelButton button) {
  const auto device = CurrentDevice();
  const EditPanelOutcome outcome = rules_.Done(button, device, [this] { return edit_->ValuesToInstall(); });
  switch (outcome) {
    case EditPanelOutcome::StaysOpen:
      edit_->raise();
      return;
    case EditPanelOutcome::Cancelled:
      edit_->RestorePointData();
      break;
    case EditPanelOutcome::Installed:
    case EditPanelOutcome::Uninstalled:
      break;
  }
  edit_->Close();
  sheet_->setEnabled(true);
  if (outcome == EditPanelOutcome::Installed) RefreshTo(device);
  if (outcome == EditPanelOutcome::Uninstalled) RefreshTo(std::nullopt);
  sheet_->setFocus();
  // The point commands were off while the panel was open; they follow the grid's row again.
  rules_.EditPanelClosed(CurrentRow());
}

void Device::AddNewPoint() {
  OpenCreated(points::AddNewPoint(session_.Databases, session_.Edit, session_.ProgramCheck, ui_, rules_.Identity()));
}

void Device::PastePoint() {
  const auto pasted =
      points::PastePoint(session_.Databases, session_.Edit, session_.ProgramCheck, ui_, rules_.Identity());
  OpenCreated(pasted);
  if (pasted) edit_->FocusEquation();
}

std::optional<size_t> Device::CurrentPointRow() const {
  const auto row = CurrentRow();
  if (!row || *row >= rules_.Rows().size()) return std::nullopt;
  return row;
}

std::optional<int16_t> Device::CurrentDevice() const {
  if (const auto point = CurrentPoint()) return point->device;
  return std::nullopt;
}

std::optional<PointAddress> Device::CurrentPoint() const {
  if (const auto row = CurrentPointRow()) return rules_.Rows()[*row].point;
  return std::nullopt;
}

void Device::ErrorView() {
  const auto row = CurrentPointRow();
  if (!row) return;
  sheet_->setEnabled(false);
  errors_->ShowErrors(lookups_.ErrorView(rules_.Rows()[*row].point, rules_.CellText(*row, 0)));
}

void Device::DoneErrors() {
  sheet_->setEnabled(true);
  sheet_->setFocus();
}

void Device::FindAssociationsFwd() {
  if (const auto point = CurrentPoint()) lookups_.FindAssociationsFwd(*point);
}

void Device::FindAssociationsRev() {
  if (const auto point = CurrentPoint()) lookups_.FindAssociationsRev(*point);
}

void Device::RefreshTo(std::optional<int16_t> deviceId) {
  model_.Reset([this] { rules_.Refresh(); });
  const auto& rows = rules_.Rows();
  const auto found = std::find_if(rows.begin(), rows.end(), [deviceId](const DeviceRow& row) {
    return deviceId && row.point.device == *deviceId;
  });
  const int row = found == rows.end() ? 0 : static_cast<int>(found - rows.begin());
  sheet_->setCurrentIndex(model_.index(row, 0));
  if (rows.empty()) rules_.DisableEditMenus();
}

void Device::OpenCreated(std::optional<int16_t> deviceId) {
  if (!deviceId) return;
  RefreshTo(deviceId);
  ShowPoint(*deviceId, true);
}

void Device::CopyPoint() {
  if (points::CopyPoint(session_.Databases, session_.Edit, ui_, rules_.Identity(), CurrentDevice()))
    rules_.RowChanged(CurrentRow());
}


void Device::DeletePoint() {
  const auto device = CurrentDevice();
  if (device && points::DeletePoint(session_.Databases, session_.Edit, session_.ProgramCheck, ui_, rules_.Identity(),
                                    *device, DeleteReason::Cut))
    RefreshTo(std::nullopt);
}

void Device::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (isMinimized()) return;
  const DeviceLayout layout = DeviceRules::Resize(pgmedit::PixelsToTwips(width()), pgmedit::PixelsToTwips(height()));
  sheetFrame_->resize(Px(layout.gridWidth), std::max(1, Px(layout.gridHeight)));
  addNew_->move(addNew_->x(), Px(layout.addNewTop));
}

void Device::closeEvent(QCloseEvent* event) {
  // A point open in the edit panel is given up as by Cancel; the close is never refused.
  if (edit_->IsOpen()) DoneEdit(EditPanelButton::Cancel);
  rules_.Unload();
  event->accept();
}

bool Device::eventFilter(QObject* watched, QEvent* event) {
  if (watched == sheet_) {
    if (event->type() == QEvent::FocusIn) main_.SetNote("Double click any row to edit device");
    // A menu, the context menu or one of the menu bar's, takes the focus for a moment to offer the
    // point commands; the grid keeps its row, so the commands stay.
    if (event->type() == QEvent::FocusOut && !TakenByAMenu(static_cast<QFocusEvent*>(event)->reason()))
      rules_.DisableEditMenus();
  } else if (watched == sheet_->viewport()) {
    if (event->type() == QEvent::MouseMove) {
      main_.SetNote("Double click any point to edit");
      main_.ResetToolbar();
    }
    if (event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
      const auto row = CurrentRow();
      if (row && !rules_.CellText(*row, 0).empty()) {
        rules_.RowChanged(row);
        main_.ShowPointMenu();
      }
      return true;
    }
  } else if (watched == addNew_ && event->type() == QEvent::MouseMove) {
    main_.SetNote("Add New Point");
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace pgmedit::points
