#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <QWidget>

#include <prolarch/dao/database.h>
#include <prolarch/dao/value.h>

#include "session/node_list.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The node and database dialog: the window through which the user opens and creates databases
// and deletes, edits, creates and copies nodes. It lives inside the main window from the first
// use of one of its members until it is unloaded. The frame `Node_Box` works on one node of the
// open database, the frame `Copy_Node_Box` on two nodes; a main-window command shows one.
class Menu final : public QWidget {
public:
  // The dialog when it is loaded, else null.
  static Menu* Loaded();
  // The dialog, loaded (and so on screen) first when it is not.
  static Menu& Load();
  // Unloads the dialog when it is loaded.
  static void Unload();
  ~Menu() override;

  // Choosing and opening databases. Results as the main window expects them:
  // PickFileNodeb: 0 opened without nodes, 1 opened with nodes, 2 nothing chosen or the file is
  //   missing or empty, 3 refused or failed (the open database, if any, stays open).
  // PickFileNode: -1 opened, 0 nothing chosen or refused for having no nodes, 2 the file is
  //   missing or empty, 3 refused as not current or failed.
  // Pick2FilesNode: 0 opened or nothing chosen, 2 missing or empty, 3 refused, -1 unusable.
  // PickCompFileNode: 0 opened, nothing chosen, missing or without nodes; 3 refused; -1 unusable.
  int16_t PickFileNodeb();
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

  // A node of `source` copied into `destination` in place of its node there; hides the copy
  // frame. Raises DaoError.
  void CopyNode(prolarch::dao::Database& source, prolarch::dao::Database& destination, int32_t sourceSite,
                int32_t destSite, int16_t sourceNode, int16_t destNode);
  int16_t FixDB(prolarch::dao::Database& db, const prolarch::dao::Value& backupNetwork,
                const prolarch::dao::Value& backupNode);

  // New databases from the template, and compaction at the end of the program.
  int16_t newdb();
  int16_t NewDB2(const std::string& path);
  void CompactFile();

  void Form_Load();
  void Form_Unload(int16_t& cancel);

  // The controls, by their names.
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

protected:
  void closeEvent(QCloseEvent* event) override;

private:
  explicit Menu(QWidget* parent);
  void BuildControls();

  // The platform's Open dialog for a database; `clearFirst` starts it without the last name.
  std::string ChooseDatabase(const char* title, bool clearFirst);
  // Data1 and Data2: the node lists of the two databases, read afresh.
  void ReadData1();
  void ReadData2();
  void ClearData2();
  static void FillNodeCombos(QComboBox* sites, QComboBox* nodes, QLabel* description,
                             const std::vector<pgmedit::NodeListRow>& rows);
  // Takes a checked database in place of the open one.
  void TakeMainDb(prolarch::dao::Database db, const std::string& path);
  void FallBackToNoDatabase();
  void CloseOtherDb();
  void SetBusy(bool busy);
  // Closing the dialog after a command.
  void CloseByCommand();
  void RestoreNodeMenus();

  void DeleteCommand();
  void EditCommand();
  void CopyCommand();
  void CreateCommand();

  std::string fileName_;
  std::vector<pgmedit::NodeListRow> data1_;
  std::vector<pgmedit::NodeListRow> data2_;
  int16_t closedByCommand_ = 0;
  bool unloaded_ = false;
};

// Compacts a database file in place, reporting in the status line and in message boxes.
void CompactDatabaseFile(const std::string& path);
