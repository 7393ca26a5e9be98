// The check's rules (CHECK_RULES.md) on small fixture nodes, one fault each: the exact point and
// annunciator errors and the [Relationship] of every association row.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "check_fixture.h"
#include "checks/program_check.h"
#include "earlier_build_queries.h"

namespace {

using Texts = std::vector<std::string>;

// Site 1, node 5, ten loops: forward zone 1, reverse zone 201 activated by the detector, a smoke
// detector that activates zone 1 and shows on annunciator point A01P01 (an "Ann Detector" point),
// and a bell that zone 1 activates.
constexpr const char* kCleanNode = R"(
  INSERT INTO [QX7391 System Data] ([NetworkID], [Node ID], [QX7391 Database]) VALUES (1, 5, -1);
  INSERT INTO [QX7391 Loop Data] ([NetworkID], [Node ID], [Loop ID]) VALUES (1, 5, 1), (1, 5, 2);
  INSERT INTO [QX7391 Device Data] ([NetworkID], [Node ID], [Loop ID], [Device ID], [Type], [Type ID], [CBE],
                                    [Annunciator Panel Map], [Annunciator Point Map])
  VALUES (1, 5, 0, 1, 3, 22, '()', 0, 0), (1, 5, 0, 201, 3, 23, 'OR(L1D1)', 0, 0),
         (1, 5, 1, 1, 1, 5, '(Z1)', 1, 1), (1, 5, 1, 1, 2, 14, 'OR(Z1)', 0, 0);
  INSERT INTO [QX7391 Annunciators] ([NetworkID], [Node ID], [Annunciator ID]) VALUES (1, 5, 1);
  INSERT INTO [QX7391 Annunciator Points] ([NetworkID], [Node ID], [Annunciator ID], [Point ID], [Type ID])
  VALUES (1, 5, 1, 1, 33);
  -- Another node's faults never show in node 5's results.
  INSERT INTO [QX7391 Device Data] ([NetworkID], [Node ID], [Loop ID], [Device ID], [Type], [Type ID], [CBE])
  VALUES (1, 6, 1, 1, 1, 130, '(Z99)');
)";

std::string PointText(const std::string& loop, const std::string& device, const std::string& type) {
  return "CASE " + type + " WHEN 3 THEN printf('Z%03d', " + device + ") WHEN 1 THEN printf('L%02dD%02d', " + loop +
         ", " + device + ") ELSE printf('L%02dM%02d', " + loop + ", " + device + ") END";
}

const Texts kCleanAssociations = {"Z201 L01D01 2", "L01D01 Z001 1", "L01M01 Z001 2"};

Texts Replaced(Texts rows, const std::string& from, const std::vector<std::string>& to) {
  for (size_t i = 0; i < rows.size(); ++i)
    if (rows[i] == from) {
      rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(i));
      rows.insert(rows.begin() + static_cast<std::ptrdiff_t>(i), to.begin(), to.end());
      return rows;
    }
  ADD_FAILURE() << "no row " << from;
  return rows;
}

