#include "assoc/frm_assoc.h"

#include <QElapsedTimer>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QResizeEvent>
#include <QSignalBlocker>
#include <QTimer>
#include <QTreeWidget>

#include "assoc/node_details.h"
#include "assoc/tree_icons.h"
#include "host/twips.h"
#include "identity/program_identity.h"

using pgmedit::PixelsToTwips;
using pgmedit::PointAddress;
using pgmedit::TwipsRect;
using pgmedit::TwipsToPixels;
using pgmedit::assoc::Direction;
using pgmedit::assoc::NodeId;

namespace {

constexpr int kTreeWidth = 4812;
constexpr int kTreeHeight = 4332;
constexpr int kBoxWidth = 2292;
constexpr int kBoxTop = 72;
constexpr int kInset = 60;
constexpr int kDataRole = Qt::UserRole;
// A turn of the event loop builds for this long before the window draws and answers the user.
constexpr int kBuildSliceMs = 20;
// Drawn behind a point that stands in full at an earlier place of the tree.
const QString kRepeatMark = QStringLiteral("  (see above)");

QFrame* Box(QWidget* parent, const char* name) {
  auto* box = new QFrame(parent);
  box->setObjectName(QString::fromLatin1(name));
  box->setFrameShape(QFrame::Panel);
  box->setFrameShadow(QFrame::Sunken);
  // As high as the window's inside below its top, so that its frame is not cut off.
  box->setGeometry(TwipsRect(kTreeWidth, kBoxTop, kBoxWidth, kTreeHeight - kBoxTop));
  box->hide();
  return box;
}

QLabel* Label(QWidget* box, const QString& name, int top, int height = 240) {
  auto* label = new QLabel(box);
  label->setObjectName(name);
  label->setGeometry(TwipsRect(kInset, top, kBoxWidth - 2 * kInset, height));
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  return label;
}

QLabel* Title(QWidget* box, const char* name) {
  QLabel* title = Label(box, QString::fromLatin1(name), 120, 360);
  title->setFont(QFont(QStringLiteral("Arial"), 12));
  return title;
}

QListWidget* List(QWidget* box, const char* name, int top) {
  auto* list = new QListWidget(box);
  list->setObjectName(QString::fromLatin1(name));
  list->setWordWrap(true);
  list->setGeometry(TwipsRect(kInset, top, kBoxWidth - 2 * kInset, 1200));
  return list;
}

void Fill(QListWidget* list, const std::vector<std::string>& lines) {
  list->clear();
  for (const std::string& line : lines) list->addItem(QString::fromStdString(line));
}

}  // namespace

std::optional<int32_t> frmAssoc::HelpContext() const { return pgmedit::help::kAssociationTree; }

frmAssoc::frmAssoc(pgmedit::Session& session)
    : session_(session), rules_(session.Databases, session.Edit), buildTimer_(new QTimer(this)) {
  setObjectName(QStringLiteral("frmAssoc"));
  setWindowTitle(QString::fromLatin1(pgmedit::assoc::kForwardCaption));
  for (int icon = 1; icon <= pgmedit::assoc::kTreeIcons; ++icon)
    ImageList1[static_cast<size_t>(icon)] = pgmedit::assoc::TreeIconImage(static_cast<pgmedit::assoc::TreeIcon>(icon));

  TreeView1 = new QTreeWidget(this);
  TreeView1->setObjectName(QStringLiteral("TreeView1"));
  TreeView1->setHeaderHidden(true);
  TreeView1->setGeometry(0, 0, TwipsToPixels(kTreeWidth), TwipsToPixels(kTreeHeight));
  connect(TreeView1, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
    if (item) TreeView1_NodeClick(item->data(0, kDataRole).value<NodeId>());
  });
  connect(TreeView1, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* item) { ItemExpanded(item); });

  Device_Box = Box(this, "Device_Box");
  lblPoint = Title(Device_Box, "lblPoint");
  Label1[0] = Label(Device_Box, QStringLiteral("Label1_0"), 600);
  Label1[1] = Label(Device_Box, QStringLiteral("Label1_1"), 840);
  Label1[2] = Label(Device_Box, QStringLiteral("Label1_2"), 1080, 1452);
  Label1[2]->setWordWrap(true);
  QLabel* errors = Label(Device_Box, QStringLiteral("Label2"), 2640);
  errors->setText(QStringLiteral("Errors:"));
  Err_List = List(Device_Box, "Err_List", 2880);

  Annun_Box = Box(this, "Annun_Box");
  LblAnnun = Title(Annun_Box, "LblAnnun");
  Label1[3] = Label(Annun_Box, QStringLiteral("Label1_3"), 600);
  lstAnnunDetectors = List(Annun_Box, "lstAnnunDetectors", 2952);

  connect(buildTimer_, &QTimer::timeout, this, [this] { StepBuild(); });
  resize(TwipsToPixels(kWidth), TwipsToPixels(kHeight - kCaptionHeight));
}

frmAssoc::~frmAssoc() {
  // Closing during a build ends it where it stands.
  buildTimer_->stop();
  rules_.Stop();
}

