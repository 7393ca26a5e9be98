#include "sysdata/sys_data.h"

#include <algorithm>

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QComboBox>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "host/key_codes.h"
#include "host/panel_text_validator.h"
#include "host/twips.h"
#include "session/basic_semantics.h"
#include "session/key_filters.h"
#include "identity/program_identity.h"
#include "sysdata/sys_data_controls.h"

namespace pgmedit {

using prolarch::dao::Value;
using namespace sysdata;

namespace {

constexpr int kHeightTwips = 6156;
constexpr int kWidthTwips = 6588;

QString Q(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<int>(text.size())); }

std::string Indexed(std::string_view family, int index) { return std::string(family) + "_" + std::to_string(index); }

// The date or the time part of a stored date/time text ("2020-05-06 10:11:12").
QString StampPart(const Value& stamp, bool date) {
  const std::string text = stamp.AsTextOr("");
  if (text.size() < 19) return {};
  return Q(date ? text.substr(0, 10) : text.substr(11, 8));
}


// A box whose typed letters become capitals, as its key-press filter makes them; gives the text.
QString InCapitals(QLineEdit& box, const QString& typed) {
  QString text = typed;
  for (QChar& c : text) {
    int16_t code = static_cast<int16_t>(c.unicode());
    if (c.unicode() < 128) c = QChar(UpperCaseKeyAscii(code));
  }
  const int cursor = box.cursorPosition();
  box.setText(text);
  box.setCursorPosition(cursor);
  return text;
}

// Whether the pointer is on `widget` itself rather than on one of its children.
bool UnderPointer(const QWidget& widget, const QSinglePointEvent& event) {
  return widget.childAt(event.position().toPoint()) == nullptr;
}

}  // namespace

SysData::SysData(Session& session, WindowHost& host, MainWindow& main, prolarch::ui::Services& ui,
                 std::function<void()> refreshDeviceWindows)
    : session_(session),
      main_(main),
      rules_(session.Databases, session.Edit, session.ProgramCheck, host, main, ui, std::move(refreshDeviceWindows)) {
  setObjectName(QStringLiteral("SysData"));
  setWindowTitle(QStringLiteral("System Data"));
  QFont small = font();
  small.setPointSizeF(7.5);
  setFont(small);
  resize(TwipsToPixels(kWidthTwips), TwipsToPixels(kHeightTwips));
  SetNote("Loading System Points");

  SSTabMain_ = new QTabWidget(this);
  SSTabMain_->setObjectName(QStringLiteral("SSTabMain"));
  Watch(SSTabMain_->tabBar(), "SSTabMain").resetsToolbar = true;
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(2, 2, 2, 2);
  layout->addWidget(SSTabMain_);
  MakeBoundControls();
  const auto addTab = [this](const char* caption, auto build) {
    auto* page = new QWidget;
    (this->*build)(page);
    SSTabMain_->addTab(page, QString::fromLatin1(caption));
  };
  addTab("LIB", &SysData::BuildLibTab);
  addTab("Annunciator", &SysData::BuildAnnunciatorTab);
  addTab("Parameters", &SysData::BuildParametersTab);
  addTab("Misc.", &SysData::BuildMiscTab);
  for (size_t i = 0; i < modeControls_.size(); ++i) {
    const auto control = static_cast<ModeControl>(i);
    if (const auto bound = BoundControlOf(control)) ModeWidget(control) = Bound(*bound);
  }
  for (const DesignHidden& hidden : kDesignHidden) Bound(hidden.control)->hide();
  connect(SSTabMain_, &QTabWidget::currentChanged, this, &SysData::SSTabMain_Click);

  const auto form = rules_.Load();
  loaded_ = form.has_value();
  if (loaded_) ShowForm(*form);
  // The status line tells of the load while it lasts, not until the mouse next moves.
  SetNote("");
}

QWidget* SysData::BoundWidget::Widget() const {
  if (box) return box;
  return edit;
}

SysData::ControlEvents& SysData::Watch(QWidget* widget, std::string_view name) {
  widget->setObjectName(Q(name));
  widget->installEventFilter(this);
  widget->setMouseTracking(true);
  ControlEvents& events = events_[widget];
  events.help = HelpText(name);
  return events;
}

// A frame of the window: a titled group with a grid of its own, and what a click on it does.
QGroupBox* SysData::Frame(std::string_view name, const QString& title, QGridLayout*& grid, FrameClick click) {
  auto* box = new QGroupBox(title);
  grid = new QGridLayout(box);
  grid->setContentsMargins(4, 2, 4, 2);
  grid->setHorizontalSpacing(4);
  grid->setVerticalSpacing(0);
  ControlEvents& events = Watch(box, name);
  // A click beside the fields ends the typing in one: always, or while a boundary change waits
  // to be checked.
  if (click == FrameClick::EndsTyping) events.pressed = [this] { return FocusExtEquip(), false; };
  if (click == FrameClick::EndsPendingBoundary)
    events.pressed = [this] {
      if (session_.Edit.BoundaryEditPending) FocusExtEquip();
      return false;
    };
  return box;
}

