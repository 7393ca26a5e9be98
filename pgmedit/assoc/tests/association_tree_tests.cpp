#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "assoc/association_tree_rules.h"
#include "assoc/node_details.h"
#include "assoc_fixture.h"
#include "session_fixture.h"

namespace {

using pgmedit::assoc::AnnunDetails;
using pgmedit::assoc::AssociationTreeRules;
using pgmedit::assoc::Direction;
using pgmedit::assoc::NodeId;
using pgmedit::assoc::PointDetails;
using pgmedit::PointAddress;
using pgmedit::PointType;
using pgmedit::assoc::TreeNodes;

class AssociationTreeTest : public SessionTest {
protected:
  void SetUp() override {
    assoc_fixture::FillNode(OpenDatabase(false));
    session_.Edit.Current = {1, 1};
  }
  void AddRows(const std::vector<assoc_fixture::Row>& rows) { assoc_fixture::AddRows(*session_.Databases.MainDb.db, rows); }

  // The tree as text: each node's text, its icon's number, "^" on a repeat, and its children in
  // braces.
  static std::string Render(const TreeNodes& nodes, NodeId id = 0) {
    const auto& node = nodes[id];
    std::string text = node.text + "#" + std::to_string(static_cast<int>(node.icon)) + (node.repeatOf ? "^" : "");
    if (node.children.empty()) return text;
    text += "{";
    for (size_t i = 0; i < node.children.size(); ++i) text += (i ? "," : "") + Render(nodes, node.children[i]);
    return text + "}";
  }

