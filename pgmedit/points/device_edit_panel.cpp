#include "points/device_edit_panel.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <prolarch/platform/ui.h>

#include "host/key_codes.h"
#include "host/panel_text_validator.h"
#include "host/twips.h"
#include "points/annunciator_fields.h"
#include "session/basic_semantics.h"

namespace pgmedit::points {

namespace {

int Px(int twips) { return TwipsToPixels(twips); }

QRect Twips(int left, int top, int width, int height) { return {Px(left), Px(top), Px(width), Px(height)}; }

template <typename Widget>
Widget* Make(QWidget* parent, const char* name, QRect geometry) {
  auto* widget = new Widget(parent);
  widget->setObjectName(QString::fromLatin1(name));
  widget->setGeometry(geometry);
  return widget;
}

QLabel* Caption(QWidget* parent, const char* text, QRect geometry) {
  auto* label = new QLabel(QString::fromLatin1(text), parent);
  label->setGeometry(geometry);
  return label;
}

// Typed letters become capitals; pasted text stays as it is.
bool TypeInCapitals(QLineEdit* edit, QKeyEvent* key) {
  const QString text = key->text();
  if (text.size() != 1 || text[0] < QChar('a') || text[0] > QChar('z')) return false;
  edit->insert(text.toUpper());
  return true;
}

}  // namespace

DeviceEditPanel::DeviceEditPanel(NodeEdit& nodeEdit, MainWindow& main, LibraryLoader& libraries,
                                 prolarch::ui::Services& ui, const DeviceRules& rules, QWidget* parent)
    : QFrame(parent),
      nodeEdit_(nodeEdit),
      main_(main),
      ui_(ui),
      equations_(libraries, ui),
      rules_(rules),
      types_(rules.Types()),
      zones_(rules.Identity().type == PointType::Zone) {
  setObjectName(QStringLiteral("Device_Edit"));
  setFrameShape(QFrame::Panel);
  setFrameShadow(QFrame::Raised);
  setAutoFillBackground(true);
  setGeometry(Twips(516, 876, 6492, 3492));
  Build();
  hide();
}

void DeviceEditPanel::Build() {
  Caption(this, "Edit Point", Twips(120, 60, 1000, 285));
  number_ = Make<QLabel>(this, "Device_Number", Twips(1200, 40, 700, 300));
  number_->setFrameShape(QFrame::Panel);
  number_->setFrameShadow(QFrame::Sunken);
  number_->setAlignment(Qt::AlignCenter);

  Caption(this, "Type:", Twips(120, 450, 700, 285));
  type_ = Make<QComboBox>(this, "Device_Type_Combo", Twips(840, 420, 2400, 315));
  type_->setEnabled(!zones_);
  abbreviated_ = Make<QCheckBox>(this, "chkAbbreviated", Twips(3400, 420, 2100, 315));
  abbreviated_->setText(QStringLiteral("Abbreviated Codes"));
  abbreviated_->setChecked(nodeEdit_.AbbreviatedTypes);
  FillTypeList();

  Caption(this, "Label:", Twips(120, 870, 700, 285));
  label_ = Make<QLineEdit>(this, "Device_Label", Twips(840, 840, 2772, 315));
  label_->setMaxLength(20);
  AcceptPanelTextOnly(*label_);
  label_->setText(QStringLiteral("Not Installed"));

  Caption(this, "Annunciator    Panel  Point", Twips(3800, 870, 2600, 285));
  annunId_ = Make<QLineEdit>(this, "Annun_ID", Twips(5050, 1160, 372, 315));
  annunPoint_ = Make<QLineEdit>(this, "Annun_Point_ID", Twips(5560, 1160, 372, 315));
  for (QLineEdit* field : {annunId_, annunPoint_}) field->setMaxLength(2);

  const auto equationBox = [this](const char* boxName, const char* editName, const char* caption, int top,
                                  QLineEdit*& edit) {
    auto* box = Make<QGroupBox>(this, boxName, Twips(120, top, 3600, 600));
    Caption(box, caption, Twips(60, 20, 3400, 260));
    edit = Make<QLineEdit>(box, editName, Twips(60, 280, 3480, 300));
    return box;
  };
  forwardBox_ = equationBox("CBE_Forward_Box", "CBE_Equation_Forward", "Forward CBE Equation:", 1260, forward_);
  reverseBox_ = equationBox("CBE_Reverse_Box", "CBE_Equation_Reverse", "Reverse CBE Equation:", 1260, reverse_);
  ccbeBox_ = equationBox("CCBE_Box", "CCBE_Equation", "CCBE Equation:", 1900, ccbe_);
  ccbe_->setMaxLength(80);

  verify_ = Make<QCheckBox>(this, "Verify", Twips(120, 2560, 960, 285));
  verify_->setText(QStringLiteral("Verify"));
  silence_ = Make<QCheckBox>(this, "Silence", Twips(120, 2560, 960, 285));
  silence_->setText(QStringLiteral("Silence"));
  walktest_ = Make<QCheckBox>(this, "Walktest", Twips(1080, 2560, 1260, 285));
  walktest_->setText(QStringLiteral("Walk Test"));
  dayNight_ = Make<QCheckBox>(this, "DayNight", Twips(1080, 2560, 1260, 285));
  dayNight_->setText(QStringLiteral("Day/Night"));
  tracking_ = Make<QCheckBox>(this, "Tracking", Twips(2400, 2560, 1100, 285));
  tracking_->setText(QStringLiteral("Tracking"));
  sensitivityBox_ = Make<QGroupBox>(this, "Sensitivity_Box", Twips(3800, 1560, 1200, 1140));
  sensitivityBox_->setTitle(QStringLiteral("Sensitivity"));
  sensitivity_ = new QButtonGroup(sensitivityBox_);
  const char* levels[] = {"High", "Medium", "Low"};
  for (int index = 0; index < 3; ++index) {
    auto* button = Make<QRadioButton>(sensitivityBox_, "Sensitivity", Twips(60, 260 + 280 * index, 1080, 260));
    button->setText(QString::fromLatin1(levels[index]));
    sensitivity_->addButton(button, index);
  }
  for (QWidget* option : {static_cast<QWidget*>(verify_), static_cast<QWidget*>(silence_),
                          static_cast<QWidget*>(walktest_), static_cast<QWidget*>(dayNight_),
                          static_cast<QWidget*>(tracking_), static_cast<QWidget*>(sensitivityBox_)})
    option->hide();

  // Right of the sensitivity box, so its heading takes four lines.
  picture1_ = Make<QWidget>(this, "Picture1", Twips(5060, 1560, 1360, 1860));
  QLabel* heading = Caption(picture1_, "Installed Available Annunciator Points", Twips(0, 0, 1360, 960));
  heading->setWordWrap(true);
  heading->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  choices_ = Make<QListWidget>(picture1_, "PanelPointChoices", Twips(0, 980, 1360, 880));
  choices_->hide();

  const char* buttons[] = {"Install", "Uninstall", "Cancel"};
  for (int index = 0; index < 3; ++index) {
    done_[static_cast<size_t>(index)] = Make<QPushButton>(this, "Done_Edit", Twips(120 + 1300 * index, 3000, 1200, 360));
    done_[static_cast<size_t>(index)]->setText(QString::fromLatin1(buttons[index]));
    connect(done_[static_cast<size_t>(index)], &QPushButton::clicked, this, [this, index] {
      if (onDone) onDone(static_cast<EditPanelButton>(index));
    });
  }

  helpTexts_ = {{this, ""},
                {type_, "Select Type ID"},
                {label_, "Label up to 20 characters"},
                {dayNight_, "Day / Night"},
                {silence_, "Silence"},
                {tracking_, "Tracking"},
                {sensitivityBox_, "Sensitivity"},
                {annunId_, "Select Annunciator Panel"},
                {annunPoint_, "Select Annunciator Point"},
                {choices_, "Select Unused Annunciator Point"},
                {forward_, "Forward CBE Equation"},
                {reverse_, "Reverse CBE Equation"},
                {ccbe_, "CCBE Equation"}};
  for (QAbstractButton* button : sensitivity_->buttons()) helpTexts_[button] = "Sensitivity";
  const char* doneTexts[] = {"Install Point", "Delete Point", "Cancel Point Edit"};
  for (size_t index = 0; index < done_.size(); ++index) helpTexts_[done_[index]] = doneTexts[index];
  for (auto& [widget, text] : helpTexts_) {
    static_cast<QWidget*>(widget)->setMouseTracking(true);
    widget->installEventFilter(this);
  }

  connect(type_, &QComboBox::currentIndexChanged, this, [this] { TypeChanged(); });
  connect(abbreviated_, &QCheckBox::clicked, this, [this](bool ticked) {
    nodeEdit_.AbbreviatedTypes = ticked;
    FillTypeList();
  });
  connect(choices_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    if (!item->text().isEmpty()) annunPoint_->setText(item->text().trimmed());
  });
  for (QLineEdit* field : {annunId_, annunPoint_})
    connect(field, &QLineEdit::textEdited, this, [this](const QString& text) {
      if (!AnnunciatorTextAccepted(text.toStdString())) ResetAnnunciatorFields();
    });
}

