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

// A frame of the window: a titled group with a grid of its own.
QGroupBox* Frame(const char* name, const QString& title, QGridLayout*& grid) {
  auto* box = new QGroupBox(title);
  box->setObjectName(QString::fromLatin1(name));
  grid = new QGridLayout(box);
  grid->setContentsMargins(4, 2, 4, 2);
  grid->setHorizontalSpacing(4);
  grid->setVerticalSpacing(0);
  return box;
}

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

// The boxes whose keys go through the numeric filter.
bool IsNumericBox(const std::string& name) {
  const BoundControl* bound = FindBound(name);
  return name == "Cut_Out_Time_x8" ||
         (bound && bound->kind == ControlKind::TextBox && name != "Job_Name" && name != "Cut_Out_Time");
}

// Whether the pointer is on `widget` itself rather than on one of its children.
bool UnderPointer(const QWidget& widget, const QSinglePointEvent& event) {
  return widget.childAt(event.position().toPoint()) == nullptr;
}

}  // namespace

SysData::SysData(Session& session, WindowHost& host, MainWindow& main, std::function<void()> refreshDeviceWindows)
    : session_(session), main_(main), rules_(session, host, std::move(refreshDeviceWindows)) {
  setObjectName(QStringLiteral("SysData"));
  setWindowTitle(QStringLiteral("System Data"));
  setProperty(kHelpContextProperty, kTabHelpContext[0]);
  QFont small = font();
  small.setPointSizeF(7.5);
  setFont(small);
  resize(TwipsToPixels(kWidthTwips), TwipsToPixels(kHeightTwips));
  SetNote("Loading System Points");

  SSTabMain_ = new QTabWidget(this);
  SSTabMain_->setObjectName(QStringLiteral("SSTabMain"));
  SSTabMain_->tabBar()->setObjectName(QStringLiteral("SSTabMain"));
  SSTabMain_->tabBar()->installEventFilter(this);
  SSTabMain_->tabBar()->setMouseTracking(true);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(2, 2, 2, 2);
  layout->addWidget(SSTabMain_);
  const auto addTab = [this](const char* caption, auto build) {
    auto* page = new QWidget;
    (this->*build)(page);
    SSTabMain_->addTab(page, QString::fromLatin1(caption));
  };
  addTab("LIB", &SysData::BuildLibTab);
  addTab("Annunciator", &SysData::BuildAnnunciatorTab);
  addTab("Parameters", &SysData::BuildParametersTab);
  addTab("Misc.", &SysData::BuildMiscTab);
  for (std::string_view hidden : kDesignHidden) controls_.at(std::string(hidden))->hide();
  connect(SSTabMain_, &QTabWidget::currentChanged, this, &SysData::SSTabMain_Click);

  const auto form = rules_.Load();
  loaded_ = form.has_value();
  if (!loaded_) return;
  ShowForm(*form);
}

QWidget* SysData::Named(QWidget* widget, const std::string& name) {
  widget->setObjectName(Q(name));
  widget->installEventFilter(this);
  widget->setMouseTracking(true);
  controls_[name] = widget;
  return widget;
}

QWidget* SysData::AddBound(const BoundControl& control, QWidget* parent) {
  const std::string name(control.name);
  if (control.kind == ControlKind::CheckBox) {
    auto* box = new QCheckBox(Q(control.caption), parent);
    connect(box, &QCheckBox::clicked, this, [this, name](bool ticked) {
      rules_.Row().Edit(name, Value(ticked));
      if (name.starts_with("Local_Param_")) LocalParam_Click(static_cast<int16_t>(std::stoi(name.substr(12))));
    });
    return Named(box, name);
  }
  auto* edit = new QLineEdit(parent);
  if (control.maxLength > 0) edit->setMaxLength(control.maxLength);
  if (name == "Job_Name") AcceptPanelTextOnly(*edit);
  // A number box is as wide as its longest value.
  if (control.maxLength > 0 && control.maxLength <= 4)
    edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QLatin1Char('0')) * (control.maxLength + 1) + 8);
  edit->setToolTip(Q(control.tooltip));
  connect(edit, &QLineEdit::textEdited, this, [this, edit, name](const QString& typed) {
    const QString text = name == "Job_Name" ? InCapitals(*edit, typed) : typed;
    rules_.Fields().BoxEdited(name, text.toStdString());
  });
  return Named(edit, name);
}

