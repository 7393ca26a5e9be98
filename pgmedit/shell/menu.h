#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <QWidget>

#include "host/main_window.h"
#include "host/window_host.h"
#include "session/node_list.h"
#include "session/session.h"
#include "shell/main_menu_rules.h"
#include "shell/node_dialog_rules.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The node and database dialog: the window through which the user picks databases and deletes,
// edits, creates, copies and compares nodes, inside the main window. The frame `Node_Box` works
// on one node of the open database, the frame `Copy_Node_Box` on two nodes; a main-window command
// sets the dialog up for one of its modes. The commands' rules, with the choice of databases and
// the menus each command leaves, are NodeDialogRules'; the dialog shows and fills.
class Menu final : public QWidget, public pgmedit::HostedWindow, public pgmedit::NodeDialogView {
public:
  // The dialog's size and its controls' places, in twips. The job name beside a node shows its
  // 40 characters; the frames, and the dialog, are as wide as the job names beside the nodes of
  // the copy frame need.
  static constexpr int kJobNameWidth = 4800;
  static constexpr int kFrameWidth = 4860 + kJobNameWidth + 216;
  static constexpr int kWidth = kFrameWidth + 240;
  static constexpr int kHeight = 3072;

  using Mode = pgmedit::DialogMode;

  // The controls, by their names.
  struct Controls {
    QGroupBox* Node_Box = nullptr;
    QLabel* NodeBoxLabel = nullptr;
    QPushButton* DBNameShow = nullptr;
    QComboBox* SiteCombo = nullptr;
    QComboBox* NodeCombo = nullptr;
    QLabel* NodeDescription = nullptr;
    QLineEdit* NewSiteNumber = nullptr;
    QLineEdit* NewNodeNumber = nullptr;
    QGroupBox* Copy_Node_Box = nullptr;
    QLabel* LblTitle = nullptr;
    std::array<QLabel*, 4> DB_Label{};
    QPushButton* DB1NameShow = nullptr;
    QPushButton* DB2NameShow = nullptr;
    QComboBox* cmboSourceNetwork = nullptr;
    QComboBox* NodeSourceCombo = nullptr;
    QLabel* NodeSourceDescription = nullptr;
    QComboBox* cmboDestNetwork = nullptr;
    QComboBox* NodeSourceCombo2 = nullptr;
    QLabel* NodeSourceDescription2 = nullptr;
    QLineEdit* Node2Dest = nullptr;
    QLineEdit* Network2Dest = nullptr;
    std::array<QPushButton*, 6> DoFunction{};
  };

  // `menus` are the main window's menu rules, which the dialog's commands switch.
  Menu(pgmedit::Session& session, pgmedit::WindowHost& host, pgmedit::MainWindow& main, pgmedit::MainMenuRules& menus,
       pgmedit::LibraryLoader& libraries);
  ~Menu() override;

  const Controls& Controls() const { return c_; }
  // The topic of the dialog's mode; none before it has one.
  std::optional<int32_t> HelpContext() const override { return helpContext_; }

  // The main window's commands set the dialog up: frame, fields, buttons, help context.
  void SetUp(Mode mode) override;
  void CloseForMainWindow() override;

  // Choosing the dialog's databases, and its node lists read afresh.
  void ResetData1(int16_t flag);
  void ResetNodeSourceCombo(int16_t flag);
  void DBNameShow_Click();
  void DB1NameShow_Click();
  void DB2NameShow_Click();

  // The command buttons: 0 Delete, 1 Cancel, 2 Edit, 3 Ok (copy or compare), 4 Cancel, 5 Create.
  void DoFunction_Click(int index);
  void Node2Dest_Change();
  void StartEdit();

  // Closes the dialog.
  void Unload();

  void Form_Load();
  void Form_Unload(int16_t& cancel);

protected:
  void closeEvent(QCloseEvent* event) override;

private:
  void BuildControls();
  void SetTabOrder();

  // A node list read afresh into its combos.
  void ReadData(pgmedit::NodeListOf list);
  void ClearData2();
  static void FillNodeCombos(QComboBox* sites, QComboBox* nodes, QLabel* description,
                             const std::vector<pgmedit::NodeListRow>& rows);
  // The open database picked in the dialog (the node frame's and the copy source's), its node
  // list shown.
  pgmedit::PickResult PickMainDatabase();
  // The copy's or the comparison's frame is up.
  bool PairFrameOpen() const;
  // While a command runs the command buttons are off, so that a press while it yields to the
  // window events starts no second command.
  void SetBusy(bool busy);
  // Closing the dialog after a command.
  void CloseByCommand();

  void DeleteCommand();
  void EditCommand();
  void CopyCommand();
  void CompareCommand();
  void CreateCommand();

  pgmedit::WindowHost& host_;
  pgmedit::MainWindow& main_;
  pgmedit::NodeDialogRules rules_;
  struct Controls c_;
  // The mode set up last; none before the first.
  std::optional<Mode> mode_;
  std::vector<pgmedit::NodeListRow> data1_;
  std::vector<pgmedit::NodeListRow> data2_;
  // ClosedByCommand: who closes the dialog, read by its unload.
  pgmedit::ClosedBy closedBy_ = pgmedit::ClosedBy::User;
  bool busy_ = false;
  bool unloaded_ = false;
  std::optional<int32_t> helpContext_;
};