// A field label Labela: a click on it ends the typing in a field.
QLabel* SysData::FieldLabel(int16_t labela) {
  auto* label = new QLabel(Q(kLabelaCaptions[static_cast<size_t>(labela)]));
  Watch(label, Indexed("Labela", labela)).pressed = [this] { return FocusExtEquip(), false; };
  return label;
}

// Every control of the table, each once, with its handlers.
void SysData::MakeBoundControls() {
  bound_.reserve(BoundControls().size());
  for (const BoundControl& control : BoundControls()) {
    const std::string name(control.name);
    BoundWidget& bound = bound_.emplace_back(BoundWidget{.control = &control});
    if (control.kind == ControlKind::CheckBox) {
      bound.box = new QCheckBox(Q(control.caption));
      const bool localParam = control.family == OptionFamily::LocalParam;
      const int16_t index = control.index;
      connect(bound.box, &QCheckBox::clicked, this, [this, name, localParam, index](bool ticked) {
        rules_.Row().Edit(name, Value(ticked));
        if (localParam) LocalParam_Click(index);
      });
      if (localParam) Local_Param_[static_cast<size_t>(index)] = bound.box;
    } else {
      bound.edit = new QLineEdit;
      QLineEdit* edit = bound.edit;
      if (control.maxLength > 0) edit->setMaxLength(control.maxLength);
      const bool job = name == "Job_Name";
      if (job) AcceptPanelTextOnly(*edit);
      // A number box is as wide as its longest value.
      if (control.maxLength > 0 && control.maxLength <= 4)
        edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QLatin1Char('0')) * (control.maxLength + 1) + 8);
      edit->setToolTip(Q(control.tooltip));
      connect(edit, &QLineEdit::textEdited, this, [this, edit, name, job](const QString& typed) {
        const QString text = job ? InCapitals(*edit, typed) : typed;
        rules_.Fields().BoxEdited(name, text.toStdString());
      });
    }
    ControlEvents& events = Watch(bound.Widget(), control.name);
    const size_t at = bound_.size() - 1;  // the vector is reserved: the handle stays in place
    events.left = [this, at] { LeaveField(bound_[at]); };
    if (bound.edit && !(name == "Job_Name" || name == "Cut_Out_Time"))
      events.keyDown = [this, at](const QKeyEvent& key) { return KeyDown(bound_[at], key); };
  }
  Ext_Equip_0_ = qobject_cast<QCheckBox*>(Bound("Ext_Equip_0"));
  Battery_Capacity_ = qobject_cast<QLineEdit*>(Bound("Battery_Capacity"));
  Cut_Out_Time_ = qobject_cast<QLineEdit*>(Bound("Cut_Out_Time"));
}

// The widget made for a control of the table, to place it.
QWidget* SysData::Bound(std::string_view name) {
  const auto found = std::ranges::find(bound_, FindBound(name), &BoundWidget::control);
  return found->Widget();
}

void SysData::BuildLibTab(QWidget* page) {
  auto* grid = new QGridLayout(page);
  auto* jobLabel = new QLabel(QStringLiteral("Job Name:"));
  Watch(jobLabel, "Label1_0");
  grid->addWidget(jobLabel, 0, 0);
  grid->addWidget(Bound("Job_Name"), 0, 1, 1, 2);

  QGridLayout* typeGrid = nullptr;
  QGroupBox* panelType = Frame("SSPanel1", QString(), typeGrid);
  typeGrid->addWidget(new QLabel(QStringLiteral("Panel Type:")), 0, 0);
  auto* types = new QButtonGroup(this);
  const char* typeCaptions[] = {"QX7391", "QZ1190"};
  for (int i = 0; i < 2; ++i) {
    auto* button = PanelType_[static_cast<size_t>(i)] = new QRadioButton(QString::fromLatin1(typeCaptions[i]));
    types->addButton(button, i);
    Watch(button, Indexed("PanelType", i));
    typeGrid->addWidget(button, 0, i + 1);
    connect(button, &QRadioButton::clicked, this, [this, i] {
      rules_.LoopTab().PanelTypeClicked(i == 0 ? PanelKind::QX7391 : PanelKind::QZ1190);
      ShowLoops();
    });
  }
  grid->addWidget(panelType, 1, 0, 1, 3);

  QGridLayout* loopGrid = nullptr;
  QGroupBox* loops = Frame("Panel3D1", QString(), loopGrid);
  loopGrid->addWidget(new QLabel(QStringLiteral("Loop ")), 0, 0);
  loopGrid->addWidget(new QLabel(QStringLiteral("Installed/Style 6")), 0, 1);
  for (int i = 0; i < 10; ++i) {
    const QString caption = i < 9 ? QStringLiteral("Loop   %1").arg(i + 1) : QStringLiteral("Loop 10");
    auto* installed = LoopInstalled_[static_cast<size_t>(i)] = new QCheckBox(caption);
    connect(installed, &QCheckBox::clicked, this,
            [this, i](bool ticked) { LoopInstalled_Click(static_cast<int16_t>(i), ticked); });
    Watch(installed, Indexed("LoopInstalled", i));
    loopGrid->addWidget(installed, i + 1, 0);
    auto* style6 = Style6_[static_cast<size_t>(i)] = new QCheckBox;
    style6->setEnabled(false);
    connect(style6, &QCheckBox::clicked, this, [this, i](bool ticked) {
      rules_.LoopTab().Style6Clicked(static_cast<int16_t>(i), ticked);
      ShowLoops();
    });
    Watch(style6, Indexed("Style6", i));
    loopGrid->addWidget(style6, i + 1, 1);
  }
  grid->addWidget(loops, 2, 0, 1, 3);
  grid->setRowStretch(3, 1);
}

