#include <gtest/gtest.h>

#include <prolarch/ledgerio/graphic_labels.h>

#include <array>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "network_databases.h"

namespace {

// The caller's buffers for labels and display identifiers, with one guard entry beyond, and a
// node selection.
struct LabelBuffers {
  LabelBuffers() {
    for (size_t i = 0; i <= LEDGERIO_GRAPHIC_LABEL_CAPACITY; ++i) {
      ids[i].fill('#');
      labels[i].fill('#');
      idPointers[i] = ids[i].data();
      labelPointers[i] = labels[i].data();
    }
  }
  std::string Entry(size_t i) const { return std::string(ids[i].data()) + "=" + labels[i].data(); }

  std::vector<std::array<char, LEDGERIO_GRAPHIC_DISPLAY_ID_SIZE>> ids =
      std::vector<std::array<char, LEDGERIO_GRAPHIC_DISPLAY_ID_SIZE>>(LEDGERIO_GRAPHIC_LABEL_CAPACITY + 1);
  std::vector<std::array<char, LEDGERIO_GRAPHIC_LABEL_SIZE>> labels =
      std::vector<std::array<char, LEDGERIO_GRAPHIC_LABEL_SIZE>>(LEDGERIO_GRAPHIC_LABEL_CAPACITY + 1);
  std::vector<char*> idPointers = std::vector<char*>(LEDGERIO_GRAPHIC_LABEL_CAPACITY + 1);
  std::vector<char*> labelPointers = std::vector<char*>(LEDGERIO_GRAPHIC_LABEL_CAPACITY + 1);
};

struct Selection {
  int32_t rows[LEDGERIO_SELECTION_SITES][LEDGERIO_SELECTION_NODES] = {};
};

class GraphicLabels : public NetworkDatabasesTest {
protected:
  void AddLabel(int32_t site, const prolarch::dao::Value& node, int32_t loop, int32_t device, int32_t type, const prolarch::dao::Value& label,
                const prolarch::dao::Value& displayId) {
    Execute(graphic, "INSERT INTO [Labels] VALUES (?, ?, ?, ?, ?, ?, ?)",
            {site, node, loop, device, type, label, displayId});
  }
  std::unique_ptr<Selection> selection = std::make_unique<Selection>();
  LabelBuffers buffers;
};

TEST_F(GraphicLabels, OneDevicesLabel) {
  AddLabel(1, 4, 2, 7, 1, "STAIR 2 SMOKE", "D1");
  AddLabel(1, 4, 2, 8, 1, "", "D2");
  AddLabel(1, 4, 2, 9, 1, nullptr, "D3");
  AddLabel(1, 4, 2, 10, 1, std::string(70, 'L'), "D4");
  struct Case {
    uint8_t device;
    const char* before;
    std::string after;
  } const cases[] = {
      {7, "OLD", "STAIR 2 SMOKE"},
      {6, "OLD", ""},        // no row
      {8, "OLD", "OLD"},     // an empty label
      {9, "OLD", "OLD"},     // a Null label
      {10, "OLD", std::string(LEDGERIO_GRAPHIC_LABEL_SIZE - 1, 'L')},
  };
  for (const Case& c : cases) {
    std::array<char, LEDGERIO_GRAPHIC_LABEL_SIZE + 1> label;
    label.fill('#');
    std::strcpy(label.data(), c.before);
    EXPECT_EQ(ReadDeviceFromGraphicDatabase(1, 2, c.device, 1, label.data()), LEDGERIO_MGR_SUCCESS);
    EXPECT_EQ(label.data(), c.after) << int(c.device);
    EXPECT_EQ(label[LEDGERIO_GRAPHIC_LABEL_SIZE], '#') << int(c.device);
  }
  EXPECT_TRUE(lines_.empty());
}

TEST_F(GraphicLabels, ADatabaseThatCannotBeOpenedEmptiesTheLabel) {
  ResetLedgerioForTesting();  // nothing bound: the empty path is opened and fails
  char label[LEDGERIO_GRAPHIC_LABEL_SIZE] = "OLD";
  EXPECT_EQ(ReadDeviceFromGraphicDatabase(1, 2, 7, 1, label), LEDGERIO_MGR_OPEN_FAILED);
  EXPECT_STREQ(label, "");
  uint16_t count = 5;
  EXPECT_EQ(ReadGraphicDeviceLabels(count, buffers.idPointers.data(), buffers.labelPointers.data(), selection->rows),
            LEDGERIO_MGR_OPEN_FAILED);
  EXPECT_EQ(count, 0);
}

TEST_F(GraphicLabels, AnAllZeroSelectionReadsNoLabel) {
  AddLabel(1, 4, 2, 7, 1, "STAIR 2 SMOKE", "D1");
  uint16_t count = 5;
  EXPECT_EQ(ReadGraphicDeviceLabels(count, buffers.idPointers.data(), buffers.labelPointers.data(), selection->rows),
            LEDGERIO_MGR_SUCCESS);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(buffers.ids[0][0], '#');
}

TEST_F(GraphicLabels, LabelsOfSelectedNodesThatHaveBothTextsInTheQuerysOrder) {
  AddLabel(1, 4, 2, 7, 1, "STAIR 2 SMOKE", "N4 D07");
  AddLabel(1, 4, 2, 8, 1, "NO DISPLAY ID", "");
  AddLabel(1, 4, 2, 9, 1, "NULL DISPLAY ID", nullptr);
  AddLabel(1, 4, 2, 10, 1, "", "N4 D10");
  AddLabel(1, 5, 1, 1, 1, "NOT SELECTED", "N5 D01");
  AddLabel(100, 240, 1, 1, 1, "LAST SITE LAST NODE", "N240 D01");
  AddLabel(0, 1, 1, 1, 1, std::string(60, 'L'), std::string(60, 'I'));
  AddLabel(2, 4, 3, 1, 1, "OTHER SITE", "A N4 D01");
  selection->rows[1][3] = 1;
  selection->rows[100][239] = 1;
  selection->rows[0][0] = 1;
  selection->rows[2][3] = 1;
  selection->rows[1][4] = 2;  // only 1 chooses
  uint16_t count = 0;
  ASSERT_EQ(ReadGraphicDeviceLabels(count, buffers.idPointers.data(), buffers.labelPointers.data(), selection->rows),
            LEDGERIO_MGR_SUCCESS);
  ASSERT_EQ(count, 4);
  EXPECT_EQ(buffers.Entry(0), "A N4 D01=OTHER SITE");
  EXPECT_EQ(buffers.Entry(1), std::string(LEDGERIO_GRAPHIC_DISPLAY_ID_SIZE - 1, 'I') + "=" +
                                  std::string(LEDGERIO_GRAPHIC_LABEL_SIZE - 1, 'L'));
  EXPECT_EQ(buffers.Entry(2), "N240 D01=LAST SITE LAST NODE");
  EXPECT_EQ(buffers.Entry(3), "N4 D07=STAIR 2 SMOKE");
  EXPECT_EQ(buffers.ids[4][0], '#');
  EXPECT_TRUE(lines_.empty());
}

TEST_F(GraphicLabels, RowsOutsideTheSelectionAreSkippedWithALine) {
  AddLabel(101, 4, 1, 1, 1, "SITE TOO HIGH", "1");
  AddLabel(-1, 4, 1, 1, 1, "SITE BELOW ZERO", "2");
  AddLabel(1, 0, 1, 1, 1, "NODE ZERO", "3");
  AddLabel(1, 241, 1, 1, 1, "NODE TOO HIGH", "4");
  AddLabel(1, 4, 1, 1, 1, "IN RANGE", "5");
  for (auto& site : selection->rows)
    for (int32_t& node : site) node = 1;
  const std::vector<std::string> skipped = {
      "Graphic labels of site 101, node 4 lie outside the node selection; the row is skipped.",
      "Graphic labels of site -1, node 4 lie outside the node selection; the row is skipped.",
      "Graphic labels of site 1, node 0 lie outside the node selection; the row is skipped.",
      "Graphic labels of site 1, node 241 lie outside the node selection; the row is skipped."};
  uint16_t count = 0;
  ASSERT_EQ(ReadGraphicDeviceLabels(count, buffers.idPointers.data(), buffers.labelPointers.data(), selection->rows),
            LEDGERIO_MGR_SUCCESS);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(buffers.Entry(0), "5=IN RANGE");
  EXPECT_EQ(lines_, skipped);

  lines_.clear();
  auto nodes = std::make_unique<Selection>();
  ASSERT_EQ(ReadGraphicDeviceLabelNodes(nodes->rows), LEDGERIO_MGR_SUCCESS);
  EXPECT_EQ(lines_.size(), skipped.size());
  EXPECT_EQ(nodes->rows[1][3], 1);
}

TEST_F(GraphicLabels, AtMost44399LabelsAreReadWithOneLine) {
  Execute(graphic, "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 44500) "
                   "INSERT INTO [Labels] SELECT 1, 1 + i % 240, 1, i % 100, 1, 'L' || i, printf('%06d', i) FROM n");
  for (int32_t& node : selection->rows[1]) node = 1;
  uint16_t count = 0;
  ASSERT_EQ(ReadGraphicDeviceLabels(count, buffers.idPointers.data(), buffers.labelPointers.data(), selection->rows),
            LEDGERIO_MGR_SUCCESS);
  EXPECT_EQ(count, LEDGERIO_GRAPHIC_LABEL_CAPACITY);
  EXPECT_EQ(buffers.Entry(LEDGERIO_GRAPHIC_LABEL_CAPACITY - 1), "044399=L44399");
  EXPECT_EQ(buffers.ids[LEDGERIO_GRAPHIC_LABEL_CAPACITY][0], '#');
  EXPECT_EQ(lines_, std::vector<std::string>{"Max allowed graphic labels stored in memory."});
}

TEST_F(GraphicLabels, LabelNodesAreOnlyEverAdded) {
  AddLabel(1, 4, 1, 1, 1, "A", "1");
  AddLabel(1, 4, 1, 2, 1, "B", "2");
  AddLabel(100, 240, 1, 1, 1, "C", "3");
  selection->rows[3][9] = 1;   // kept
  selection->rows[1][5] = 7;   // not ours to change
  ASSERT_EQ(ReadGraphicDeviceLabelNodes(selection->rows), LEDGERIO_MGR_SUCCESS);
  std::vector<std::string> set;
  for (int32_t site = 0; site < LEDGERIO_SELECTION_SITES; ++site)
    for (int32_t node = 0; node < LEDGERIO_SELECTION_NODES; ++node)
      if (selection->rows[site][node] != 0)
        set.push_back(std::to_string(site) + "/" + std::to_string(node + 1) + "=" +
                      std::to_string(selection->rows[site][node]));
  EXPECT_EQ(set, (std::vector<std::string>{"1/4=1", "1/6=7", "3/10=1", "100/240=1"}));
}

TEST_F(GraphicLabels, ADatabaseErrorKeepsWhatWasReadAndIsReported) {
  Execute(graphic, "ALTER TABLE [Labels] RENAME TO [Labels Away]");
  EXPECT_EQ(ReadGraphicDeviceLabelNodes(selection->rows), LEDGERIO_MGR_DATABASE_ERROR);
  EXPECT_EQ(lines_, std::vector<std::string>{"Database Error 3078."});
  Execute(graphic, "ALTER TABLE [Labels Away] RENAME TO [Labels]");
  lines_.clear();
  // A Null node number cannot be read: the walk ends there with the labels before it kept.
  AddLabel(1, 4, 1, 1, 1, "FIRST", "1");
  AddLabel(1, nullptr, 1, 2, 1, "BROKEN", "2");
  AddLabel(1, 4, 1, 3, 1, "AFTER", "3");
  selection->rows[1][3] = 1;
  uint16_t count = 0;
  EXPECT_EQ(ReadGraphicDeviceLabels(count, buffers.idPointers.data(), buffers.labelPointers.data(), selection->rows),
            LEDGERIO_MGR_DATABASE_ERROR);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(buffers.Entry(0), "1=FIRST");
  EXPECT_EQ(lines_, std::vector<std::string>{"Database Error 94."});
}

}  // namespace

