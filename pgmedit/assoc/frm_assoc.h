#pragma once
#include <array>
#include <optional>
#include <vector>

#include <QWidget>

#include "assoc/association_tree_rules.h"
#include "host/association_tree.h"
#include "host/wait_cursor.h"
#include "host/window_host.h"

class QFrame;
class QLabel;
class QListWidget;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;

// The association tree window: one child window of the main window showing what a point
// activates or what activates it, as the last program check left the rows, with the details of
// the clicked node beside the tree. The tree grows one expansion per turn of the event loop, so
// the window answers while it builds.
class frmAssoc final : public QWidget, public pgmedit::HostedWindow, public pgmedit::AssociationTree {
public:
  static constexpr int kWidth = 7320;   // twips, as loaded
  static constexpr int kHeight = 4716;  // with the caption's 384
  static constexpr int kCaptionHeight = 384;

  explicit frmAssoc(pgmedit::Session& session);
  ~frmAssoc() override;

  void Tree_Forward(const pgmedit::PointAddress& point) override;
  void Tree_Reverse(const pgmedit::PointAddress& point) override;
  // A build is running.
  bool Building() const { return rules_.Building(); }
  std::optional<int32_t> HelpContext() const override;

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  void Build(pgmedit::assoc::Direction direction, const pgmedit::PointAddress& root);
  void StepBuild();
  void EndBuild();
  // Adds the items of the nodes added since, and draws the nodes the walk has reached since.
  void ShowNewNodes();
  // The node's icon, its repeat mark, and whether it offers to be opened.
  void DrawNode(pgmedit::assoc::NodeId id);
  // The user opens an item: a repeat gets its children.
  void ItemExpanded(QTreeWidgetItem* item);
  // TreeView1_NodeClick: the details of the current item, however it became current.
  void TreeView1_NodeClick(pgmedit::assoc::NodeId id);

  pgmedit::Session& session_;
  pgmedit::assoc::AssociationTreeRules rules_;
  std::array<QIcon, pgmedit::assoc::kTreeIcons + 1> ImageList1;
  std::vector<QTreeWidgetItem*> items_;
  size_t drawnVisits_ = 0;
  QTimer* buildTimer_;
  std::optional<pgmedit::WaitCursor> hourglass_;  // while a tree is built

  QTreeWidget* TreeView1;
  QFrame* Device_Box;
  QLabel* lblPoint;
  std::array<QLabel*, 4> Label1;
  QListWidget* Err_List;
  QFrame* Annun_Box;
  QLabel* LblAnnun;
  QListWidget* lstAnnunDetectors;
};