void SysData::BuildLibTab(QWidget* page) {
  auto* grid = new QGridLayout(page);
  auto* jobLabel = new QLabel(QStringLiteral("Job Name:"));
  Named(jobLabel, "Label1_0");
  grid->addWidget(jobLabel, 0, 0);
  QWidget* job = AddBound(*FindBound("Job_Name"), page);
  grid->addWidget(job, 0, 1, 1, 2);

  QGridLayout* typeGrid = nullptr;
  QGroupBox* panelType = Frame("SSPanel1", QString(), typeGrid);
  typeGrid->addWidget(new QLabel(QStringLiteral("Panel Type:")), 0, 0);
  auto* types = new QButtonGroup(this);
  const char* typeCaptions[] = {"QX7391", "QZ1190"};
  for (int i = 0; i < 2; ++i) {
    auto* button = new QRadioButton(QString::fromLatin1(typeCaptions[i]));
    types->addButton(button, i);
    typeGrid->addWidget(Named(button, Indexed("PanelType", i)), 0, i + 1);
    connect(button, &QRadioButton::clicked, this, [this, i] {
      rules_.LoopTab().PanelTypeClicked(i == 0 ? PanelKind::QX7391 : PanelKind::QZ1190);
      ShowLoops();
    });
  }
  grid->addWidget(Named(panelType, "SSPanel1"), 1, 0, 1, 3);

  QGridLayout* loopGrid = nullptr;
  QGroupBox* loops = Frame("Panel3D1", QString(), loopGrid);
  loopGrid->addWidget(new QLabel(QStringLiteral("Loop ")), 0, 0);
  loopGrid->addWidget(new QLabel(QStringLiteral("Installed/Style 6")), 0, 1);
  for (int i = 0; i < 10; ++i) {
    const QString caption = i < 9 ? QStringLiteral("Loop   %1").arg(i + 1) : QStringLiteral("Loop 10");
    auto* installed = new QCheckBox(caption);
    connect(installed, &QCheckBox::clicked, this,
            [this, i](bool ticked) { LoopInstalled_Click(static_cast<int16_t>(i), ticked); });
    loopGrid->addWidget(Named(installed, Indexed("LoopInstalled", i)), i + 1, 0);
    auto* style6 = new QCheckBox;
    style6->setEnabled(false);
    connect(style6, &QCheckBox::clicked, this, [this, i](bool ticked) {
      rules_.LoopTab().Style6Clicked(static_cast<int16_t>(i), ticked);
      ShowLoops();
    });
    loopGrid->addWidget(Named(style6, Indexed("Style6", i)), i + 1, 1);
  }
  grid->addWidget(Named(loops, "Panel3D1"), 2, 0, 1, 3);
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
    auto* installed = new QCheckBox(QStringLiteral("A %1").arg(i + 1, 2, 10, QLatin1Char('0')));
    connect(installed, &QCheckBox::clicked, this, [this, i](bool ticked) {
      rules_.AnnunciatorPage().AnnunInstClicked(static_cast<int16_t>(i), ticked);
      ShowAnnunciators();
    });
    grid->addWidget(Named(installed, Indexed("AnnunInst", i)), row, column);
    auto* label = new QLabel;
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    label->setAutoFillBackground(true);
    label->setMinimumWidth(TwipsToPixels(1800));
    grid->addWidget(Named(label, Indexed("Annun_Label", i)), row, column + 1);
  }
  layout->addWidget(Named(panel, "Panel3D2"));
  BuildAnnunPage(page);
  layout->addStretch(1);
}