void SysData::BuildAnnunciatorTab(QWidget* page) {
  auto* layout = new QVBoxLayout(page);
  QGridLayout* grid = nullptr;
  QGroupBox* panel = Frame("Panel3D2", QString(), grid);
  grid->addWidget(new QLabel(QStringLiteral("Annunciator Installed/Label--Click on Annunciator Label to Edit")), 0, 0,
                  1, 8);
  for (int i = 0; i < 32; ++i) {
    const int row = 1 + i % 16, column = (i / 16) * 2;
    auto* installed = AnnunInst_[static_cast<size_t>(i)] =
        new QCheckBox(QStringLiteral("A %1").arg(i + 1, 2, 10, QLatin1Char('0')));
    connect(installed, &QCheckBox::clicked, this, [this, i](bool ticked) {
      rules_.AnnunciatorPage().AnnunInstClicked(static_cast<int16_t>(i), ticked);
      ShowAnnunciators();
    });
    Watch(installed, Indexed("AnnunInst", i));
    grid->addWidget(installed, row, column);
    auto* label = Annun_Label_[static_cast<size_t>(i)] = new QLabel;
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    label->setAutoFillBackground(true);
    label->setMinimumWidth(TwipsToPixels(1800));
    Watch(label, Indexed("Annun_Label", i)).pressed = [this, i] {
      Annun_Label_Click(static_cast<int16_t>(i));
      return false;
    };
    grid->addWidget(label, row, column + 1);
  }
  layout->addWidget(panel);
  BuildAnnunPage(page);
  layout->addStretch(1);
}

// The point page of one annunciator, shown over the list while its points are edited.
void SysData::BuildAnnunPage(QWidget* tab) {
  Annun_Page_ = new QWidget(tab);
  Annun_Page_->setAutoFillBackground(true);
  Watch(Annun_Page_, "Annun_Page");
  auto* layout = new QGridLayout(Annun_Page_);
  layout->setContentsMargins(4, 4, 4, 4);
  Panel_Number_ = new QLabel;
  Watch(Panel_Number_, "Panel_Number");
  layout->addWidget(Panel_Number_, 0, 0);
  layout->addWidget(new QLabel(QStringLiteral("Label:")), 0, 1);
  auto* label = Annun_Panel_Label_ = new QLineEdit;
  label->setMaxLength(20);
  AcceptPanelTextOnly(*label);
  connect(label, &QLineEdit::textEdited, this, [label](const QString& typed) { InCapitals(*label, typed); });
  label->setFixedWidth(TwipsToPixels(3150));
  ControlEvents& labelEvents = Watch(label, "Annun_Panel_Label");
  labelEvents.pressed = [this] { return !rules_.AnnunciatorPage().LabelMayBeTyped(); };
  // The label box widens while it is typed in.
  labelEvents.focusIn = [label] { label->setFixedWidth(TwipsToPixels(3700)); };
  labelEvents.focusOut = [label] { label->setFixedWidth(TwipsToPixels(3150)); };
  layout->addWidget(label, 0, 2);
  auto* done = new QPushButton(QStringLiteral("OK"));
  connect(done, &QPushButton::clicked, this, [this] { Done_Panel_Points_Click(); });
  Watch(done, "Done_Panel_Points");
  layout->addWidget(done, 0, 3);
  SSTab1_ = new QTabWidget;
  for (int tab = 0; tab < 4; ++tab) {
    auto* points = new QWidget;
    auto* grid = new QGridLayout(points);
    grid->setContentsMargins(2, 2, 2, 2);
    grid->setVerticalSpacing(0);
    for (int row = 0; row < 16; ++row) {
      const int i = tab * 16 + row;
      auto* installed = Point_Installed_[static_cast<size_t>(i)] =
          new QCheckBox(QStringLiteral("P %1").arg(i + 1, 2, 10, QLatin1Char('0')));
      connect(installed, &QCheckBox::clicked, this, [this, i] { SelectPoint(static_cast<int16_t>(i)); });
      Watch(installed, Indexed("Point_Installed", i));
      grid->addWidget(installed, row, 0);
      auto* type = Type_Label_[static_cast<size_t>(i)] = new QLabel;
      type->setAutoFillBackground(true);
      type->setMinimumWidth(TwipsToPixels(1500));
      Watch(type, Indexed("Type_Label", i)).pressed = [this, i] {
        SelectPoint(static_cast<int16_t>(i));
        return false;
      };
      grid->addWidget(type, row, 1);
    }
    grid->setColumnStretch(2, 1);
    const QString captions[] = {QStringLiteral("1-16"), QStringLiteral("17-32"), QStringLiteral("33-48"),
                                QStringLiteral("49-64")};
    SSTab1_->addTab(points, captions[tab]);
  }
  connect(SSTab1_, &QTabWidget::currentChanged, this, &SysData::HidePointTypeList);
  Watch(SSTab1_, "SSTab1");
  layout->addWidget(SSTab1_, 1, 0, 1, 4);
  Annun_Combo_ = new QComboBox(Annun_Page_);
  for (const AnnunPointType& type : AnnunPointTypes()) Annun_Combo_->addItem(Q(type.text), type.typeId);
  connect(Annun_Combo_, &QComboBox::activated, this, [this](int position) {
    rules_.AnnunciatorPage().ChooseType(static_cast<int16_t>(position));
    HidePointTypeList();
    ShowAnnunPage();
  });
  Watch(Annun_Combo_, "Annun_Combo");
  Box_AnnunFind_ = new QGroupBox(QStringLiteral("Programmed Devices: "), Annun_Page_);
  auto* findLayout = new QVBoxLayout(Box_AnnunFind_);
  SelectedAnnun_ = new QLabel;
  Watch(SelectedAnnun_, "SelectedAnnun");
  findLayout->addWidget(SelectedAnnun_);
  lstAnnunDetectors_ = new QListWidget;
  Watch(lstAnnunDetectors_, "lstAnnunDetectors");
  findLayout->addWidget(lstAnnunDetectors_);
  Watch(Box_AnnunFind_, "Box_AnnunFind");
  HidePointTypeList();
  Annun_Page_->hide();
}