void frmAssoc::Tree_Forward(const PointAddress& point) { Build(Direction::Forward, point); }

void frmAssoc::Tree_Reverse(const PointAddress& point) { Build(Direction::Reverse, point); }

void frmAssoc::Build(Direction direction, const PointAddress& root) {
  if (!hourglass_) hourglass_.emplace();
  // A build still running is dropped with its tree: the new one starts afresh.
  rules_.Start(direction, root);
  setWindowTitle(QString::fromStdString(rules_.Caption()));
  Annun_Box->hide();
  Device_Box->hide();
  TreeView1->clear();
  items_.clear();
  drawnVisits_ = 0;
  ShowNewNodes();
  if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()); frame && frame->mdiArea())
    frame->mdiArea()->setActiveSubWindow(frame);
  raise();
  buildTimer_->start(0);
}

void frmAssoc::StepBuild() {
  QElapsedTimer slice;
  slice.start();
  bool more = true;
  while (more && slice.elapsed() < kBuildSliceMs) more = rules_.Step();
  ShowNewNodes();
  if (!more) EndBuild();
}

void frmAssoc::EndBuild() {
  buildTimer_->stop();
  // Repeats open once the tree is whole, when the places they copy from are complete.
  for (NodeId id = 0; id < items_.size(); ++id)
    if (rules_.HasUnopenedChildren(id)) DrawNode(id);
  hourglass_.reset();
  if (items_.empty()) return;
  const QSignalBlocker quiet(TreeView1);
  TreeView1->setCurrentItem(items_[0]);
  TreeView1_NodeClick(0);
}

void frmAssoc::ShowNewNodes() {
  const auto& nodes = rules_.Nodes().All();
  QTreeWidgetItem* lastShown = nullptr;
  for (NodeId id = items_.size(); id < nodes.size(); ++id) {
    const auto& node = nodes[id];
    QTreeWidgetItem* parent = node.parent ? items_[*node.parent] : nullptr;
    auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(TreeView1);
    item->setText(0, QString::fromStdString(node.text));
    item->setData(0, kDataRole, QVariant::fromValue(id));
    items_.push_back(item);
    DrawNode(id);
    // Scrolled into view: every node above it is expanded (those above the parent already are).
    if (node.shown) {
      if (parent) parent->setExpanded(true);
      lastShown = item;
    }
  }
  const auto& visited = rules_.Visited();
  for (; drawnVisits_ < visited.size(); ++drawnVisits_) DrawNode(visited[drawnVisits_]);
  if (lastShown) TreeView1->scrollToItem(lastShown);
}

void frmAssoc::DrawNode(NodeId id) {
  const auto& node = rules_.Nodes()[id];
  QTreeWidgetItem* item = items_[id];
  item->setIcon(0, ImageList1[static_cast<size_t>(node.icon)]);
  if (node.repeatOf) {
    item->setText(0, QString::fromStdString(node.text) + kRepeatMark);
    QFont italic = item->font(0);
    italic.setItalic(true);
    item->setFont(0, italic);
  }
  if (!rules_.Building() && rules_.HasUnopenedChildren(id))
    item->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
}

void frmAssoc::ItemExpanded(QTreeWidgetItem* item) {
  const auto id = item->data(0, kDataRole).value<NodeId>();
  if (rules_.Building() || !rules_.OpenRepeat(id)) return;
  item->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicatorWhenChildless);
  ShowNewNodes();
}

void frmAssoc::TreeView1_NodeClick(NodeId id) {
  const auto details =
      pgmedit::assoc::ReadNodeDetails(session_.Databases, session_.Edit, prolarch::ui::Current(), rules_.Nodes()[id]);
  if (const auto* point = std::get_if<pgmedit::assoc::PointDetails>(&details)) {
    lblPoint->setText(QString::fromStdString(point->caption));
    Label1[0]->setText(QString::fromStdString(point->description));
    Label1[1]->setText(QString::fromStdString(point->label));
    Label1[2]->setText(QString::fromStdString(point->cbe));
    Fill(Err_List, point->errors);
    Device_Box->move(Device_Box->x(), Annun_Box->y());
    Annun_Box->hide();
    Device_Box->show();
  } else {
    const auto& annun = std::get<pgmedit::assoc::AnnunDetails>(details);
    LblAnnun->setText(QString::fromStdString(annun.caption));
    Label1[3]->setText(QString::fromStdString(annun.description));
    Fill(lstAnnunDetectors, annun.devices);
    Device_Box->hide();
    Annun_Box->show();
  }
}

void frmAssoc::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const auto layout =
      pgmedit::assoc::AssociationTreeRules::Resize(PixelsToTwips(width()), PixelsToTwips(height()) + kCaptionHeight);
  if (!layout) return;
  TreeView1->resize(TwipsToPixels(layout->treeWidth), TwipsToPixels(layout->treeHeight));
  Device_Box->move(TwipsToPixels(layout->boxLeft), Device_Box->y());
  Annun_Box->move(Device_Box->x(), Annun_Box->y());
}