// The point page of one annunciator, shown over the list while its points are edited.
void SysData::BuildAnnunPage(QWidget* tab) {
  auto* annunPage = new QWidget(tab);
  annunPage->setAutoFillBackground(true);
  auto* layout = new QGridLayout(annunPage);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->addWidget(Named(new QLabel, "Panel_Number"), 0, 0);
  layout->addWidget(new QLabel(QStringLiteral("Label:")), 0, 1);
  auto* label = new QLineEdit;
  label->setMaxLength(20);
  AcceptPanelTextOnly(*label);
  connect(label, &QLineEdit::textEdited, this, [label](const QString& typed) { InCapitals(*label, typed); });
  label->setFixedWidth(TwipsToPixels(3150));
  layout->addWidget(Named(label, "Annun_Panel_Label"), 0, 2);
  auto* done = new QPushButton(QStringLiteral("OK"));
  connect(done, &QPushButton::clicked, this, [this] { Done_Panel_Points_Click(); });
  layout->addWidget(Named(done, "Done_Panel_Points"), 0, 3);
  auto* pointTabs = new QTabWidget;
  for (int tab = 0; tab < 4; ++tab) {
    auto* points = new QWidget;
    auto* grid = new QGridLayout(points);
    grid->setContentsMargins(2, 2, 2, 2);
    grid->setVerticalSpacing(0);
    for (int row = 0; row < 16; ++row) {
      const int i = tab * 16 + row;
      auto* installed = new QCheckBox(QStringLiteral("P %1").arg(i + 1, 2, 10, QLatin1Char('0')));
      connect(installed, &QCheckBox::clicked, this, [this, i] { SelectPoint(static_cast<int16_t>(i)); });
      grid->addWidget(Named(installed, Indexed("Point_Installed", i)), row, 0);
      auto* type = new QLabel;
      type->setAutoFillBackground(true);
      type->setMinimumWidth(TwipsToPixels(1500));
      grid->addWidget(Named(type, Indexed("Type_Label", i)), row, 1);
    }
    grid->setColumnStretch(2, 1);
    const QString captions[] = {QStringLiteral("1-16"), QStringLiteral("17-32"), QStringLiteral("33-48"),
                                QStringLiteral("49-64")};
    pointTabs->addTab(points, captions[tab]);
  }
  connect(pointTabs, &QTabWidget::currentChanged, this, [this] {
    controls_.at("Annun_Combo")->hide();
    controls_.at("Box_AnnunFind")->hide();
  });
  layout->addWidget(Named(pointTabs, "SSTab1"), 1, 0, 1, 4);
  auto* types = new QComboBox(annunPage);
  for (const AnnunPointType& type : AnnunPointTypes()) types->addItem(Q(type.text), type.typeId);
  connect(types, &QComboBox::activated, this, [this](int position) {
    rules_.AnnunciatorPage().ChooseType(static_cast<int16_t>(position));
    controls_.at("Annun_Combo")->hide();
    controls_.at("Box_AnnunFind")->hide();
    ShowAnnunPage();
  });
  Named(types, "Annun_Combo")->hide();
  auto* find = new QGroupBox(QStringLiteral("Programmed Devices: "), annunPage);
  auto* findLayout = new QVBoxLayout(find);
  findLayout->addWidget(Named(new QLabel, "SelectedAnnun"));
  findLayout->addWidget(Named(new QListWidget, "lstAnnunDetectors"));
  Named(find, "Box_AnnunFind")->hide();
  Named(annunPage, "Annun_Page")->hide();
}

void SysData::ShowAnnunciators() {
  for (int i = 0; i < 32; ++i) {
    const AnnunciatorState& annunciator = rules_.AnnunciatorPage().Annunciators()[static_cast<size_t>(i)];
    qobject_cast<QCheckBox*>(controls_.at(Indexed("AnnunInst", i)))->setChecked(annunciator.installed);
    auto* label = qobject_cast<QLabel*>(controls_.at(Indexed("Annun_Label", i)));
    label->setText(Q(annunciator.label));
    Mark(label, annunciator.hasErrors);
  }
}

void SysData::Mark(QWidget* label, bool hasErrors) {
  QPalette palette = label->palette();
  palette.setColor(QPalette::Window, hasErrors ? QColor(255, 255, 0) : QApplication::palette().base().color());
  palette.setColor(QPalette::WindowText, hasErrors ? QColor(Qt::black) : QApplication::palette().text().color());
  label->setPalette(palette);
}

void SysData::Annun_Label_Click(int16_t index) {
  qobject_cast<QTabWidget*>(controls_.at("SSTab1"))->setCurrentIndex(0);
  rules_.AnnunciatorPage().OpenAnnunPage(index);
  if (!rules_.AnnunciatorPage().Page()) return;
  qobject_cast<QLineEdit*>(controls_.at("Annun_Panel_Label"))->setText(Q(rules_.AnnunciatorPage().Page()->label));
  ShowAnnunPage();
  QWidget* page = controls_.at("Annun_Page");
  page->setGeometry(page->parentWidget()->rect());
  page->show();
  page->raise();
}