  // Builds to the end; the number of steps it took.
  int Build(AssociationTreeRules& rules, Direction direction, PointAddress root) {
    rules.Start(direction, root);
    int steps = 0;
    while (rules.Step()) EXPECT_LT(++steps, 1000) << "the build does not end";
    return steps;
  }
};

using namespace assoc_fixture;

TEST_F(AssociationTreeTest, TreesFromTheChecksRows) {
  const struct {
    const char* name;
    std::vector<assoc_fixture::Row> rows;
    Direction direction;
    PointAddress root;
    std::string tree;
  } cases[] = {
      // The detector activates forward zone 1, which activates module 1 (whose equation names it);
      // a row without a relationship is never shown.
      {"detector, forward zone, module", {{D1, Z1, 1}, {D1, Z3, std::nullopt}, {M1, Z1, 2}}, Direction::Forward, D1,
       "L01D01#1{A01P01#6,Z001#4{L01M01#2{A01P02#12}}}"},
      {"reverse zone", {{Z2, D2, 2}, {M2, Z2, 0}}, Direction::Reverse, Z2, "Z002#5{L01D02#7,L01M02#3}"},
      {"annunciator children", {}, Direction::Forward, M1, "L01M01#2{A01P02#12}"},
      {"point not in the node", {{D1, {3, 5, PointType::Detector}, 1}}, Direction::Forward, D1,
       "L01D01#1{A01P01#6,L03D05#13}"},
      {"loop reference", {{D1, {0, 0, pgmedit::TypeOfStored(0)}, 1}}, Direction::Forward, D1,
       "L01D01#1{A01P01#6,L00M00#13}"},
      {"negative address", {{D1, {1, -1, PointType::Detector}, 1}}, Direction::Forward, D1,
       "L01D01#1{A01P01#6,L01D-01#13}"},
      // Address 100 writes as L01D100, which read back from its text would be detector 10.
      {"three-digit address", {{D1, {1, 100, PointType::Detector}, 1}, {D10, Z1, 1}}, Direction::Forward, D1,
       "L01D01#1{A01P01#6,L01D100#13}"},
      {"cycle", {{Z1, M1, 1}, {M1, Z1, 1}}, Direction::Forward, Z1, "Z001#4{L01M01#2{A01P02#12,Z001#4^}}"},
      // A point reached along a second path stands there as a repeat, unexpanded.
      {"two paths", {{D1, Z1, 1}, {D1, Z3, 1}, {M1, Z1, 2}, {M1, Z3, 2}}, Direction::Forward, D1,
       "L01D01#1{A01P01#6,Z001#4{L01M01#2{A01P02#12}},Z003#4{L01M01#2^}}"},
      // The forward tree takes a point's first run of rows in the order the check wrote them.
      {"stored order", {{D1, Z1, 1}, {D2, Z2, 1}, {D1, Z3, 1}}, Direction::Forward, D1, "L01D01#1{A01P01#6,Z001#4}"},
      {"reverse takes every row", {{D1, Z2, 1}, {D2, Z1, 1}, {M2, Z2, 1}, {D10, Z2, 1}}, Direction::Reverse, Z2,
       "Z002#5{L01D01#1{A01P01#6},L01M02#3,L01D10#1}"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    session_.Databases.MainDb.db->Execute("DELETE FROM [Associations]");
    AddRows(c.rows);
    AssociationTreeRules rules(session_.Databases, session_.Edit);
    Build(rules, c.direction, c.root);
    EXPECT_EQ(Render(rules.Nodes()), c.tree);
    EXPECT_EQ(rules.Caption(), c.direction == Direction::Forward ? "Associations Forward" : "Associations Reverse");
    EXPECT_FALSE(rules.Building());
  }
}

TEST_F(AssociationTreeTest, ASecondRequestReplacesTheRunningBuildAndClosingEndsIt) {
  AddRows({{D1, Z1, 1}, {M1, Z1, 2}, {Z2, D2, 2}});
  AssociationTreeRules rules(session_.Databases, session_.Edit);
  rules.Start(Direction::Forward, D1);
  ASSERT_TRUE(rules.Step());
  rules.Start(Direction::Reverse, Z2);
  while (rules.Step()) {
  }
  EXPECT_EQ(Render(rules.Nodes()), "Z002#5{L01D02#7}");
  EXPECT_EQ(rules.Caption(), "Associations Reverse");

  rules.Start(Direction::Forward, D1);
  ASSERT_TRUE(rules.Step());
  rules.Stop();
  EXPECT_FALSE(rules.Building());
  EXPECT_FALSE(rules.Step());
}

// Eight layers of eight detectors on loop 2, each detector activating every detector of the
// layer below: a point is reached along 8^k paths, yet each is expanded once and the build ends
// after one step per node of a tree of a few hundred nodes. A repeat opens to copies of its full
// place's children, each again a repeat.
TEST_F(AssociationTreeTest, ADenseNodeIsExpandedOncePerPointAndRepeatsOpenOnDemand) {
  constexpr int16_t kLayers = 8, kWidth = 8;
  const auto point = [](int layer, int index) {
    return PointAddress{2, static_cast<int16_t>(layer * kWidth + index + 1), PointType::Detector};
  };
  std::vector<assoc_fixture::Row> rows;
  prolarch::dao::Transaction transaction(*session_.Databases.MainDb.db);
  for (int layer = 0; layer < kLayers; ++layer)
    for (int index = 0; index < kWidth; ++index) {
      const PointAddress p = point(layer, index);
      session_.Databases.MainDb.db->Execute(
          "INSERT INTO [QX7391 Device Data] ([NetworkID], [Node ID], [Loop ID], [Device ID], [Type], [Type ID]) "
          "VALUES (1, 1, 2, ?, 1, 201)",
          {p.device});
      if (layer > 0)
        for (int below = 0; below < kWidth; ++below) rows.push_back({p, point(layer - 1, below), 1});
    }
  AddRows(rows);
  transaction.Commit();

  AssociationTreeRules rules(session_.Databases, session_.Edit);
  rules.Start(Direction::Reverse, point(0, 0));
  int steps = 0;
  while (rules.Step() && steps < 100000) ++steps;
  ASSERT_FALSE(rules.Building());
  const TreeNodes& nodes = rules.Nodes();
  EXPECT_LE(static_cast<size_t>(steps), nodes.All().size());
  // The root with the eight points of layer 1, and eight children for each point of layers 1 to
  // 6 at its full place; every other node a repeat of the place where its point is expanded.
  EXPECT_EQ(nodes.All().size(), size_t{1} + kWidth + (kLayers - 2) * kWidth * kWidth);
  std::map<int16_t, int> fullPlaces;
  for (NodeId id = 0; id < nodes.All().size(); ++id) {
    const auto& numbers = std::get<PointAddress>(nodes[id].what);
    EXPECT_EQ(nodes[id].icon, pgmedit::assoc::TreeIcon::Detector);
    if (!nodes[id].repeatOf) {
      ++fullPlaces[numbers.device];
      continue;
    }
    EXPECT_TRUE(nodes[id].children.empty());
    EXPECT_EQ(std::get<PointAddress>(nodes[*nodes[id].repeatOf].what), numbers);
    EXPECT_FALSE(nodes[*nodes[id].repeatOf].repeatOf);
  }
  EXPECT_EQ(fullPlaces.size(), size_t{kLayers} * kWidth - (kWidth - 1));  // layer 0 but the root is never reached
  for (const auto& [device, places] : fullPlaces) EXPECT_EQ(places, 1) << device;

  // The last node is a repeat of a detector of layer 2, which has eight children.
  const NodeId repeat = nodes.All().size() - 1;
  ASSERT_TRUE(rules.HasUnopenedChildren(repeat));
  ASSERT_TRUE(rules.OpenRepeat(repeat));
  EXPECT_EQ(nodes[repeat].children.size(), size_t{kWidth});
  for (const NodeId child : nodes[repeat].children) EXPECT_TRUE(nodes[child].repeatOf);
  EXPECT_FALSE(rules.HasUnopenedChildren(repeat));
  EXPECT_FALSE(rules.OpenRepeat(repeat));
  EXPECT_TRUE(rules.OpenRepeat(nodes[repeat].children.front()));
}

TEST(TreeWalk, AnExpansionThatGivesNothingToWalkIntoEndsTheBuild) {
  TreeNodes nodes;
  nodes.Add(std::nullopt,
            {"L01D01", PointAddress{1, 1, PointType::Detector}, pgmedit::assoc::TreeIcon::None, {}, {}, true, {}});
  int expansions = 0;
  pgmedit::assoc::TreeWalk walk(nodes, [&](NodeId) { return ++expansions < 100; });
  while (walk.Step()) ASSERT_LT(expansions, 100);
  EXPECT_EQ(expansions, 1);
  EXPECT_TRUE(walk.Finished());
}

TEST_F(AssociationTreeTest, DetailsOfPointsAndAnnunciatorPoints) {
  AddRows({{D1, {3, 5, PointType::Detector}, 1}, {D1, D2, 1}});
  AssociationTreeRules rules(session_.Databases, session_.Edit);
  Build(rules, Direction::Forward, D1);
  ASSERT_EQ(Render(rules.Nodes()), "L01D01#1{A01P01#6,L03D05#13,L01D02#7}");
  const TreeNodes& nodes = rules.Nodes();

  const auto root = std::get<PointDetails>(ReadNodeDetails(session_.Databases, session_.Edit, script_, nodes[0]));
  EXPECT_EQ(root.caption, "L01D01");
  EXPECT_EQ(root.description, "TEST DET");
  EXPECT_EQ(root.label, "LOBBY");
  EXPECT_EQ(root.cbe, "(Z1)");
  EXPECT_TRUE(root.errors.empty());

  const auto annun = std::get<AnnunDetails>(ReadNodeDetails(session_.Databases, session_.Edit, script_, nodes[1]));
  EXPECT_EQ(annun.caption, "A01P01");
  EXPECT_EQ(annun.description, "TEST DET");
  EXPECT_EQ(annun.devices, std::vector<std::string>{"L01D01"});

  const auto missing = std::get<PointDetails>(ReadNodeDetails(session_.Databases, session_.Edit, script_, nodes[2]));
  EXPECT_EQ(missing.caption, "L03D05 ***");
  EXPECT_EQ(missing.description, "");

  const auto errors = std::get<PointDetails>(ReadNodeDetails(session_.Databases, session_.Edit, script_, nodes[3]));
  EXPECT_EQ(errors.errors, (std::vector<std::string>{"FIRST", "SECOND", "THIRD"}));

  // Module 1's annunciator point is not installed: its node says so.
  rules.Start(Direction::Forward, M1);
  while (rules.Step()) {
  }
  EXPECT_EQ(
      std::get<AnnunDetails>(ReadNodeDetails(session_.Databases, session_.Edit, script_, rules.Nodes()[1])).caption,
      "A01P02 ***");
  EXPECT_TRUE(script_.Calls().empty());
}

TEST(AssociationTreeLayout, TheTreeAndPanelsFollowTheWidthAboveFiveThousandTwips) {
  EXPECT_FALSE(AssociationTreeRules::Resize(5000, 6000));
  const auto layout = AssociationTreeRules::Resize(7320, 4716);
  ASSERT_TRUE(layout);
  EXPECT_EQ(layout->treeWidth, 4920);
  EXPECT_EQ(layout->treeHeight, 4332);
  EXPECT_EQ(layout->boxLeft, 4970);
}

}  // namespace