void SysData::HidePointTypeList() {
  Annun_Combo_->hide();
  Box_AnnunFind_->hide();
}

void SysData::ShowAnnunciators() {
  for (size_t i = 0; i < AnnunInst_.size(); ++i) {
    const AnnunciatorState& annunciator = rules_.AnnunciatorPage().Annunciators()[i];
    AnnunInst_[i]->setChecked(annunciator.installed);
    Annun_Label_[i]->setText(Q(annunciator.label));
    Mark(Annun_Label_[i], annunciator.hasErrors);
  }
}

void SysData::Mark(QWidget* label, bool hasErrors) {
  QPalette palette = label->palette();
  palette.setColor(QPalette::Window, hasErrors ? QColor(255, 255, 0) : QApplication::palette().base().color());
  palette.setColor(QPalette::WindowText, hasErrors ? QColor(Qt::black) : QApplication::palette().text().color());
  label->setPalette(palette);
}

void SysData::Annun_Label_Click(int16_t index) {
  SSTab1_->setCurrentIndex(0);
  rules_.AnnunciatorPage().OpenAnnunPage(index);
  if (!rules_.AnnunciatorPage().Page()) return;
  Annun_Panel_Label_->setText(Q(rules_.AnnunciatorPage().Page()->label));
  ShowAnnunPage();
  Annun_Page_->setGeometry(Annun_Page_->parentWidget()->rect());
  Annun_Page_->show();
  Annun_Page_->raise();
}

void SysData::ShowAnnunPage() {
  if (!rules_.AnnunciatorPage().Page()) return;
  const AnnunPage& page = *rules_.AnnunciatorPage().Page();
  Panel_Number_->setText(Q(page.panelNumber));
  Annun_Panel_Label_->setReadOnly(!page.labelEditable);
  for (size_t i = 0; i < page.points.size(); ++i) {
    const AnnunPoint& point = page.points[i];
    Point_Installed_[i]->setChecked(point.installed);
    Point_Installed_[i]->setEnabled(point.enabled);
    Type_Label_[i]->setEnabled(point.enabled);
    Type_Label_[i]->setText(Q(point.typeText));
    Mark(Type_Label_[i], point.hasErrors);
  }
}

void SysData::SelectPoint(int16_t index) {
  const PointSelection selection = rules_.AnnunciatorPage().SelectPoint(index);
  ShowAnnunPage();  // the box shows the point's state: a click only selects the point
  const QPoint origin = SSTab1_->currentWidget()->mapTo(Annun_Page_, QPoint(0, 0));
  Annun_Combo_->move(TwipsToPixels(selection.leftTwips), origin.y() + TwipsToPixels(selection.topTwips) - 8);
  Annun_Combo_->setCurrentIndex(selection.listPosition);
  Annun_Combo_->show();
  Annun_Combo_->raise();
  Annun_Combo_->setFocus();
  SelectedAnnun_->setText(Q(selection.selectedAnnun));
  lstAnnunDetectors_->clear();
  for (const std::string& device : selection.programmedDevices) lstAnnunDetectors_->addItem(Q(device));
  Box_AnnunFind_->setGeometry(TwipsToPixels(selection.leftTwips), origin.y() + TwipsToPixels(1200),
                              TwipsToPixels(1900), TwipsToPixels(2000));
  Box_AnnunFind_->show();
  Box_AnnunFind_->raise();
}

bool SysData::AnnunPageShown() const { return rules_.AnnunciatorPage().Page().has_value(); }

void SysData::ShowProgramCheckResults() {
  if (rules_.AnnunciatorPage().Page()) Done_Panel_Points_Click();
  rules_.AnnunciatorPage().ShowAnnunciatorErrors();
  ShowAnnunciators();
}