void SysData::ShowAnnunPage() {
  if (!rules_.AnnunciatorPage().Page()) return;
  const AnnunPage& page = *rules_.AnnunciatorPage().Page();
  qobject_cast<QLabel*>(controls_.at("Panel_Number"))->setText(Q(page.panelNumber));
  qobject_cast<QLineEdit*>(controls_.at("Annun_Panel_Label"))->setReadOnly(!page.labelEditable);
  for (int i = 0; i < 64; ++i) {
    const AnnunPoint& point = page.points[static_cast<size_t>(i)];
    auto* installed = qobject_cast<QCheckBox*>(controls_.at(Indexed("Point_Installed", i)));
    auto* type = qobject_cast<QLabel*>(controls_.at(Indexed("Type_Label", i)));
    installed->setChecked(point.installed);
    installed->setEnabled(point.enabled);
    type->setEnabled(point.enabled);
    type->setText(Q(point.typeText));
    Mark(type, point.hasErrors);
  }
}

void SysData::SelectPoint(int16_t index) {
  const PointSelection selection = rules_.AnnunciatorPage().SelectPoint(index);
  ShowAnnunPage();  // the box shows the point's state: a click only selects the point
  auto* types = qobject_cast<QComboBox*>(controls_.at("Annun_Combo"));
  const QWidget* tabs = controls_.at("SSTab1");
  const QWidget* points = qobject_cast<const QTabWidget*>(tabs)->currentWidget();
  const QPoint origin = points->mapTo(controls_.at("Annun_Page"), QPoint(0, 0));
  types->move(TwipsToPixels(selection.leftTwips), origin.y() + TwipsToPixels(selection.topTwips) - 8);
  types->setCurrentIndex(selection.listPosition);
  types->show();
  types->raise();
  types->setFocus();
  qobject_cast<QLabel*>(controls_.at("SelectedAnnun"))->setText(Q(selection.selectedAnnun));
  auto* list = qobject_cast<QListWidget*>(controls_.at("lstAnnunDetectors"));
  list->clear();
  for (const std::string& device : selection.programmedDevices) list->addItem(Q(device));
  QWidget* box = controls_.at("Box_AnnunFind");
  box->setGeometry(TwipsToPixels(selection.leftTwips), origin.y() + TwipsToPixels(1200), TwipsToPixels(1900),
                   TwipsToPixels(2000));
  box->show();
  box->raise();
}

bool SysData::AnnunPageShown() const { return rules_.AnnunciatorPage().Page().has_value(); }

void SysData::ShowProgramCheckResults() {
  if (rules_.AnnunciatorPage().Page()) Done_Panel_Points_Click();
  rules_.AnnunciatorPage().ShowAnnunciatorErrors();
  ShowAnnunciators();
}

void SysData::Done_Panel_Points_Click() {
  controls_.at("Annun_Combo")->hide();
  controls_.at("Box_AnnunFind")->hide();
  rules_.AnnunciatorPage().DonePanelPoints(qobject_cast<QLineEdit*>(controls_.at("Annun_Panel_Label"))->text().toStdString());
  controls_.at("Annun_Page")->hide();
  ShowAnnunciators();
}

