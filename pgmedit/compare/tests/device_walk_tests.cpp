#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <prolarch/dao/recordset.h>
#include <prolarch/dao/refused_writes.h>

#include "compare/node_comparison.h"
#include "session_fixture.h"

namespace {

using prolarch::dao::Database;
using prolarch::dao::Value;

// A point row of the work file: node, loop, type, device number and the compared settings that
// a case sets (the others keep the template's defaults).
struct Point {
  int16_t node, loop, type, device;
  std::string settings = {};  // ", [Tracking] = -1", ...
};

// A work file as the comparison makes it, node A as node 1 of site 4 and node B as node 2 of
// site 7, and the walk over it with the real utility library.
class DeviceWalkTest : public SessionTest {
protected:
  void Make(const std::vector<Point>& points) {
    work_.reset();
    node_fixture::MakeEmptyDatabase(Path("compare.TMP"));
    work_.emplace(Database::Open(Path("compare.TMP")));
    for (const Point& p : points) {
      work_->Execute(
          "INSERT INTO [QX7391 Device Data] ([NetworkID], [Node ID], [Loop ID], [Type], [Device ID]) "
          "VALUES (?, ?, ?, ?, ?)",
          {p.node == 1 ? 4 : 7, p.node, p.loop, p.type, p.device});
      if (!p.settings.empty())
        work_->Execute("UPDATE [QX7391 Device Data] SET " + p.settings.substr(2) +
                           " WHERE [Node ID] = ? AND [Loop ID] = ? AND [Type] = ? AND [Device ID] = ?",
                       {p.node, p.loop, p.type, p.device});
    }
  }
  // Node B's rows cannot be saved with a mark.
  void RefuseMarksOfNodeB() {
    prolarch::dao::test::RefuseRows(Path("compare.TMP"), "QX7391 Device Data", "[Node ID] = 2 AND [CompareDiff] = 1");
  }
  void Walk() { pgmedit::NodeComparison(libraries_, script_).CompareDeviceForReports(*work_); }
  // The marked points as "node:loop/type/device", in the walk's order.
  std::vector<std::string> Marked() {
    std::vector<std::string> marked;
    prolarch::dao::Recordset rows = work_->OpenRecordset(
        "SELECT * FROM [QX7391 Device Data] WHERE [CompareDiff] <> 0 ORDER BY [Node ID], [Loop ID], [Type], "
        "[Device ID]");
    for (; !rows.Eof(); rows.MoveNext())
      marked.push_back(rows.Field("Node ID").AsText() + ":" + rows.Field("Loop ID").AsText() + "/" +
                       rows.Field("Type").AsTextOr("-") + "/" + rows.Field("Device ID").AsTextOr("-"));
    return marked;
  }