void SysData::Done_Panel_Points_Click() {
  HidePointTypeList();
  rules_.AnnunciatorPage().DonePanelPoints(Annun_Panel_Label_->text().toStdString());
  Annun_Page_->hide();
  ShowAnnunciators();
}

void SysData::BuildParametersTab(QWidget* page) {
  auto* layout = new QGridLayout(page);
  layout->setContentsMargins(2, 2, 2, 2);
  layout->setSpacing(2);

  QGridLayout* local = nullptr;
  QGroupBox* localPanel = Frame("Panel3D6", QStringLiteral("Local Parameters:"), local);
  int row = 0;
  for (int i = 0; i < 8; ++i) local->addWidget(Local_Param_[static_cast<size_t>(i)], i / 2, i % 2);
  sschkDeviceBlink_ = new QCheckBox(QStringLiteral("Dev. No Blink"));
  connect(sschkDeviceBlink_, &QCheckBox::clicked, this, [this](bool ticked) {
    rules_.LocalOptions().DeviceNoBlinkClicked(ticked);
    LocalParam_Click(-1);
  });
  Watch(sschkDeviceBlink_, "sschkDeviceBlink");
  local->addWidget(sschkDeviceBlink_, 3, 1);
  local->addWidget(Bound("Additional_Param_4"), 4, 0);
  local->addWidget(Bound("Additional_Param_12"), 4, 1);
  row = 5;
  local->addWidget(FieldLabel(9), row++, 0, 1, 2);
  auto* limits = new QHBoxLayout;
  for (const char* name : {"Loc_Det", "Loc_Mon", "Loc_Ctrl"}) {
    limits->addWidget(FieldLabel(FindBound(name)->labela));
    limits->addWidget(Bound(name));
  }
  local->addLayout(limits, row++, 0, 1, 2);

  auto* battery = new QGridLayout;
  battery->addWidget(new QLabel(QStringLiteral("Battery Type")), 0, 0, 1, 2);
  auto* batteryTypes = new QButtonGroup(this);
  const char* typeCaptions[] = {"Lead Acid", "Nicad"};
  for (int i = 0; i < 2; ++i) {
    auto* button = Battery_Type_[static_cast<size_t>(i)] = new QRadioButton(QString::fromLatin1(typeCaptions[i]));
    batteryTypes->addButton(button, i);
    Watch(button, Indexed("Battery_Type", i));
    battery->addWidget(button, 1, i);
    connect(button, &QRadioButton::clicked, this, [this, i] {
      OptionGroups options = rules_.Options();
      options.battery = i == 1 ? BatteryType::Nicad : BatteryType::LeadAcid;
      rules_.OptionClicked(options);
      OptionClicked();
    });
  }
  battery->addWidget(new QLabel(QStringLiteral("Battery Standby:")), 2, 0, 1, 2);
  auto* standby = new QButtonGroup(this);
  standby->setExclusive(false);
  const char* standbyCaptions[] = {"4 hours", "24 hours", "48 hours", "60 hours"};
  for (int i = 0; i < 4; ++i) {
    auto* button = Battery_Standby_[static_cast<size_t>(i)] =
        new QRadioButton(QString::fromLatin1(standbyCaptions[i]));
    standby->addButton(button, i);
    Watch(button, Indexed("Battery_Standby", i));
    battery->addWidget(button, 3 + i / 2, i % 2);
    connect(button, &QRadioButton::clicked, this, [this, i] {
      OptionGroups options = rules_.Options();
      options.standby = static_cast<int16_t>(i);
      rules_.OptionClicked(options);
      OptionClicked();
    });
  }
  auto* capacityRow = new QHBoxLayout;
  capacityRow->addWidget(new QLabel(QStringLiteral("Capacity:")));
  capacityRow->addWidget(Battery_Capacity_);
  capacityRow->addWidget(new QLabel(QStringLiteral("(9-32Ah)")));
  capacityRow->addStretch(1);
  battery->addLayout(capacityRow, 5, 0, 1, 2);
  local->addLayout(battery, row++, 0, 1, 2);

  auto* numbers = new QGridLayout;
  int numberRow = 0;
  for (const char* name : {"Det_Ver_Count", "DIALCOM_Address"}) {
    QLabel* label = FieldLabel(FindBound(name)->labela);
    if (numberRow == 0) ModeWidget(ModeControl::DetVerCountLabel) = label;
    numbers->addWidget(label, numberRow, 0);
    numbers->addWidget(Bound(name), numberRow++, 1);
  }
  numbers->addWidget(FieldLabel(7), numberRow, 0);
  auto* zones = new QHBoxLayout;
  for (const char* name : {"Low_Det_Zone", "High_Det_Zone"}) {
    zones->addWidget(FieldLabel(FindBound(name)->labela));
    zones->addWidget(Bound(name));
  }
  numbers->addLayout(zones, numberRow++, 1);
  local->addLayout(numbers, row++, 0, 1, 2);

  auto* inhibitLabel = new QLabel(QStringLiteral("Sig Silence Inhibit Mode:"));
  Watch(inhibitLabel, "Label6");
  ModeWidget(ModeControl::InhibitModeLabel) = inhibitLabel;
  local->addWidget(inhibitLabel, row++, 0, 1, 2);
  auto* inhibit = new QHBoxLayout;
  auto* inhibitGroup = new QButtonGroup(this);
  const char* inhibitCaptions[] = {"USA", "Canada"};
  for (int i = 0; i < 2; ++i) {
    auto* button = optSigSilInhibitMode_[static_cast<size_t>(i)] =
        new QRadioButton(QString::fromLatin1(inhibitCaptions[i]));
    inhibitGroup->addButton(button, i);
    Watch(button, Indexed("optSigSilInhibitMode", i));
    inhibit->addWidget(button);
    connect(button, &QRadioButton::clicked, this, [this, i] {
      OptionGroups options = rules_.Options();
      options.inhibit = i == 0 ? InhibitMode::USA : InhibitMode::Canada;
      rules_.OptionClicked(options);
      OptionClicked();
    });
  }
  ModeWidget(ModeControl::InhibitUsa) = optSigSilInhibitMode_[0];
  ModeWidget(ModeControl::InhibitCanada) = optSigSilInhibitMode_[1];
  local->addLayout(inhibit, row++, 0, 1, 2);
  layout->addWidget(localPanel, 0, 0, 2, 1);

  QGridLayout* additional = nullptr;
  QGroupBox* additionalPanel = Frame("Panel3D9", QStringLiteral("Additional Parameters"), additional);
  QGridLayout* pxb = nullptr;
  QGroupBox* pxbPanel = Frame("Panel3D5", QStringLiteral("PXB Parameters"), pxb);
  for (const BoundWidget& bound : bound_) {
    if (bound.control->panel == "Panel3D9") additional->addWidget(bound.Widget(), additional->rowCount(), 0);
    if (bound.control->panel == "Panel3D5") pxb->addWidget(bound.Widget(), pxb->rowCount(), 0);
  }
  layout->addWidget(additionalPanel, 0, 1);
  layout->addWidget(pxbPanel, 1, 1);
}