void SysData::BuildParametersTab(QWidget* page) {
  auto* layout = new QGridLayout(page);
  layout->setContentsMargins(2, 2, 2, 2);
  layout->setSpacing(2);

  QGridLayout* local = nullptr;
  QGroupBox* localPanel = Frame("Panel3D6", QStringLiteral("Local Parameters:"), local);
  int row = 0;
  for (int i = 0; i < 8; ++i) local->addWidget(AddBound(*FindBound(Indexed("Local_Param", i)), localPanel), i / 2, i % 2);
  auto* noBlink = new QCheckBox(QStringLiteral("Dev. No Blink"));
  connect(noBlink, &QCheckBox::clicked, this, [this](bool ticked) {
    rules_.LocalOptions().DeviceNoBlinkClicked(ticked);
    LocalParam_Click(-1);
  });
  local->addWidget(Named(noBlink, "sschkDeviceBlink"), 3, 1);
  local->addWidget(AddBound(*FindBound("Additional_Param_4"), localPanel), 4, 0);
  local->addWidget(AddBound(*FindBound("Additional_Param_12"), localPanel), 4, 1);
  row = 5;
  local->addWidget(Named(new QLabel(Q(kLabelaCaptions[9])), "Labela_9"), row++, 0, 1, 2);
  auto* limits = new QHBoxLayout;
  for (const char* name : {"Loc_Det", "Loc_Mon", "Loc_Ctrl"}) {
    const BoundControl& control = *FindBound(name);
    limits->addWidget(Named(new QLabel(Q(control.caption)), Indexed("Labela", control.labela)));
    limits->addWidget(AddBound(control, localPanel));
  }
  local->addLayout(limits, row++, 0, 1, 2);

  auto* battery = new QGridLayout;
  battery->addWidget(new QLabel(QStringLiteral("Battery Type")), 0, 0, 1, 2);
  auto* batteryTypes = new QButtonGroup(this);
  const char* typeCaptions[] = {"Lead Acid", "Nicad"};
  for (int i = 0; i < 2; ++i) {
    auto* button = new QRadioButton(QString::fromLatin1(typeCaptions[i]));
    batteryTypes->addButton(button, i);
    battery->addWidget(Named(button, Indexed("Battery_Type", i)), 1, i);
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
    auto* button = new QRadioButton(QString::fromLatin1(standbyCaptions[i]));
    standby->addButton(button, i);
    battery->addWidget(Named(button, Indexed("Battery_Standby", i)), 3 + i / 2, i % 2);
    connect(button, &QRadioButton::clicked, this, [this, i] {
      OptionGroups options = rules_.Options();
      options.standby = static_cast<int16_t>(i);
      rules_.OptionClicked(options);
      OptionClicked();
    });
  }
  const BoundControl& capacity = *FindBound("Battery_Capacity");
  auto* capacityRow = new QHBoxLayout;
  capacityRow->addWidget(new QLabel(QStringLiteral("Capacity:")));
  capacityRow->addWidget(AddBound(capacity, localPanel));
  capacityRow->addWidget(new QLabel(QStringLiteral("(9-32Ah)")));
  capacityRow->addStretch(1);
  battery->addLayout(capacityRow, 5, 0, 1, 2);
  local->addLayout(battery, row++, 0, 1, 2);

  auto* numbers = new QGridLayout;
  int numberRow = 0;
  for (const char* name : {"Det_Ver_Count", "DIALCOM_Address"}) {
    const BoundControl& control = *FindBound(name);
    numbers->addWidget(Named(new QLabel(Q(control.caption)), Indexed("Labela", control.labela)), numberRow, 0);
    numbers->addWidget(AddBound(control, localPanel), numberRow++, 1);
  }
  numbers->addWidget(Named(new QLabel(Q(kLabelaCaptions[7])), "Labela_7"), numberRow, 0);
  auto* zones = new QHBoxLayout;
  for (const char* name : {"Low_Det_Zone", "High_Det_Zone"}) {
    const BoundControl& control = *FindBound(name);
    zones->addWidget(Named(new QLabel(Q(control.caption)), Indexed("Labela", control.labela)));
    zones->addWidget(AddBound(control, localPanel));
  }
  numbers->addLayout(zones, numberRow++, 1);
  local->addLayout(numbers, row++, 0, 1, 2);

  local->addWidget(Named(new QLabel(QStringLiteral("Sig Silence Inhibit Mode:")), "Label6"), row++, 0, 1, 2);
  auto* inhibit = new QHBoxLayout;
  auto* inhibitGroup = new QButtonGroup(this);
  const char* inhibitCaptions[] = {"USA", "Canada"};
  for (int i = 0; i < 2; ++i) {
    auto* button = new QRadioButton(QString::fromLatin1(inhibitCaptions[i]));
    inhibitGroup->addButton(button, i);
    inhibit->addWidget(Named(button, Indexed("optSigSilInhibitMode", i)));
    connect(button, &QRadioButton::clicked, this, [this, i] {
      OptionGroups options = rules_.Options();
      options.inhibit = i == 0 ? InhibitMode::USA : InhibitMode::Canada;
      rules_.OptionClicked(options);
      OptionClicked();
    });
  }
  local->addLayout(inhibit, row++, 0, 1, 2);
  layout->addWidget(Named(localPanel, "Panel3D6"), 0, 0, 2, 1);

  QGridLayout* additional = nullptr;
  QGroupBox* additionalPanel = Frame("Panel3D9", QStringLiteral("Additional Parameters"), additional);
  QGridLayout* pxb = nullptr;
  QGroupBox* pxbPanel = Frame("Panel3D5", QStringLiteral("PXB Parameters"), pxb);
  for (const BoundControl& control : BoundControls()) {
    if (control.panel == "Panel3D9") additional->addWidget(AddBound(control, additionalPanel), additional->rowCount(), 0);
    if (control.panel == "Panel3D5") pxb->addWidget(AddBound(control, pxbPanel), pxb->rowCount(), 0);
  }
  layout->addWidget(Named(additionalPanel, "Panel3D9"), 0, 1);
  layout->addWidget(Named(pxbPanel, "Panel3D5"), 1, 1);
}