void DeviceEditPanel::FillTypeList() {
  const QSignalBlocker blocker(type_);
  const QVariant selected = type_->currentData();
  type_->clear();
  for (const DeviceType& type : types_)
    type_->addItem(QString::fromStdString(nodeEdit_.AbbreviatedTypes ? type.mnemonic : type.description), type.typeId);
  type_->setCurrentIndex(selected.isValid() ? type_->findData(selected) : -1);
}

const DeviceType* DeviceEditPanel::SelectedType() const {
  const QVariant selected = type_->currentData();
  return selected.isValid() ? FindType(types_, static_cast<int16_t>(selected.toInt())) : nullptr;
}

void DeviceEditPanel::ApplyControls() {
  controls_.panelShown = isVisible();
  ConfigurePointControls(controls_, SelectedType(), stored_);
  forwardBox_->setVisible(controls_.forwardBox);
  reverseBox_->setVisible(controls_.reverseBox);
  ccbeBox_->setVisible(controls_.ccbeBox);
  const auto apply = [](QCheckBox* box, const OptionBox& state) {
    box->setChecked(state.ticked);
    box->setEnabled(state.enabled);
    box->setVisible(state.shown);
  };
  apply(verify_, controls_.verify);
  apply(silence_, controls_.silence);
  apply(tracking_, controls_.tracking);
  apply(walktest_, controls_.walktest);
  apply(dayNight_, controls_.dayNight);
  sensitivity_->button(static_cast<int>(controls_.sensitivity))->setChecked(true);
  sensitivityBox_->setVisible(controls_.sensitivityShown);
}

