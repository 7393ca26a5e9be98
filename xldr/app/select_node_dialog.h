#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <QDialog>

class QListWidget;
class QPushButton;

// Picks the node of an upload or a download among the nodes a database holds; an upload may
// also name a node the database does not hold yet, and a node can be removed from the database.
class SELECT_NODE_DIALOG final : public QDialog {
public:
  SELECT_NODE_DIALOG(bool forUpload, std::string databasePath, QWidget* parent = nullptr);

  // Fills the list from the database; false (after telling the user) when it cannot be read.
  bool FillList();
  // Runs the dialog: fills the list, then lets the user choose. Accepted with a chosen node.
  int exec() override;
  void accept() override;

  uint8_t ChosenNode() const { return chosen_; }

private:
  void CreateNode();
  void RemoveNode();
  void ShowItems();
  // The selected item's node; 0 when nothing is selected (after telling the user).
  uint8_t SelectedNode();

  std::string databasePath_;
  std::vector<std::string> items_;
  QListWidget* list_;
  QPushButton* create_;
  uint8_t chosen_ = 0;
};