void SysData::BuildMiscTab(QWidget* page) {
  auto* layout = new QGridLayout(page);
  layout->setContentsMargins(2, 2, 2, 2);
  layout->setSpacing(2);
  QGridLayout* grid = nullptr;

  QGroupBox* timeSync = Frame("SSPanel5", QString(), grid);
  grid->addWidget(AddBound(*FindBound("chkTimeSync"), timeSync), 0, 0);
  layout->addWidget(Named(timeSync, "SSPanel5"), 0, 0);

  QGroupBox* stamps = Frame("SSPanel4", QString(), grid);
  grid->addWidget(Named(new QLabel(QStringLiteral("Last Modified:")), "lblLastModified"), 0, 0);
  grid->addWidget(Named(new QLabel, "DateStamp"), 0, 1);
  grid->addWidget(Named(new QLabel, "TimeStamp"), 0, 2);
  layout->addWidget(Named(stamps, "SSPanel4"), 0, 1);

  QGroupBox* boundary = Frame("SSPanel2", QStringLiteral("Zone Boundary:"), grid);
  const BoundControl& boundaryBox = *FindBound("Boundary");
  grid->addWidget(Named(new QLabel(Q(boundaryBox.caption)), "Labela_3"), 0, 0);
  grid->addWidget(AddBound(boundaryBox, boundary), 0, 1);
  layout->addWidget(Named(boundary, "SSPanel2"), 1, 0);

  QGroupBox* power = Frame("SSPanel3", QStringLiteral("Power Supplies "), grid);
  const BoundControl& pwrx = *FindBound("PWRX_Inst");
  grid->addWidget(Named(new QLabel(Q(pwrx.caption)), "Labela_4"), 0, 0);
  grid->addWidget(AddBound(pwrx, power), 0, 1);
  layout->addWidget(Named(power, "SSPanel3"), 1, 1);

  QGroupBox* external = Frame("Panel3D7", QStringLiteral("External Equipment"), grid);
  int cell = 0;  // two check boxes a row
  for (const BoundControl& control : BoundControls()) {
    if (control.panel != "Panel3D7") continue;
    if (control.name == "Ext_Equip_7") {
      cell += cell % 2;  // a row of its own, beside its label
      grid->addWidget(new QLabel(QStringLiteral("Addr Dev Purch Aft 4/1/91:")), cell / 2, 0);
      grid->addWidget(AddBound(control, external), cell / 2, 1);
      cell += 2;
      continue;
    }
    grid->addWidget(AddBound(control, external), cell / 2, cell % 2);
    ++cell;
  }
  layout->addWidget(Named(external, "Panel3D7"), 2, 0, 1, 2);

  QGroupBox* delays = Frame("Panel3D4", QString(), grid);
  AddBound(*FindBound("Cut_Out_Time"), delays);
  grid->addWidget(Named(new QLabel(Q(kLabelaCaptions[2])), "Labela_2"), 0, 0);
  auto* cutOut = new QLineEdit;
  cutOut->setMaxLength(4);
  connect(cutOut, &QLineEdit::textEdited, this,
          [this](const QString& text) { rules_.Fields().EditCutOutSeconds(text.toStdString()); });
  cutOut->setFixedWidth(cutOut->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 5 + 8);
  grid->addWidget(Named(cutOut, "Cut_Out_Time_x8"), 0, 1);
  for (const char* name : {"Silence_Inh", "Alarm_Ver"}) {
    const BoundControl& control = *FindBound(name);
    grid->addWidget(Named(new QLabel(Q(control.caption)), Indexed("Labela", control.labela)), grid->rowCount(), 0);
    grid->addWidget(AddBound(control, delays), grid->rowCount() - 1, 1);
  }
  layout->addWidget(Named(delays, "Panel3D4"), 3, 0, 1, 2);
  layout->setRowStretch(4, 1);
}

