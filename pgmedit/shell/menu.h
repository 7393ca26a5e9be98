#pragma once
#include <array>
#include <cstdint>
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

// The node and database dialog: the window through which the user opens and creates databases
// and deletes, edits, creates and copies nodes, inside the main window. The frame `Node_Box`
// works on one node of the open database, the frame `Copy_Node_Box` on two nodes; a main-window
// command sets the dialog up for one of its modes. The commands' rules are NodeDialogRules'.
class Menu final : public QWidget, public pgmedit::HostedWindow {
public:
  // The dialog's size and its controls' places, in twips.
  static constexpr int kWidth = 6576;
  static constexpr int kHeight = 3072;

  enum class Mode { DeleteNode, EditNode, NewNode, CopyNode, Compare };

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

  // `menus` are the main window's menu rules: the dialog's commands switch the main window's menus.
  Menu(pgmedit::Session& session, pgmedit::WindowHost& host, pgmedit::MainWindow& main, pgmedit::MainMenuRules& menus,
       pgmedit::LibraryLoader& libraries);
  ~Menu() override;

  const Controls& Controls() const { return c_; }

  // The main window's commands set the dialog up: frame, fields, buttons, help context.
  void SetUp(Mode mode);

  // Choosing and opening databases. Results as the main window expects them:
  // PickFileNode: -1 opened, 0 nothing chosen or refused for having no nodes, 2 the file is
  //   missing or empty, 3 refused as not current or failed.
  // Pick2FilesNode: 0 opened or nothing chosen, 2 missing or empty, 3 refused, -1 unusable.
  // PickCompFileNode: 0 opened, nothing chosen, missing or without nodes; 3 refused; -1 unusable.
  pgmedit::OpenResult PickFileNodeb();
  int16_t PickFileNode();
  int16_t Pick2FilesNode();
  int16_t PickCompFileNode();
  void ResetData1(int16_t flag);
  void ResetNodeSourceCombo(int16_t flag);
  void DBNameShow_Click();
  void DB1NameShow_Click();
  void DB2NameShow_Click();

  // The command buttons: 0 Delete, 1 Cancel, 2 Edit, 3 Ok (copy or compare), 4 Cancel, 5 Create.
  void DoFunction_Click(int index);
  void Node2Dest_Change();
  void StartEdit();

  // New databases from the template, and compaction at the end of the program.
  int16_t newdb();
  int16_t NewDB2(const std::string& path);
  void CompactFile();
  // Closes the dialog; one kept off screen runs its unload handler.
  void Unload();

  void Form_Load();
  void Form_Unload(int16_t& cancel);

protected:
  void closeEvent(QCloseEvent* event) override;

private:
  void BuildControls();
  void SetTabOrder();

  // The platform's Open dialog for a database; `clearFirst` starts it without the last name.
  std::string ChooseDatabase(const char* title, bool clearFirst);
  // Data1 and Data2: the node lists of the two databases, read afresh.
  void ReadData1();
  void ReadData2();
  void ClearData2();
  static void FillNodeCombos(QComboBox* sites, QComboBox* nodes, QLabel* description,
                             const std::vector<pgmedit::NodeListRow>& rows);
  void FallBackToNoDatabase();
  void CloseOtherDb();
  // While a command runs the command buttons are off, so that a press while it yields to the
  // window events starts no second command.
  void SetBusy(bool busy);
  // Closing the dialog after a command.
  void CloseByCommand();
  void RestoreNodeMenus();
  void ShowDatabaseMenu();

  void DeleteCommand();
  void EditCommand();
  void CopyCommand();
  void CompareCommand();
  void CreateCommand();

  pgmedit::Session& session_;
  pgmedit::WindowHost& host_;
  pgmedit::MainWindow& main_;
  pgmedit::MainMenuRules& menus_;
  pgmedit::NodeDialogRules rules_;
  struct Controls c_;
  std::string fileName_;
  std::vector<pgmedit::NodeListRow> data1_;
  std::vector<pgmedit::NodeListRow> data2_;
  int16_t closedByCommand_ = 0;
  bool busy_ = false;
  bool unloaded_ = false;
};

// Compacts a database file in place, reporting in the status line and in message boxes.
void CompactDatabaseFile(const std::string& path, pgmedit::MainWindow& main);
