// Choosing the dialog's databases: the rules open and check the chosen file; the dialog shows
// what was taken and fills its node lists.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "host/shortened_path.h"
#include "session/basic_semantics.h"
#include "shell/menu.h"

namespace {

using pgmedit::PickResult;
using pgmedit::basic::kTrue;

// The node list's first row into a site and a node combo.
void ShowFirstNode(QComboBox* sites, QComboBox* nodes, const std::vector<pgmedit::NodeListRow>& rows) {
  sites->setEnabled(true);
  nodes->setEnabled(true);
  if (rows.empty()) return;
  sites->setEditText(QString::number(rows.front().network));
  nodes->setEditText(QString::number(rows.front().node));
}

}  // namespace

PickResult Menu::PickMainDatabase() {
  const std::string path = rules_.ChooseDatabase("Select Database", false);
  SetBusy(true);
  const PickResult result = rules_.PickMain(path);
  if (result == PickResult::Taken) {
    ReadData(pgmedit::NodeListOf::Data1);
    // The new node's fields are typed, not picked; the copy's source is always picked.
    if (mode_ != Mode::NewNode) ShowFirstNode(c_.SiteCombo, c_.NodeCombo, data1_);
    ShowFirstNode(c_.cmboSourceNetwork, c_.NodeSourceCombo, data1_);
  }
  SetBusy(false);
  return result;
}

void Menu::DBNameShow_Click() {
  const std::string& path = rules_.DatabasePath(pgmedit::NodeListOf::Data1);
  if (PickMainDatabase() == PickResult::Taken && !path.empty()) {
    pgmedit::ShowPath(*c_.DBNameShow, QString::fromStdString(path));
    main_.SetPanelCaption(kTrue, kTrue);
  }
}

void Menu::DB1NameShow_Click() {
  SetBusy(true);
  const std::string& path = rules_.DatabasePath(pgmedit::NodeListOf::Data1);
  const PickResult result = PickMainDatabase();
  // A source without nodes ends the copy or comparison, as a database B without nodes does.
  if (result == PickResult::NoNodes) {
    SetBusy(false);
    Unload();
    return;
  }
  if (result == PickResult::Taken && !path.empty()) {
    pgmedit::ShowPath(*c_.DB1NameShow, QString::fromStdString(path));
    main_.SetPanelCaption(kTrue, kTrue);
  }
  SetBusy(false);
}

void Menu::DB2NameShow_Click() {
  SetBusy(true);
  const bool comparing = mode_ == Mode::Compare;
  const std::string path = rules_.ChooseDatabase(comparing ? "Select Database" : "Select Destination Database", true);
  // Database B chosen earlier is given up whatever becomes of this choice.
  ClearData2();
  const PickResult result = rules_.PickDatabaseB(path, comparing ? Mode::Compare : Mode::CopyNode);
  if (result == PickResult::NoNodes) {
    SetBusy(false);
    Unload();
    return;
  }
  if (result == PickResult::Taken && comparing) {
    ReadData(pgmedit::NodeListOf::Data2);
    ShowFirstNode(c_.cmboDestNetwork, c_.NodeSourceCombo2, data2_);
  }
  const std::string& taken = rules_.DatabasePath(pgmedit::NodeListOf::Data2);
  pgmedit::ShowPath(*c_.DB2NameShow, result == PickResult::Taken ? QString::fromStdString(taken) : QString());
  SetBusy(false);
}

void Menu::ResetData1(int16_t flag) {
  c_.NodeCombo->setEnabled(true);
  ReadData(pgmedit::NodeListOf::Data1);
  if (flag == 0 && !data1_.empty()) {
    c_.NodeCombo->setEditText(QString::number(data1_.front().node));
    c_.SiteCombo->setEditText(QString::number(data1_.front().network));
  }
}

void Menu::ResetNodeSourceCombo(int16_t flag) {
  c_.NodeSourceCombo->setEnabled(true);
  ReadData(pgmedit::NodeListOf::Data1);
  if (flag == 0 && !data1_.empty()) {
    const QString site = QString::number(data1_.front().network);
    c_.cmboSourceNetwork->setEditText(site);
    c_.NodeSourceCombo->setEditText(QString::number(data1_.front().node));
    if (mode_ == Mode::Compare)
      c_.cmboDestNetwork->setEditText(site);
    else
      c_.Network2Dest->setText(site);
  }
}