void SysData::ShowForm(const SysDataForm& form) {
  for (const BoundControl& control : BoundControls()) ShowBound(std::string(control.name));
  OptionClicked();
  ShowLoops();
  ShowAnnunciators();
  qobject_cast<QCheckBox*>(controls_.at("sschkDeviceBlink"))->setChecked(form.deviceNoBlink);
  qobject_cast<QLabel*>(controls_.at("DateStamp"))->setText(StampPart(rules_.Row().Stored("Date Stamp"), true));
  qobject_cast<QLabel*>(controls_.at("TimeStamp"))->setText(StampPart(rules_.Row().Stored("Time Stamp"), false));
  for (std::string_view hidden : form.hidden) controls_.at(std::string(hidden))->hide();
}

void SysData::ShowBound(const std::string& control) {
  QWidget* widget = controls_.at(control);
  if (control == "Cut_Out_Time_x8") widget = controls_.at("Cut_Out_Time");
  if (auto* box = qobject_cast<QCheckBox*>(widget)) box->setChecked(rules_.Checked(control));
  if (auto* edit = qobject_cast<QLineEdit*>(widget)) edit->setText(Q(rules_.Text(control)));
  if (control == "Cut_Out_Time" || control == "Cut_Out_Time_x8")
    qobject_cast<QLineEdit*>(controls_.at("Cut_Out_Time_x8"))->setText(Q(rules_.Fields().CutOutSeconds()));
}

// Shows the option groups as the rules hold them (a refused save puts the stored ones back).
void SysData::OptionClicked() {
  const OptionGroups& options = rules_.Options();
  qobject_cast<QRadioButton*>(controls_.at(Indexed("Battery_Type", options.battery == BatteryType::Nicad ? 1 : 0)))
      ->setChecked(true);
  for (int i = 0; i < 4; ++i)
    qobject_cast<QRadioButton*>(controls_.at(Indexed("Battery_Standby", i)))->setChecked(options.standby == i);
  qobject_cast<QRadioButton*>(
      controls_.at(Indexed("optSigSilInhibitMode", options.inhibit == InhibitMode::USA ? 0 : 1)))
      ->setChecked(true);
  EnableBatteryControls();
}