void SysData::BuildMiscTab(QWidget* page) {
  auto* layout = new QGridLayout(page);
  layout->setContentsMargins(2, 2, 2, 2);
  layout->setSpacing(2);
  QGridLayout* grid = nullptr;

  QGroupBox* timeSync = Frame("SSPanel5", QString(), grid, FrameClick::EndsPendingBoundary);
  ModeWidget(ModeControl::TimeSyncFrame) = timeSync;
  grid->addWidget(Bound("chkTimeSync"), 0, 0);
  layout->addWidget(timeSync, 0, 0);

  QGroupBox* stamps = Frame("SSPanel4", QString(), grid, FrameClick::EndsPendingBoundary);
  auto* lastModified = new QLabel(QStringLiteral("Last Modified:"));
  Watch(lastModified, "lblLastModified");
  grid->addWidget(lastModified, 0, 0);
  DateStamp_ = new QLabel;
  Watch(DateStamp_, "DateStamp");
  grid->addWidget(DateStamp_, 0, 1);
  TimeStamp_ = new QLabel;
  Watch(TimeStamp_, "TimeStamp");
  grid->addWidget(TimeStamp_, 0, 2);
  layout->addWidget(stamps, 0, 1);

  QGroupBox* boundary = Frame("SSPanel2", QStringLiteral("Zone Boundary:"), grid, FrameClick::EndsPendingBoundary);
  grid->addWidget(FieldLabel(FindBound("Boundary")->labela), 0, 0);
  grid->addWidget(Bound("Boundary"), 0, 1);
  layout->addWidget(boundary, 1, 0);

  QGroupBox* power = Frame("SSPanel3", QStringLiteral("Power Supplies "), grid, FrameClick::EndsPendingBoundary);
  grid->addWidget(FieldLabel(FindBound("PWRX_Inst")->labela), 0, 0);
  grid->addWidget(Bound("PWRX_Inst"), 0, 1);
  layout->addWidget(power, 1, 1);

  QGroupBox* external = Frame("Panel3D7", QStringLiteral("External Equipment"), grid, FrameClick::EndsPendingBoundary);
  int cell = 0;  // two check boxes a row
  for (const BoundWidget& bound : bound_) {
    if (bound.control->panel != "Panel3D7") continue;
    if (bound.control->name == "Ext_Equip_7") {
      cell += cell % 2;  // a row of its own, beside its label
      grid->addWidget(new QLabel(QStringLiteral("Addr Dev Purch Aft 4/1/91:")), cell / 2, 0);
      grid->addWidget(bound.Widget(), cell / 2, 1);
      cell += 2;
      continue;
    }
    grid->addWidget(bound.Widget(), cell / 2, cell % 2);
    ++cell;
  }
  layout->addWidget(external, 2, 0, 1, 2);

  QGroupBox* delays = Frame("Panel3D4", QString(), grid, FrameClick::EndsTyping);
  Cut_Out_Time_->setParent(delays);
  grid->addWidget(FieldLabel(2), 0, 0);
  Cut_Out_Time_x8_ = new QLineEdit;
  Cut_Out_Time_x8_->setMaxLength(4);
  connect(Cut_Out_Time_x8_, &QLineEdit::textEdited, this,
          [this](const QString& text) { rules_.Fields().EditCutOutSeconds(text.toStdString()); });
  Cut_Out_Time_x8_->setFixedWidth(Cut_Out_Time_x8_->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 5 + 8);
  ControlEvents& cutOut = Watch(Cut_Out_Time_x8_, "Cut_Out_Time_x8");
  cutOut.left = [this] { LeaveCutOut(); };
  cutOut.keyDown = [this](const QKeyEvent& key) { return CutOutKeyDown(key); };
  grid->addWidget(Cut_Out_Time_x8_, 0, 1);
  for (const char* name : {"Silence_Inh", "Alarm_Ver"}) {
    grid->addWidget(FieldLabel(FindBound(name)->labela), grid->rowCount(), 0);
    grid->addWidget(Bound(name), grid->rowCount() - 1, 1);
  }
  layout->addWidget(delays, 3, 0, 1, 2);
  layout->setRowStretch(4, 1);
}