void DeviceEditPanel::ShowPoint(const StoredPoint& stored, bool newPoint) {
  stored_ = stored;
  const DeviceType* type = FindType(types_, stored.typeId);
  const PanelContent content = ShowPointContent(stored, type, newPoint);
  number_->setText(QString::fromStdString(content.deviceNumber));
  {
    const QSignalBlocker blocker(type_);
    type_->setCurrentIndex(content.typeId ? type_->findData(*content.typeId) : -1);
  }
  label_->setText(QString::fromStdString(content.label));
  annunId_->setText(QString::fromStdString(content.annunPanel));
  annunPoint_->setText(QString::fromStdString(content.annunPoint));
  ccbe_->setText(QString::fromStdString(content.ccbe));
  // The panel is hidden while a point opens: every option takes the point's stored value.
  hide();
  ApplyControls();
  done_[2]->setEnabled(content.cancelEnabled);
  forward_->setText(QString::fromStdString(content.forward));
  reverse_->setText(QString::fromStdString(content.reverse));
  AnnunHelperRefresh();
  show();
  raise();
  open_ = true;
  label_->setFocus();
}

void DeviceEditPanel::RestorePointData() {
  restoring_ = true;
  type_->setCurrentIndex(type_->findData(stored_.typeId));
  label_->setText(QString::fromStdString(stored_.label));
  annunId_->setText(QString::number(stored_.annunPanel));
  annunPoint_->setText(QString::number(stored_.annunPoint));
  ccbe_->setText(QString::fromStdString(stored_.ccbe));
  restoring_ = false;
}

void DeviceEditPanel::Close() {
  open_ = false;
  choices_->hide();
  hide();
}

std::optional<InstallValues> DeviceEditPanel::ValuesToInstall() {
  if (ValidateAnnunciatorFields(ui_, annunId_->text().toStdString(),
                                annunPoint_->text().toStdString()))
    return std::nullopt;
  for (EquationBox box : {EquationBox::Forward, EquationBox::Reverse, EquationBox::Ccbe})
    if (equations_.Pending(box)) return std::nullopt;
  // The options as they stand on screen.
  const auto read = [](QCheckBox* box, OptionBox& state) { state.ticked = box->isChecked(); };
  read(verify_, controls_.verify);
  read(silence_, controls_.silence);
  read(tracking_, controls_.tracking);
  read(walktest_, controls_.walktest);
  read(dayNight_, controls_.dayNight);
  controls_.sensitivity = static_cast<Sensitivity>(std::max(0, sensitivity_->checkedId()));
  const DeviceType* type = SelectedType();
  return InstallValues{type ? std::optional<int16_t>(type->typeId) : std::nullopt,
                       label_->text().toStdString(),
                       annunId_->text().toStdString(),
                       annunPoint_->text().toStdString(),
                       controls_,
                       forward_->text().toStdString(),
                       reverse_->text().toStdString(),
                       ccbe_->text().toStdString(),
                       type && type->logic};
}