// Shows the panel type and the loops as the rules hold them; a QZ1190 has loops 1 to 4 only.
void SysData::ShowLoops() {
  const PanelKind panel = rules_.LoopTab().Panel();
  qobject_cast<QRadioButton*>(controls_.at(Indexed("PanelType", panel == PanelKind::QX7391 ? 0 : 1)))
      ->setChecked(true);
  for (int i = 0; i < 10; ++i) {
    const LoopState& loop = rules_.LoopTab().Loops()[static_cast<size_t>(i)];
    auto* installed = qobject_cast<QCheckBox*>(controls_.at(Indexed("LoopInstalled", i)));
    auto* style6 = qobject_cast<QCheckBox*>(controls_.at(Indexed("Style6", i)));
    installed->setChecked(loop.installed);
    style6->setChecked(loop.style6);
    style6->setEnabled(loop.installed);
    const bool shown = panel == PanelKind::QX7391 || i < 4;
    installed->setVisible(shown);
    style6->setVisible(shown);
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
  for (int i = 0; i < 8; ++i) ShowBound(Indexed("Local_Param", i));
  qobject_cast<QCheckBox*>(controls_.at("sschkDeviceBlink"))->setChecked(!rules_.Checked("Local_Param_7"));
}

void SysData::EnableBatteryControls() {
  const bool nicad = rules_.Options().battery == BatteryType::Nicad;
  controls_.at("Battery_Capacity")->setEnabled(nicad);
  for (int i = 0; i < 4; ++i) controls_.at(Indexed("Battery_Standby", i))->setEnabled(nicad);
}

void SysData::LeaveField(const std::string& control) { Restore(control, rules_.Fields().LeaveField(control)); }

// Shows what the rules now hold for the box, and gives it the focus back when they say so.
void SysData::Restore(const std::string& control, const FieldOutcome& outcome) {
  ShowBound(control);
  if (std::ranges::find(outcome.steps, FieldStep::Focus) != outcome.steps.end())
    QTimer::singleShot(0, controls_.at(control), [widget = controls_.at(control)] { widget->setFocus(); });
}

bool SysData::KeyDown(const std::string& control, const QKeyEvent& key) {
  const FieldOutcome outcome = rules_.Fields().KeyDown(control, VirtualKeyCode(key), ShiftState(key));
  if (outcome.steps.empty()) return false;
  Restore(control, outcome);
  return true;  // a refused key never reaches the box
}

bool SysData::SettleBoundary() {
  Restore("Boundary", rules_.Fields().SettleBoundary());
  return rules_.MayClose();
}

bool SysData::FocusExtEquip() {
  // The box sits on the "Misc." tab beside the boundary: that tab comes forward with it.
  QWidget* extEquip = controls_.at("Ext_Equip_0");
  if (!extEquip->isEnabled() || extEquip->isHidden()) return false;
  SSTabMain_->setCurrentIndex(static_cast<int>(SysTab::Misc));
  extEquip->setFocus();
  return true;
}

void SysData::SSTabMain_Click(int tab) {
  setProperty(kHelpContextProperty, kTabHelpContext[static_cast<size_t>(tab)]);
  if (tab == static_cast<int>(SysTab::Annunciator)) {
    rules_.AnnunciatorPage().HideAnnunPage();
    controls_.at("Annun_Page")->hide();
  }
}

void SysData::SetNote(const std::string& text) { main_.SetNote(text); }

bool SysData::eventFilter(QObject* watched, QEvent* event) {
  if (!loaded_) return false;
  const std::string name = watched->objectName().toStdString();
  switch (event->type()) {
    case QEvent::Enter:
    case QEvent::MouseMove:
      // A move that a control under the pointer let pass reaches its frame too: only the
      // control under the pointer has its say.
      if (!UnderPointer(*static_cast<QWidget*>(watched), *static_cast<QSinglePointEvent*>(event))) break;
      if (const auto help = HelpText(name)) SetNote(std::string(*help));
      if (name == "SSTabMain") main_.ResetToolbar();
      break;
    case QEvent::FocusIn:
      // The label box widens while it is typed in.
      if (name == "Annun_Panel_Label") controls_.at(name)->setFixedWidth(TwipsToPixels(3700));
      break;
    case QEvent::KeyPress:
      if (IsNumericBox(name)) return KeyDown(name, *static_cast<QKeyEvent*>(event));
      break;
    case QEvent::FocusOut: {
      if (name == "Annun_Panel_Label") controls_.at(name)->setFixedWidth(TwipsToPixels(3150));
      const auto reason = static_cast<QFocusEvent*>(event)->reason();
      if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason &&
          (FindBound(name) || name == "Cut_Out_Time_x8"))
        LeaveField(name);
      break;
    }
    case QEvent::MouseButtonPress:
      if (name.starts_with("Annun_Label_")) Annun_Label_Click(static_cast<int16_t>(std::stoi(name.substr(12))));
      if (name.starts_with("Type_Label_")) SelectPoint(static_cast<int16_t>(std::stoi(name.substr(11))));
      if (name == "Annun_Panel_Label" && !rules_.AnnunciatorPage().LabelMayBeTyped()) return true;
      // A click beside the fields ends the typing in one: a label or the time delays always, the
      // other frames while a boundary change waits to be checked.
      if (name.starts_with("Labela_") || name == "Panel3D4")
        FocusExtEquip();
      else if ((name == "Panel3D7" || name.starts_with("SSPanel")) && name != "SSPanel1" &&
               session_.BoundaryEditPending)
        FocusExtEquip();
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

QWidget* MakeSysData(Session& session, WindowHost& host, MainWindow& main, std::function<void()> refreshDeviceWindows) {
  auto* window = new SysData(session, host, main, std::move(refreshDeviceWindows));
  if (window->Loaded()) return window;
  delete window;
  return nullptr;
}

}  // namespace pgmedit
