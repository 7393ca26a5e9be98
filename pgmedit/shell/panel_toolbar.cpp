// The toolbar strip at the top of the main window: 18 flat picture buttons in five groups, each
// running the command of a menu item, with a hover highlight that the main window controls.
#include <QAction>
#include <QFrame>
#include <QIcon>
#include <QMdiSubWindow>

#include "shell/panel.h"
#include "shell/ribbon_button.h"
#include "shell/toolbar_pictures.h"
#include "host/twips.h"

using pgmedit::Command;
using pgmedit::TwipsRect;
using pgmedit::TwipsToPixels;

namespace {

// The button of kToolbarCommands' command at the same place.
struct ToolbarButton {
  const char* tooltip;
  int left;  // in twips
  bool enabledAtStart;
};

constexpr ToolbarButton kButtons[Panel::kToolbarButtons] = {
    {"Open Database", 84, true},
    {"New Database", 336, true},
    {"Run XLDR 3.1", 720, false},
    {"Run XLDR 2.77", 996, false},
    {"Edit Node", 1968, false},
    {"Copy Node", 1704, false},
    {"New Node", 1440, false},
    {"Compare Node", 2232, false},
    {"Delete Node", 2496, false},
    {"Copy Device", 2904, false},
    {"Paste Device", 3156, false},
    {"View Errors", 3408, false},
    {"Edit Point", 3660, false},
    {"Find Forward Associations", 3912, false},
    {"Find Reverse Associations", 4164, false},
    {"Program Check", 4608, false},
    {"Report Designer", 4860, false},
    {"Copy Loop", 5124, false},
};

constexpr int kButtonWidth = 252;
constexpr int kButtonTop = 24;
constexpr int kButtonHeight = 240;
constexpr int kStripHeight = 300;
// The etched lines between the groups: a grey and a white line side by side.
constexpr int kSeparators[] = {636, 1368, 2796, 4524};
constexpr int kSeparatorTop = 48;
constexpr int kSeparatorBottom = 264;

}  // namespace

void Panel::BuildToolbar(QWidget* strip) {
  strip->setFixedHeight(TwipsToPixels(kStripHeight));
  strip->setMouseTracking(true);
  strip->installEventFilter(this);
  for (int index = 0; index < kToolbarButtons; ++index) {
    const ToolbarButton& design = kButtons[index];
    auto* button = new RibbonButton(strip);
    button->setObjectName(QStringLiteral("ribTools_%1").arg(index));
    button->setToolTip(QString::fromLatin1(design.tooltip));
    button->setIcon(QIcon(ToolbarPicture(index)));
    button->setIconSize(QSize(kToolbarPictureSize, kToolbarPictureSize));
    button->setGeometry(TwipsRect(design.left, kButtonTop, kButtonWidth, kButtonHeight));
    button->setEnabled(design.enabledAtStart);
    button->SetOnMouseMove([this, index] { ribTools_MouseMove(index); });
    connect(button, &QAbstractButton::clicked, this, [this, index] { ribTools_Click(index); });
    ribTools_[static_cast<size_t>(index)] = button;
  }
  for (int left : kSeparators) {
    auto* line = new QFrame(strip);
    line->setFrameStyle(QFrame::VLine | QFrame::Sunken);
    line->setLineWidth(1);
    line->setGeometry(TwipsRect(left, kSeparatorTop, 0, kSeparatorBottom - kSeparatorTop).adjusted(0, 0, 2, 0));
  }
}

void Panel::ribTools_Click(int index) {
  host_->Close(pgmedit::WindowId::Of(pgmedit::EditorWindow::frmComp));
  if (index >= 0 && index < kToolbarButtons) {
    // The command runs as the menu item's would, whatever state the item itself is in: a button
    // and its item are switched separately.
    emit MenuItem(pgmedit::kToolbarCommands[static_cast<size_t>(index)]).triggered(false);
    ribTools(index)->setDown(false);
  }
}

void Panel::ribTools_MouseMove(int index) {
  RibbonButton* under = ribTools(index);
  if (under->Highlight() == 0) under->SetHighlight(1);
  for (int other = 0; other < kToolbarButtons; ++other)
    if (other != index && ribTools(other)->Highlight() > 0) ribTools(other)->SetHighlight(0);
}

void Panel::ResetToolbar() {
  for (RibbonButton* button : ribTools_)
    if (button->Highlight() > 0) button->SetHighlight(0);
}