  pgmedit::LibraryLoader libraries_{script_, PROLARCH_LIBRARY_FOLDER};
  std::optional<Database> work_;
};

TEST_F(DeviceWalkTest, PointsWithoutAPartnerAreMarked) {
  const Point zoneA{1, 0, 3, 1}, zoneB{2, 0, 3, 1};
  const Point detA{1, 1, 1, 5}, detB{2, 1, 1, 5};
  struct Case {
    const char* name;
    std::vector<Point> points;
    std::vector<std::string> marked;
  };
  const std::vector<Case> cases{
      {"the same points", {zoneA, detA, zoneB, detB}, {}},
      {"a module only in A", {zoneA, detA, {1, 2, 2, 3}, zoneB, detB}, {"1:2/2/3"}},
      {"a point only in B between pairs", {zoneA, detA, zoneB, {2, 1, 1, 2}, detB}, {"2:1/1/2"}},
      {"a detector against a module", {{1, 1, 1, 7}, {2, 1, 2, 7}}, {"1:1/1/7", "2:1/2/7"}},
      {"node A empty", {zoneB, detB}, {"2:0/3/1", "2:1/1/5"}},
      {"node B empty", {zoneA, detA}, {"1:0/3/1", "1:1/1/5"}},
      {"both empty", {}, {}},
      {"list A ends first", {zoneA, zoneB, detB, {2, 3, 2, 1}}, {"2:1/1/5", "2:3/2/1"}},
      {"list B ends first", {zoneA, detA, {1, 1, 1, 6}, zoneB}, {"1:1/1/5", "1:1/1/6"}},
      {"zone against device number", {{1, 0, 3, 2}, {2, 0, 3, 10}}, {"1:0/3/2", "2:0/3/10"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Make(c.points);
    Walk();
    EXPECT_EQ(Marked(), c.marked);
  }
  EXPECT_TRUE(MessageTexts().empty());
}

TEST_F(DeviceWalkTest, StaleMarksFromTheSourcesAreCleared) {
  Make({{1, 1, 1, 5, ", [CompareDiff] = 1"}, {2, 1, 1, 5, ", [CompareDiff] = 1"}, {1, 1, 1, 6, ", [CompareDiff] = 1"}});
  Walk();
  EXPECT_EQ(Marked(), std::vector<std::string>{"1:1/1/6"});
}

TEST_F(DeviceWalkTest, APairIsMarkedOnBothRowsAtItsFirstDifferingSetting) {
  struct Case {
    const char* name;
    int16_t type;  // of both rows, on loop 1 (0 for a zone)
    std::string a, b;
    bool marked;
  };
  const std::vector<Case> cases{
      {"tracking of a detector", 1, ", [Tracking] = -1", "", true},
      {"sensitivity of a module", 2, ", [Sensitivity] = 3", "", true},
      {"verification", 1, ", [Verification or Silence] = -1", "", true},
      {"day/night", 1, ", [Day/Night Setting or Walktest] = -1", "", true},
      {"tracking of a zone", 3, ", [Tracking] = -1", "", false},
      {"sensitivity of a zone", 3, ", [Sensitivity] = 3", "", false},
      {"empty sensitivity on both", 1, ", [Sensitivity] = NULL", ", [Sensitivity] = NULL", false},
      {"empty sensitivity against 0", 1, ", [Sensitivity] = NULL", ", [Sensitivity] = 0", true},
      {"empty sensitivity against -100", 1, ", [Sensitivity] = NULL", ", [Sensitivity] = -100", false},
      {"empty CBE against an empty text", 1, ", [CBE] = NULL", ", [CBE] = ''", true},
      {"CBE of a zone", 3, ", [CBE] = '(Z1)'", ", [CBE] = '(Z2)'", true},
      {"CCBE", 1, ", [CCBE] = '(Z1)'", "", true},
      {"label with trailing blanks", 1, ", [Device Label] = 'LOBBY  '", ", [Device Label] = 'LOBBY'", false},
      {"label in another letter case", 1, ", [Device Label] = 'lobby'", ", [Device Label] = 'LOBBY'", true},
      {"label with a leading blank", 1, ", [Device Label] = ' LOBBY'", ", [Device Label] = 'LOBBY'", true},
      {"empty label against \" NULL \"", 1, ", [Device Label] = NULL", ", [Device Label] = ' NULL '", true},
      {"empty labels", 1, ", [Device Label] = NULL", ", [Device Label] = NULL", false},
      {"annunciator panel", 3, ", [Annunciator Panel Map] = 2", "", true},
      {"annunciator point", 1, ", [Annunciator Point Map] = 9", ", [Annunciator Point Map] = 8", true},
      {"only settings not compared", 1,
       ", [Type ID] = 5, [Primary Event] = 1, [Alarm Level] = 4, [Forward Activated] = -1", "", false},
      {"several settings", 2, ", [Tracking] = -1, [CBE] = '(Z9)', [Annunciator Panel Map] = 3", "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int16_t loop = c.type == 3 ? 0 : 1;
    // The pair stands between two pairs that are equal.
    Make({{1, 0, 3, 9}, {1, loop, c.type, 4, c.a}, {1, 5, 1, 1}, {2, 0, 3, 9}, {2, loop, c.type, 4, c.b}, {2, 5, 1, 1}});
    Walk();
    const std::string at = std::to_string(loop) + "/" + std::to_string(c.type) + "/4";
    const std::vector<std::string> pair{"1:" + at, "2:" + at};
    EXPECT_EQ(Marked(), c.marked ? pair : std::vector<std::string>());
  }
  EXPECT_TRUE(MessageTexts().empty());
}

TEST_F(DeviceWalkTest, APointWithoutATypeOrDeviceNumberIsShownAndMarkedAtOnce) {
  // A work file whose points may lack those keys.
  Make({});
  prolarch::dao::Recordset table =
      work_->OpenRecordset("SELECT [sql] FROM sqlite_master WHERE [name] = 'QX7391 Device Data'");
  std::string sql = table.Field(0).AsText();
  table.Close();
  for (const std::string column : {"Type", "Device ID"}) {
    const std::string required = "[" + column + "] SMALLINT NOT NULL";
    const std::string check = "CONSTRAINT \"jet3058 " + column + "\" CHECK (\"" + column + "\" IS NOT NULL)";
    ASSERT_NE(sql.find(required), std::string::npos);
    ASSERT_NE(sql.find(check), std::string::npos);
    sql.replace(sql.find(required), required.size(), "[" + column + "] SMALLINT");
    sql.erase(sql.find(check), check.size());
  }
  // A key column may never be Null: the table loses its key.
  const size_t key = sql.rfind(',', sql.find("PRIMARY KEY"));
  sql.erase(key, sql.find(')', key) + 1 - key);
  prolarch::dao::test::RunPlainSql(Path("compare.TMP"), "ALTER TABLE [QX7391 Device Data] RENAME TO [Strict Device Data]");
  work_->Execute(sql);
  work_->Execute(
      "INSERT INTO [QX7391 Device Data] ([NetworkID], [Node ID], [Loop ID], [Type], [Device ID]) VALUES "
      "(4, 1, 0, 3, 1), (4, 1, 1, NULL, 3), (4, 1, 1, 1, 1), (7, 2, 0, 3, 1), (7, 2, 1, 1, NULL), (7, 2, 1, 1, 1)");
  Walk();
  EXPECT_EQ(MessageTexts(), (std::vector<std::string>{"Type field is null for Node1!",
                                                      "Device ID has a null value for Node2!"}));
  EXPECT_EQ(Marked(), (std::vector<std::string>{"1:1/-/3", "2:1/1/-"}));
}

TEST_F(DeviceWalkTest, AFieldComparisonThatFailsEndsTheWalkAfterItsMessage) {
  // A pair that differs, and a point only in A after it.
  Make({{1, 1, 1, 1, ", [Tracking] = -1"}, {1, 1, 1, 2}, {2, 1, 1, 1}});
  RefuseMarksOfNodeB();
  Walk();
  // Shown once: the walk does not meet the pair again.
  ASSERT_EQ(MessageTexts().size(), 1u);
  EXPECT_EQ(MessageTexts()[0].rfind("The following error occurred in FurtherCompare: ", 0), 0u) << MessageTexts()[0];
  EXPECT_EQ(Marked(), std::vector<std::string>{"1:1/1/1"});  // saved before the failure
}

TEST_F(DeviceWalkTest, AWalkThatFailsKeepsTheMarksSavedBeforeAndSaysWhy) {
  Make({{1, 0, 3, 1}, {1, 1, 1, 1}, {2, 0, 3, 2}, {2, 1, 1, 1}});
  RefuseMarksOfNodeB();
  Walk();
  ASSERT_EQ(MessageTexts().size(), 1u);
  EXPECT_EQ(MessageTexts()[0].rfind("The following error occurred in CompareDeviceForReports: ", 0), 0u)
      << MessageTexts()[0];
  EXPECT_EQ(Marked(), std::vector<std::string>{"1:0/3/1"});

  // Without the utility library nothing is compared.
  Make({{1, 0, 3, 1}, {2, 0, 3, 1}});
  pgmedit::LibraryLoader missing(script_, "/nonexistent");
  pgmedit::NodeComparison(missing, script_).CompareDeviceForReports(*work_);
  EXPECT_EQ(MessageTexts().back().rfind("The following error occurred in CompareDeviceForReports: ", 0), 0u)
      << MessageTexts().back();
}

}  // namespace
