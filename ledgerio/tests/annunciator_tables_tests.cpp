#include <gtest/gtest.h>

#include <prolarch/ledgerio/annunciator_tables.h>

#include <cstring>
#include <set>
#include <tuple>

#include "ledgerio_fixture.h"

namespace {

QX7391_ANNUNCIATOR_DATA Panel(int32_t site, int32_t node, int32_t annunciator, const char* label) {
  QX7391_ANNUNCIATOR_DATA panel;
  panel.networkId = site;
  panel.node = node;
  panel.addr1 = annunciator;
  panel.readRequestNumber = 31;
  std::strcpy(panel.text, label);
  return panel;
}

QX7391_ANNUNCIATOR_DATA Point(int32_t site, int32_t node, int32_t annunciator, int32_t point) {
  QX7391_ANNUNCIATOR_DATA p;
  p.networkId = site;
  p.node = node;
  p.addr1 = annunciator;
  p.addr2 = point;
  p.readRequestNumber = 32;
  p.typeId = point % 2 ? 255 : 28;  // a point not installed is written like any other
  p.redLed = 0;
  p.yellowLed = 9;
  return p;
}

class AnnunciatorTables : public LedgerioTest {
protected:
  void SetUp() override {
    LedgerioTest::SetUp();
    path = FreshDatabase();
  }
  std::string path;
};

TEST_F(AnnunciatorTables, EveryColumnOfAPanelGoesAndComesBackAndAStoredOneIsReplaced) {
  const QX7391_ANNUNCIATOR_DATA first[] = {Panel(3, 7, 2, "FIRST FLOOR"), Panel(3, 7, 5, "")};
  ASSERT_EQ(WriteAnnunPanelToDatabase(first, 2, path.c_str()), LEDGERIO_MGR_SUCCESS);
  QX7391_ANNUNCIATOR_DATA again = Panel(3, 7, 2, "LOBBY");
  again.readRequestNumber = 40;
  ASSERT_EQ(WriteAnnunPanelToDatabase(&again, 1, path.c_str()), LEDGERIO_MGR_SUCCESS);
  EXPECT_EQ(RowCount(path, "QX7391 Annunciators"), 2);
  EXPECT_EQ(QueryValue(path, "SELECT [ReadRequestNumber] FROM [QX7391 Annunciators] WHERE [Annunciator ID] = 2").AsInt64(), 40);
  EXPECT_EQ(QueryValue(path, "SELECT [NetworkID] FROM [QX7391 Annunciators] WHERE [Annunciator ID] = 2").AsInt64(), 3);

  QX7391_ANNUNCIATOR_DATA read[LEDGERIO_ANNUNCIATORS];
  std::strcpy(read[1].text, "stale");
  uint16_t count = 0;
  ASSERT_EQ(ReadAnnunPanelsFromDatabase(7, read, count, path.c_str()), LEDGERIO_MGR_SUCCESS);
  ASSERT_EQ(count, 2);
  EXPECT_EQ(std::tie(read[0].node, read[0].addr1), std::tie(again.node, again.addr1));
  EXPECT_STREQ(read[0].text, "LOBBY");
  EXPECT_EQ(read[1].addr1, 5);
  EXPECT_STREQ(read[1].text, "");
}

TEST_F(AnnunciatorTables, EveryColumnOfAPointGoesAndComesBack) {
  std::vector<QX7391_ANNUNCIATOR_DATA> points;
  for (int32_t annunciator : {1, 2})
    for (int32_t point : {1, 2, 64}) points.push_back(Point(0, 7, annunciator, point));
  ASSERT_EQ(WriteAnnunPointToDatabase(points.data(), static_cast<uint16_t>(points.size()), path.c_str()),
            LEDGERIO_MGR_SUCCESS);
  EXPECT_EQ(QueryValue(path, "SELECT [ReadRequestNumber] FROM [QX7391 Annunciator Points]").AsInt64(), 32);

  QX7391_ANNUNCIATOR_DATA read[LEDGERIO_POINTS_PER_ANNUNCIATOR * LEDGERIO_ANNUNCIATORS];
  uint16_t count = 0;
  ASSERT_EQ(ReadAnnunPointsFromDatabase(7, 2, read, count, path.c_str()), LEDGERIO_MGR_SUCCESS);
  ASSERT_EQ(count, 3);
  for (uint16_t i = 0; i < count; ++i) {
    const QX7391_ANNUNCIATOR_DATA expected = Point(0, 7, 2, read[i].addr2);
    EXPECT_EQ(std::tie(read[i].node, read[i].addr1, read[i].typeId, read[i].redLed, read[i].yellowLed),
              std::make_tuple(7, 2, expected.typeId, uint8_t{0}, uint8_t{1}));
  }
  ASSERT_EQ(ReadAnnunPointsFromDatabase(7, 0, read, count, path.c_str()), LEDGERIO_MGR_SUCCESS);
  std::set<std::pair<int32_t, int32_t>> all;
  for (uint16_t i = 0; i < count; ++i) all.emplace(read[i].addr1, read[i].addr2);
  EXPECT_EQ(all, (std::set<std::pair<int32_t, int32_t>>{{1, 1}, {1, 2}, {1, 64}, {2, 1}, {2, 2}, {2, 64}}));
}

TEST_F(AnnunciatorTables, SingleRecordsGoToTheKindTheyName) {
  ASSERT_EQ(BindDatabaseToLedgerioMgr(path.c_str(), DATABASE_TYPE_RUN_TIME), LEDGERIO_MGR_BOUND_EXISTING);
  EXPECT_EQ(WriteAnnunPanelToDatabase(Panel(1, 7, 1, "A"), true), LEDGERIO_MGR_SUCCESS);
  EXPECT_EQ(WriteAnnunPointToDatabase(Point(1, 7, 1, 1), true), LEDGERIO_MGR_SUCCESS);
  EXPECT_EQ(WriteAnnunPointToDatabase(Point(1, 7, 1, 1), false), LEDGERIO_MGR_NOT_BOUND);
  EXPECT_EQ(RowCount(path, "QX7391 Annunciators"), 1);
  EXPECT_EQ(RowCount(path, "QX7391 Annunciator Points"), 1);
}

TEST_F(AnnunciatorTables, AFailedRecordIsLeftOutWithOnlyTheDatabaseLine) {
  const QX7391_ANNUNCIATOR_DATA panels[] = {Panel(1, 7, 1, "A"), Panel(1, 7, 2, "A LABEL OF 21 LETTERS"),
                                            Panel(1, 7, 3, "C")};
  EXPECT_EQ(WriteAnnunPanelToDatabase(panels, 3, path.c_str()), LEDGERIO_MGR_DATABASE_ERROR);
  EXPECT_EQ(lines_, std::vector<std::string>{"Database Error 3163."});
  EXPECT_EQ(RowCount(path, "QX7391 Annunciators"), 2);
}

TEST_F(AnnunciatorTables, ReadersKeepSitesApart) {
  const QX7391_ANNUNCIATOR_DATA panels[] = {Panel(1, 7, 1, "A"), Panel(2, 7, 2, "B")};
  ASSERT_EQ(WriteAnnunPanelToDatabase(panels, 2, path.c_str()), LEDGERIO_MGR_SUCCESS);
  QX7391_ANNUNCIATOR_DATA read[LEDGERIO_ANNUNCIATORS];
  uint16_t count = 9;
  EXPECT_EQ(ReadAnnunPanelsFromDatabase(7, read, count, path.c_str()), LEDGERIO_MGR_DATABASE_ERROR);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(lines_, std::vector<std::string>{
                        "Rows of node N7 in [QX7391 Annunciators] belong to more than one site; none are read."});
}

}  // namespace