void SysData::ShowForm(const SysDataForm& form) {
  for (const BoundWidget& bound : bound_) ShowBound(bound);
  ShowCutOut();
  OptionClicked();
  ShowLoops();
  ShowAnnunciators();
  sschkDeviceBlink_->setChecked(form.deviceNoBlink);
  DateStamp_->setText(StampPart(rules_.Row().Stored("Date Stamp"), true));
  TimeStamp_->setText(StampPart(rules_.Row().Stored("Time Stamp"), false));
  Hide(form.hidden);
}

void SysData::Hide(std::span<const ModeControl> controls) {
  for (ModeControl control : controls) ModeWidget(control)->hide();
}

QWidget*& SysData::ModeWidget(ModeControl control) { return modeControls_[static_cast<size_t>(control)]; }

void SysData::ShowBound(const BoundWidget& bound) {
  if (bound.box) bound.box->setChecked(rules_.Checked(bound.Name()));
  if (bound.edit) bound.edit->setText(Q(rules_.Text(bound.Name())));
  if (bound.edit == Cut_Out_Time_ && Cut_Out_Time_x8_) ShowCutOut();
}

// The cut-out seconds, which no column holds: 8 times the stored value, or what is typed.
void SysData::ShowCutOut() { Cut_Out_Time_x8_->setText(Q(rules_.Fields().CutOutSeconds())); }

// Shows the option groups as the rules hold them (a refused save puts the stored ones back).
void SysData::OptionClicked() {
  const OptionGroups& options = rules_.Options();
  Battery_Type_[options.battery == BatteryType::Nicad ? 1 : 0]->setChecked(true);
  for (size_t i = 0; i < Battery_Standby_.size(); ++i) Battery_Standby_[i]->setChecked(options.standby == int(i));
  optSigSilInhibitMode_[options.inhibit == InhibitMode::USA ? 0 : 1]->setChecked(true);
  EnableBatteryControls();
}

// Shows the panel type and the loops as the rules hold them; a QZ1190 has loops 1 to 4 only.
void SysData::ShowLoops() {
  const PanelKind panel = rules_.LoopTab().Panel();
  PanelType_[panel == PanelKind::QX7391 ? 0 : 1]->setChecked(true);
  for (size_t i = 0; i < LoopInstalled_.size(); ++i) {
    const LoopState& loop = rules_.LoopTab().Loops()[i];
    LoopInstalled_[i]->setChecked(loop.installed);
    Style6_[i]->setChecked(loop.style6);
    Style6_[i]->setEnabled(loop.installed);
    const bool shown = panel == PanelKind::QX7391 || i < 4;
    LoopInstalled_[i]->setVisible(shown);
    Style6_[i]->setVisible(shown);
  }
}

void SysData::LoopInstalled_Click(int16_t index, bool ticked) {
  rules_.LoopTab().LoopClicked(index, ticked);
  ShowLoops();
}

// After a local parameter's click (or the "Dev. No Blink" box's, -1): the option and the
// inverted box show what the rules hold.
void SysData::LocalParam_Click(int16_t index) {
  if (index >= 0) rules_.LocalOptions().LocalParamClicked(index);
  for (const BoundWidget& bound : bound_)
    if (bound.control->family == OptionFamily::LocalParam) ShowBound(bound);
  sschkDeviceBlink_->setChecked(rules_.LocalOptions().DeviceNoBlink());
}

void SysData::EnableBatteryControls() {
  const bool nicad = rules_.Options().battery == BatteryType::Nicad;
  Battery_Capacity_->setEnabled(nicad);
  for (QRadioButton* button : Battery_Standby_) button->setEnabled(nicad);
}

void SysData::LeaveField(const BoundWidget& bound) {
  const FieldOutcome outcome = rules_.Fields().LeaveField(bound.Name());
  ShowBound(bound);
  GiveFocusBack(bound.Widget(), outcome);
}

void SysData::LeaveCutOut() {
  const FieldOutcome outcome = rules_.Fields().LeaveField("Cut_Out_Time_x8");
  ShowBound(*std::ranges::find(bound_, Cut_Out_Time_, &BoundWidget::edit));
  GiveFocusBack(Cut_Out_Time_x8_, outcome);
}