struct Case {
  const char* name;
  std::string fault;  // SQL applied to the clean node
  Texts pointErrors;  // DaErrors_Query: "Devtxt: Error Message"
  Texts annunciatorErrors;  // "AnnPnn Error Number Error Message"
  Texts associations;  // in stored order: "own referenced Relationship"
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

const std::vector<Case>& Cases() {
  static const std::vector<Case> cases = {
      {"clean node", "", {}, {}, kCleanAssociations},
      {"node without system data (ten loops, no day/night zones)", "DELETE FROM [QX7391 System Data];", {}, {},
       kCleanAssociations},
      {"zone the node does not have", "UPDATE [QX7391 Device Data] SET [CBE] = '(Z1 Z9)' WHERE [Node ID] = 5 AND [Type] = 1;",
       {"L01D01: CBE Equation names Z009, which is not programmed."}, {},
       Replaced(kCleanAssociations, "L01D01 Z001 1", {"L01D01 Z001 1", "L01D01 Z009 1"})},
      {"detector the node does not have",
       "UPDATE [QX7391 Device Data] SET [CBE] = 'OR(Z1 L2D7)' WHERE [Node ID] = 5 AND [Type] = 2;",
       {"L01M01: CBE Equation names L02D07, which is not programmed."}, {},
       Replaced(kCleanAssociations, "L01M01 Z001 2", {"L01M01 Z001 2", "L01M01 L02D07 2"})},
      {"loop naming neither a detector nor a module",
       "UPDATE [QX7391 Device Data] SET [CBE] = '(Z1 L2)' WHERE [Node ID] = 5 AND [Type] = 1;",
       {"L01D01: CBE Equation names a loop without a detector or module."}, {},
       Replaced(kCleanAssociations, "L01D01 Z001 1", {"L01D01 Z001 1", "L01D01 L00M00 1"})},
      {"module reference without its number",
       "UPDATE [QX7391 Device Data] SET [CBE] = '(Z1 L2M)' WHERE [Node ID] = 5 AND [Type] = 1;",
       {"L01D01: CBE Equation names L02M without an address."}, {},
       Replaced(kCleanAssociations, "L01D01 Z001 1", {"L01D01 Z001 1", "L01D01 L02M-1 1"})},
      {"four-loop node naming loop 5",
       "UPDATE [QX7391 System Data] SET [QX7391 Database] = 0;"
       "UPDATE [QX7391 Device Data] SET [CBE] = '(Z1 L5M3)' WHERE [Node ID] = 5 AND [Type] = 1;",
       {"L01D01: CBE Equation names L05M03, on a loop this panel does not have."}, {},
       Replaced(kCleanAssociations, "L01D01 Z001 1", {"L01D01 Z001 1", "L01D01 L05M03 1"})},
      {"ten-loop node naming loop 11",
       "UPDATE [QX7391 Device Data] SET [CBE] = '(Z1 L11D3)' WHERE [Node ID] = 5 AND [Type] = 1;",
       {"L01D01: CBE Equation names L11D03, on a loop this panel does not have."}, {},
       Replaced(kCleanAssociations, "L01D01 Z001 1", {"L01D01 Z001 1", "L01D01 L11D03 1"})},
      {"point naming itself", "UPDATE [QX7391 Device Data] SET [CBE] = 'OR(L1D1 Z201)' WHERE [Device ID] = 201;",
       {"Z201: CBE Equation names its own point."}, {},
       Replaced(kCleanAssociations, "Z201 L01D01 2", {"Z201 Z201 2", "Z201 L01D01 2"})},
      {"device type missing from the catalogue",
       "UPDATE [QX7391 Device Data] SET [Type ID] = 130 WHERE [Node ID] = 5 AND [Type] = 2;",
       {"L01M01: Device type 130 is not in the catalogue."}, {},
       Replaced(kCleanAssociations, "L01M01 Z001 2", {"L01M01 Z001 1"})},
      {"device type that does not suit the point's kind",
       "UPDATE [QX7391 Device Data] SET [Type ID] = 5 WHERE [Node ID] = 5 AND [Type] = 2;",
       {"L01M01: Device type Photo is not a module type."}, {},
       Replaced(kCleanAssociations, "L01M01 Z001 2", {"L01M01 Z001 1"})},
      {"point on a loop outside a four-loop node",
       "UPDATE [QX7391 System Data] SET [QX7391 Database] = 0;"
       "INSERT INTO [QX7391 Device Data] ([NetworkID], [Node ID], [Loop ID], [Device ID], [Type], [Type ID], [CBE]) "
       "VALUES (1, 5, 5, 1, 2, 14, 'OR()');",
       {"L05M01: The point is on a loop this panel does not have."}, {}, kCleanAssociations},
      {"annunciator not installed", "DELETE FROM [QX7391 Annunciators];",
       {"L01D01: Annunciator A01 is not installed."}, {"A01P01 1 Annunciator is not installed."}, kCleanAssociations},
      {"annunciator point not installed", "DELETE FROM [QX7391 Annunciator Points];",
       {"L01D01: Annunciator point A01P01 is not installed."}, {"A01P01 2 Annunciator point is not installed."},
       kCleanAssociations},
      {"annunciator point that does not suit the device type", "UPDATE [QX7391 Annunciator Points] SET [Type ID] = 36;",
       {"L01D01: Annunciator point A01P01 does not suit this device type."},
       {"A01P01 4 Annunciator point does not suit the device type of a point mapped to it."}, kCleanAssociations},
      {"annunciator point reserved by DIALCOM", "UPDATE [QX7391 System Data] SET [DIALCOM Address] = 1;",
       {"L01D01: Annunciator point A01P01 is reserved for DIALCOM."}, {"A01P01 3 Annunciator point is reserved for DIALCOM."},
       kCleanAssociations},
      {"annunciator point shared by two points",
       "INSERT INTO [QX7391 Device Data] ([NetworkID], [Node ID], [Loop ID], [Device ID], [Type], [Type ID], [CBE], "
       "[Annunciator Panel Map], [Annunciator Point Map]) VALUES (1, 5, 1, 2, 1, 5, '()', 1, 1);",
       {"L01D01: Annunciator point A01P01 is shared with another point.",
        "L01D02: Annunciator point A01P01 is shared with another point."},
       {"A01P01 5 Annunciator point is shared by more than one point."}, kCleanAssociations},
      {"High Detector Zone that is not a zone of the node", "UPDATE [QX7391 System Data] SET [High Detector Zone] = 7;",
       {"Z007: High Detector Zone is not a zone of this node."}, {}, kCleanAssociations},
      {"Low Detector Zone that is not a zone of the node", "UPDATE [QX7391 System Data] SET [Low Detector Zone] = 8;",
       {"Z008: Low Detector Zone is not a zone of this node."}, {}, kCleanAssociations},
      // A detector names a day/night zone for its sensitivity: that reference is no association.
      {"detector naming the High Detector Zone", "UPDATE [QX7391 System Data] SET [High Detector Zone] = 1;", {}, {},
       {"Z201 L01D01 2", "L01M01 Z001 2"}},
      {"High and Low Detector Zones the same zone",
       "UPDATE [QX7391 System Data] SET [High Detector Zone] = 1, [Low Detector Zone] = 1;",
       {"Z001: High and Low Detector Zones are the same zone."}, {}, {"Z201 L01D01 2", "L01M01 Z001 2"}},
  };
  return cases;
}

class CheckRules : public ::testing::TestWithParam<Case> {
protected:
  check_fixture::CheckDatabase fixture_;
};

TEST_P(CheckRules, FindExactlyTheNodesFaults) {
  const auto& c = GetParam();
  fixture_.Write(kCleanNode);
  fixture_.Write(c.fault);
  check_fixture::RecordingDisplay display;
  const auto outcome = pgmedit::checks::RunChecks(fixture_.Db(), 1, 5, check_fixture::PanelModelParser(), display);
  ASSERT_TRUE(outcome.Complete()) << display.result;

  Texts pointErrors;
  for (const auto& row : fixture_.Read("SELECT [Devtxt] || ': ' || [Error Message] FROM DaErrors_Query "
                                       "WHERE [NetworkID] = 1 AND [Node ID] = 5"))
    pointErrors.push_back(row[0]);
  EXPECT_EQ(pointErrors, c.pointErrors);

  Texts annunciatorErrors;
  for (const auto& row : fixture_.Read(
           "SELECT printf('A%02dP%02d', [Annun ID], [Annun Point ID]) || ' ' || [Error Number] || ' ' || [Error Message] "
           "FROM AnnunciatorErrors_Query WHERE [NetworkID] = 1 AND [Node ID] = 5"))
    annunciatorErrors.push_back(row[0]);
  EXPECT_EQ(annunciatorErrors, c.annunciatorErrors);

  Texts associations;
  for (const auto& row : fixture_.Read("SELECT " + PointText("[Loop ID]", "[Device ID]", "[Type ID]") + " || ' ' || " +
                                       PointText("[aLoop ID]", "[aDevice ID]", "[aType ID]") +
                                       " || ' ' || coalesce([Relationship], 'empty') FROM Associations ORDER BY rowid"))
    associations.push_back(row[0]);
  EXPECT_EQ(associations, c.associations);

  EXPECT_EQ(outcome.errorCount, static_cast<int32_t>(pointErrors.size() + annunciatorErrors.size()));
}

// The point lists mark a point by its [Error Count]; [Device Errors] keeps the same numbers.
TEST_P(CheckRules, ErrorCountIsAboveZeroExactlyForThePointsWithErrors) {
  fixture_.Write(kCleanNode);
  fixture_.Write(GetParam().fault);
  check_fixture::RecordingDisplay display;
  pgmedit::checks::RunChecks(fixture_.Db(), 1, 5, check_fixture::PanelModelParser(), display);
  const auto rows = fixture_.Read(R"(
    SELECT q.[Loop ID], q.[Device ID], q.[Type], q.[Error Count],
           (SELECT count(*) FROM DaErrors e WHERE e.[NetworkID] = q.[NetworkID] AND e.[Node ID] = q.[Node ID]
              AND e.[Loop ID] = q.[Loop ID] AND e.[Device ID] = q.[Device ID] AND e.[Type ID] = q.[Type]),
           (SELECT [Error Count] FROM [Device Errors] x WHERE x.[NetworkID] = q.[NetworkID] AND x.[Node ID] = q.[Node ID]
              AND x.[Loop ID] = q.[Loop ID] AND x.[Device ID] = q.[Device ID] AND x.[Type ID] = q.[Type])
    FROM Device_Query q WHERE q.[NetworkID] = 1 AND q.[Node ID] = 5)");
  ASSERT_FALSE(rows.empty());
  for (const auto& row : rows) {
    SCOPED_TRACE(row[0] + "/" + row[1] + "/" + row[2]);
    const int count = std::stoi(row[3]);
    const int errors = std::stoi(row[4]);
    EXPECT_EQ(count > 0, errors > 0);
    EXPECT_EQ(row[5], errors > 0 ? row[4] : "");
  }
}

// The four check tables of a check of `node`: every row and column, in stored order.
check_fixture::Rows CheckTables(check_fixture::CheckDatabase& fixture, int16_t node) {
  check_fixture::RecordingDisplay display;
  const auto outcome = pgmedit::checks::RunChecks(fixture.Db(), 1, node, check_fixture::PanelModelParser(), display);
  EXPECT_TRUE(outcome.Complete()) << display.result;
  check_fixture::Rows tables;
  for (const char* table : {"Associations", "DaErrors", "Device Errors", "AnnunciatorErrors"}) {
    tables.push_back({table});
    for (auto& row : fixture.Read(std::string("SELECT rowid, * FROM [") + table + "] ORDER BY rowid"))
      tables.push_back(std::move(row));
  }
  tables.push_back({"count", std::to_string(outcome.errorCount)});
  return tables;
}

// The rows and their order in the four tables are what the windows and reports read: today's
// queries give those of the earlier build's, row for row.
void ExpectSameTablesAsTheEarlierBuild(const std::string& nodes, std::initializer_list<int16_t> checked) {
  check_fixture::CheckDatabase today;
  check_fixture::CheckDatabase earlier;
  for (auto* fixture : {&today, &earlier}) fixture->Write(nodes);
  earlier.ChangeTemplate(prolarch::schema::test::WriteEarlierBuildQueries);
  for (int16_t node : checked) {
    SCOPED_TRACE("node " + std::to_string(node));
    const auto expected = CheckTables(earlier, node);
    EXPECT_GT(expected.size(), 5u);
    EXPECT_EQ(CheckTables(today, node), expected);
  }
}

TEST_P(CheckRules, FillTheTablesAsTheEarlierBuildsQueriesDid) {
  ExpectSameTablesAsTheEarlierBuild(std::string(kCleanNode) + GetParam().fault, {5});
}

INSTANTIATE_TEST_SUITE_P(Fixtures, CheckRules, ::testing::ValuesIn(Cases()), [](const auto& info) {
  std::string name;
  for (char c : std::string(info.param.name)) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return name;
});

// Two nodes of one site whose annunciators differ: node 6 has another annunciator installed, a
// DIALCOM address, a shared point and points mapped to what it does not have, an installed point
// numbered 0 on annunciator 0 that an unmapped point counts as mapped to, and a mapping without a
// panel; each node's check sees its own annunciators only.
TEST(CheckTablesOfTwoNodes, AreTheEarlierBuildsNodeByNode) {
  ExpectSameTablesAsTheEarlierBuild(std::string(kCleanNode) + R"(
    INSERT INTO [QX7391 System Data] ([NetworkID], [Node ID], [QX7391 Database], [DIALCOM Address]) VALUES (1, 6, -1, 2);
    INSERT INTO [QX7391 Loop Data] ([NetworkID], [Node ID], [Loop ID]) VALUES (1, 6, 1);
    INSERT INTO [QX7391 Annunciators] ([NetworkID], [Node ID], [Annunciator ID]) VALUES (1, 6, 2), (1, 6, 3);
    INSERT INTO [QX7391 Annunciator Points] ([NetworkID], [Node ID], [Annunciator ID], [Point ID], [Type ID])
    VALUES (1, 6, 2, 1, 33), (1, 6, 2, 9, 36), (1, 6, 3, 4, 33), (1, 6, 3, 5, 32);
    INSERT INTO [QX7391 Device Data] ([NetworkID], [Node ID], [Loop ID], [Device ID], [Type], [Type ID], [CBE],
                                      [Annunciator Panel Map], [Annunciator Point Map])
    VALUES (1, 6, 1, 2, 1, 5, '(Z1)', 2, 1), (1, 6, 1, 3, 1, 5, '()', 3, 4), (1, 6, 1, 4, 1, 5, '()', 3, 4),
           (1, 6, 1, 5, 1, 5, '()', 1, 1), (1, 6, 1, 6, 2, 14, 'OR()', 3, 7), (1, 6, 1, 7, 2, 14, 'OR()', 2, 9),
           (1, 6, 0, 1, 3, 22, '()', 0, 3), (1, 6, 1, 8, 2, 14, 'OR()', 0, 0), (1, 6, 1, 9, 1, 5, '()', NULL, 2);
    INSERT INTO [QX7391 Annunciator Points] ([NetworkID], [Node ID], [Annunciator ID], [Point ID], [Type ID])
    VALUES (1, 6, 0, 0, 33);
    -- Node 5 maps a second point to what node 6 holds, and not to what it holds itself.
    INSERT INTO [QX7391 Device Data] ([NetworkID], [Node ID], [Loop ID], [Device ID], [Type], [Type ID], [CBE],
                                      [Annunciator Panel Map], [Annunciator Point Map])
    VALUES (1, 5, 2, 1, 1, 5, '()', 2, 1), (1, 5, 2, 2, 2, 14, 'OR()', 3, 5);
  )", {5, 6});
}

// The association tree's four seekers on a detector that names zone 1 and a bell that zone 1
// activates: what each point activates and what activates it.
TEST(CheckRelationships, GiveTheTreesForwardAndReverseSets) {
  check_fixture::CheckDatabase fixture;
  fixture.Write(kCleanNode);
  check_fixture::RecordingDisplay display;
  pgmedit::checks::RunChecks(fixture.Db(), 1, 5, check_fixture::PanelModelParser(), display);
  const std::string own = PointText("[Loop ID]", "[Device ID]", "[Type ID]");
  const std::string referenced = PointText("[aLoop ID]", "[aDevice ID]", "[aType ID]");
  auto set = [&](const std::string& point, bool forward) {
    // Forward: own rows of a relationship other than 2, and rows of relationship 2 naming the point.
    // Reverse: own rows of relationship 2, and rows of another relationship naming the point.
    const std::string sql = "SELECT " + referenced + " FROM Associations WHERE " + own + " = '" + point +
                            "' AND [Relationship] " + (forward ? "<> 2" : "= 2") + " UNION ALL SELECT " + own +
                            " FROM Associations WHERE " + referenced + " = '" + point + "' AND [Relationship] " +
                            (forward ? "= 2" : "<> 2");
    Texts points;
    for (const auto& row : fixture.Read(sql)) points.push_back(row[0]);
    return points;
  };
  EXPECT_EQ(set("L01D01", true), (Texts{"Z001", "Z201"}));
  EXPECT_EQ(set("Z001", true), (Texts{"L01M01"}));
  EXPECT_EQ(set("L01M01", true), Texts{});
  EXPECT_EQ(set("L01M01", false), (Texts{"Z001"}));
  EXPECT_EQ(set("Z001", false), (Texts{"L01D01"}));
  EXPECT_EQ(set("Z201", false), (Texts{"L01D01"}));
  EXPECT_EQ(set("L01D01", false), Texts{});
}

}  // namespace
