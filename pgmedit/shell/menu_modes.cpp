// The modes of the node and database dialog: which frame, fields and commands the main window's
// Database commands set up, with the help context of each.
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "host/shortened_path.h"
#include "identity/program_identity.h"
#include "shell/menu.h"

namespace {

namespace help = pgmedit::help;

struct ModeDesign {
  const char* title;
  bool nodeBox;  // else the copy frame
  std::array<bool, 6> commands;
  int helpContext;
  std::array<const char*, 4> labels{};  // the copy frame's DB_Label (0..3)
};

ModeDesign DesignOf(pgmedit::DialogMode mode) {
  switch (mode) {
    case Menu::Mode::DeleteNode: return {"Delete Node", true, {true, true, false, false, false, false}, help::kNodeDeleteCopyCompare};
    case Menu::Mode::EditNode: return {"Edit Node", true, {false, true, true, false, false, false}, help::kNodeEditNew};
    case Menu::Mode::NewNode: return {"New Node", true, {false, true, false, false, false, true}, help::kNodeEditNew};
    case Menu::Mode::CopyNode:
      return {"Copy Node", false, {false, false, false, true, true, false}, help::kNodeDeleteCopyCompare,
              {"Source Database", "Destination Database", "Source Node", "Destination Node"}};
    case Menu::Mode::Compare:
      return {"Compare Nodes", false, {false, false, false, true, true, false}, help::kNodeDeleteCopyCompare,
              {"Database A", "Database B", "Node A", "Node B"}};
  }
  return {};
}

}  // namespace

void Menu::SetUp(Mode mode) {
  mode_ = mode;
  const ModeDesign design = DesignOf(mode);
  setWindowTitle(QString::fromLatin1(design.title));
  helpContext_ = design.helpContext;
  for (size_t i = 0; i < c_.DoFunction.size(); ++i) c_.DoFunction[i]->setVisible(design.commands[i]);
  const QString path = QString::fromStdString(rules_.DatabasePath(pgmedit::NodeListOf::Data1));
  if (design.nodeBox) {
    const bool picking = mode != Mode::NewNode;
    c_.Copy_Node_Box->hide();
    c_.Node_Box->show();
    c_.NodeBoxLabel->setText(QString::fromLatin1(design.title));
    if (!path.isEmpty()) pgmedit::ShowPath(*c_.DBNameShow, path);
    c_.NodeCombo->setVisible(picking);
    c_.SiteCombo->setVisible(picking);
    c_.NodeDescription->setVisible(picking);
    c_.NewNodeNumber->setVisible(!picking);
    c_.NewSiteNumber->setVisible(!picking);
    ResetData1(picking ? 0 : 1);
    if (!picking) {
      c_.NewNodeNumber->setText(QStringLiteral("1"));
      c_.NewSiteNumber->setText(QStringLiteral("0"));
      c_.NewSiteNumber->setFocus();
    } else {
      c_.NodeCombo->setFocus();
    }
    return;
  }
  if (!path.isEmpty()) pgmedit::ShowPath(*c_.DB1NameShow, path);
  c_.LblTitle->setText(QString::fromLatin1(design.title));
  // A copy's destination is typed; a comparison's node B is picked from database B.
  const bool comparing = mode == Mode::Compare;
  c_.NodeSourceDescription2->setVisible(comparing);
  c_.NodeSourceCombo2->setVisible(comparing);
  c_.cmboDestNetwork->setVisible(comparing);
  c_.Node2Dest->setVisible(!comparing);
  c_.Network2Dest->setVisible(!comparing);
  for (size_t i = 0; i < c_.DB_Label.size(); ++i) c_.DB_Label[i]->setText(QString::fromLatin1(design.labels[i]));
  c_.Node_Box->hide();
  c_.Copy_Node_Box->show();
  ResetNodeSourceCombo(0);
  c_.DB2NameShow->setFocus();
}