// The box takes the focus back when the rules say so.
void SysData::GiveFocusBack(QWidget* widget, const FieldOutcome& outcome) {
  if (std::ranges::find(outcome.steps, FieldStep::Focus) != outcome.steps.end())
    QTimer::singleShot(0, widget, [widget] { widget->setFocus(); });
}

bool SysData::KeyDown(const BoundWidget& bound, const QKeyEvent& key) {
  const FieldOutcome outcome = rules_.Fields().KeyDown(bound.Name(), VirtualKeyCode(key), ShiftState(key));
  if (outcome.steps.empty()) return false;
  ShowBound(bound);
  GiveFocusBack(bound.Widget(), outcome);
  return true;  // a refused key never reaches the box
}

bool SysData::CutOutKeyDown(const QKeyEvent& key) {
  const FieldOutcome outcome = rules_.Fields().KeyDown("Cut_Out_Time_x8", VirtualKeyCode(key), ShiftState(key));
  if (outcome.steps.empty()) return false;
  ShowCutOut();
  GiveFocusBack(Cut_Out_Time_x8_, outcome);
  return true;
}

bool SysData::SettleBoundary() {
  const FieldOutcome outcome = rules_.Fields().SettleBoundary();
  const BoundWidget& boundary = *std::ranges::find(bound_, FindBound("Boundary"), &BoundWidget::control);
  ShowBound(boundary);
  GiveFocusBack(boundary.Widget(), outcome);
  return rules_.MayClose();
}

UnsavedCheck SysData::CheckUnsavedValues() {
  const std::optional<RefusedValue> refused = rules_.Fields().CheckUnsaved();
  if (!refused) return UnsavedCheck::Accepted;
  // The cut-out seconds are the one box of the rules that no column binds.
  QWidget* box = Cut_Out_Time_x8_;
  if (const auto bound = std::ranges::find(bound_, FindBound(refused->control), &BoundWidget::control);
      bound != bound_.end()) {
    ShowBound(*bound);
    box = bound->Widget();
  } else {
    ShowCutOut();
  }
  GiveFocusBack(box, refused->outcome);
  return UnsavedCheck::Refused;
}

bool SysData::FocusExtEquip() {
  // The box sits on the "Misc." tab beside the boundary: that tab comes forward with it.
  if (!Ext_Equip_0_->isEnabled() || Ext_Equip_0_->isHidden()) return false;
  SSTabMain_->setCurrentIndex(static_cast<int>(SysTab::Misc));
  Ext_Equip_0_->setFocus();
  return true;
}

void SysData::SSTabMain_Click(int tab) {
  helpContext_ = kTabHelpContext[static_cast<size_t>(tab)];
  if (tab == static_cast<int>(SysTab::Annunciator)) {
    rules_.AnnunciatorPage().HideAnnunPage();
    Annun_Page_->hide();
  }
}

void SysData::SetNote(const std::string& text) { main_.SetNote(text); }

bool SysData::eventFilter(QObject* watched, QEvent* event) {
  if (!loaded_) return false;
  const auto found = events_.find(watched);
  if (found == events_.end()) return false;
  const ControlEvents& events = found->second;
  switch (event->type()) {
    case QEvent::Enter:
    case QEvent::MouseMove:
      // A move that a control under the pointer let pass reaches its frame too: only the
      // control under the pointer has its say.
      if (!UnderPointer(*static_cast<QWidget*>(watched), *static_cast<QSinglePointEvent*>(event))) break;
      if (events.help) SetNote(std::string(*events.help));
      if (events.resetsToolbar) main_.ResetToolbar();
      break;
    case QEvent::FocusIn:
      if (events.focusIn) events.focusIn();
      break;
    case QEvent::KeyPress:
      if (events.keyDown) return events.keyDown(*static_cast<QKeyEvent*>(event));
      break;
    case QEvent::FocusOut: {
      if (events.focusOut) events.focusOut();
      // Another window, a context menu, or the menu bar a keyboard user opens with Alt takes the
      // focus for a while: the box is not left, and what it holds is checked when it is.
      const auto reason = static_cast<QFocusEvent*>(event)->reason();
      if (events.left && reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason &&
          reason != Qt::MenuBarFocusReason) {
        events.left();
      }
      break;
    }
    case QEvent::MouseButtonPress:
      if (events.pressed) return events.pressed();
      break;
    default:
      break;
  }
  return false;
}

void SysData::closeEvent(QCloseEvent* event) {
  if (!rules_.MayClose()) {
    event->ignore();
    FocusExtEquip();
    return;
  }
  loaded_ = false;  // no field checks run while the window goes
  rules_.Unload();
  event->accept();
}

QWidget* MakeSysData(Session& session, WindowHost& host, MainWindow& main, prolarch::ui::Services& ui,
                     std::function<void()> refreshDeviceWindows) {
  auto* window = new SysData(session, host, main, ui, std::move(refreshDeviceWindows));
  if (window->Loaded()) return window;
  delete window;
  return nullptr;
}

}  // namespace pgmedit