void DeviceEditPanel::FocusEquation() {
  if (controls_.forwardBox) {
    forward_->setFocus();
  } else if (controls_.reverseBox) {
    reverse_->setFocus();
  }
}

void DeviceEditPanel::TypeChanged() {
  if (restoring_) {
    restoring_ = false;
    return;
  }
  if (open_) {
    choices_->hide();
    ApplyControls();
    raise();
  }
  choices_->hide();
}

void DeviceEditPanel::ResetAnnunciatorFields() {
  annunId_->setText(QStringLiteral("0"));
  annunPoint_->setText(QStringLiteral("0"));
}

void DeviceEditPanel::AnnunHelperRefresh() {
  if (annunId_->text().isEmpty()) ResetAnnunciatorFields();
  choices_->clear();
  const DeviceType* type = SelectedType();
  const auto panel = basic::RoundToInt16(basic::Val(annunId_->text().toStdString())).value_or(0);
  for (int16_t point : rules_.FreeAnnunciatorPoints(panel, type ? type->typeId : int16_t{0}))
    choices_->addItem(QString::number(point));
  choices_->show();
}

void DeviceEditPanel::LeaveEquation(EquationBox box, QLineEdit* edit) {
  const LeaveOutcome outcome = equations_.Leave(box, edit->text().toStdString());
  edit->setText(QString::fromStdString(outcome.text));
  if (outcome.refocus) QTimer::singleShot(0, edit, [edit] { edit->setFocus(); });
}

bool DeviceEditPanel::eventFilter(QObject* watched, QEvent* event) {
  const std::map<QObject*, EquationBox> equations = {
      {forward_, EquationBox::Forward}, {reverse_, EquationBox::Reverse}, {ccbe_, EquationBox::Ccbe}};
  const auto equation = equations.find(watched);
  switch (event->type()) {
    case QEvent::MouseMove:
      if (const auto help = helpTexts_.find(watched); help != helpTexts_.end()) main_.SetNote(help->second);
      break;
    case QEvent::MouseButtonPress:
      if (watched == annunPoint_) AnnunHelperRefresh();
      break;
    case QEvent::FocusIn:
      if (equation != equations.end()) equations_.Enter(equation->second);
      if (watched == annunId_) annunPanelOnEntry_ = basic::RoundToInt16(basic::Val(annunId_->text().toStdString())).value_or(0);
      break;
    case QEvent::FocusOut:
      if (static_cast<QFocusEvent*>(event)->reason() == Qt::PopupFocusReason) break;
      if (equation != equations.end()) LeaveEquation(equation->second, static_cast<QLineEdit*>(watched));
      if (watched == label_) label_->resize(Px(2772), label_->height());
      if (watched == annunId_) {
        if (annunId_->text().isEmpty()) ResetAnnunciatorFields();
        if (basic::RoundToInt16(basic::Val(annunId_->text().toStdString())).value_or(0) != annunPanelOnEntry_)
          AnnunHelperRefresh();
      }
      if (watched == annunPoint_ && annunPoint_->text().isEmpty()) annunPoint_->setText(QStringLiteral("0"));
      break;
    case QEvent::KeyPress: {
      auto* key = static_cast<QKeyEvent*>(event);
      if (watched == annunId_ || watched == annunPoint_) {
        if (!AnnunciatorKeyAccepted(ui_, VirtualKeyCode(*key), ShiftState(*key))) {
          ResetAnnunciatorFields();
          return true;
        }
        break;
      }
      if (watched == label_) label_->resize(Px(3825), label_->height());
      if (watched == label_ || equation != equations.end())
        return TypeInCapitals(static_cast<QLineEdit*>(watched), key);
      break;
    }
    default:
      break;
  }
  return QFrame::eventFilter(watched, event);
}

}  // namespace pgmedit::points