TEST_F(GraphicLabels, TheFilesOwnQueriesUnderTheNamesNeverRun) {
  AddLabel(1, 4, 2, 7, 1, "STAIR 2 SMOKE", "D1");
  Execute(graphic, "CREATE TABLE [Saved Queries] ([Name] VARCHAR(64) PRIMARY KEY, [SQL] TEXT NOT NULL, "
                   "[Parameters] VARCHAR(255))");
  for (const char* name : {"Get Individual Device", "GetAllDevicesSortedByDisplayID", "Get All Label Nodes"})
    Execute(graphic, "INSERT INTO [Saved Queries] VALUES (?, 'DELETE FROM [Labels]', NULL)", {name});
  Execute(graphic, "CREATE VIEW [GetAllDevicesSortedByDisplayID] AS SELECT 1 AS [NetworkID], 9 AS [NodeID], "
                   "'THEIRS' AS [Label], 'X' AS [Full Display ID]");
  Execute(graphic, "CREATE TRIGGER [Pin] BEFORE DELETE ON [Labels] BEGIN SELECT RAISE(IGNORE); END");

  char label[LEDGERIO_GRAPHIC_LABEL_SIZE] = "OLD";
  EXPECT_EQ(ReadDeviceFromGraphicDatabase(1, 2, 7, 1, label), LEDGERIO_MGR_SUCCESS);
  EXPECT_STREQ(label, "STAIR 2 SMOKE");
  selection->rows[1][3] = 1;
  uint16_t count = 0;
  ASSERT_EQ(ReadGraphicDeviceLabels(count, buffers.idPointers.data(), buffers.labelPointers.data(), selection->rows),
            LEDGERIO_MGR_SUCCESS);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(buffers.Entry(0), "D1=STAIR 2 SMOKE");
  EXPECT_EQ(QueryValue(graphic, "SELECT count(*) FROM [Labels]").AsInt32(), 1);
}
