// The association pass: one Associations row for every reference of every equation of the node,
// in the order of each point's reference list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <prolarch/dao/error.h>

#include "check_fixture.h"
#include "checks/association_pass.h"

namespace {

using check_fixture::Rows;
using pgmedit::checks::PassResult;
using pgmedit::checks::PassRecordsets;

constexpr const char* kAssociations =
    "SELECT [NetworkID], [Node ID], [Loop ID], [Device ID], [Type ID], [aNetworkID], [aNode ID], [aLoop ID], "
    "[aDevice ID], [aType ID], [Relationship] FROM Associations ORDER BY rowid";

class AssociationPass : public ::testing::Test {
protected:
  // Points as "(loop, device, type, cbe)" value lists of site 1, node 5 unless they say otherwise.
  void AddPoints(const std::string& values) {
    fixture_.Write("INSERT INTO [QX7391 Device Data] ([NetworkID], [Node ID], [Loop ID], [Device ID], [Type], [CBE]) "
                   "VALUES " + values + ";");
  }
  PassResult Pass(const pgmedit::checks::CbeParser& parse) {
    PassRecordsets open;
    const auto result = pgmedit::checks::RunAssociationPass(
        fixture_.Db(), 1, 5, parse, open, [&](int32_t percent) { progress_.push_back(percent); },
        [&](const std::string& point) { broken_.push_back(point); });
    return result;
  }
  Rows Associations() { return fixture_.Read(kAssociations); }

  check_fixture::CheckDatabase fixture_;
  std::vector<int32_t> progress_;
  std::vector<std::string> broken_;
};

Rows Row(std::vector<std::string> values) {
  values.push_back("");  // the pass leaves [Relationship] empty
  return {values};
}

TEST_F(AssociationPass, EachReferenceOfAnEquationIsOneRowInItsListOrder) {
  struct Case {
    const char* name;
    std::string points;
    Rows expected;
  };
  Rows twenty;
  std::string twentyZones = "OR(";
  for (int zone = 1; zone <= 20; ++zone) {
    twentyZones += "Z" + std::to_string(zone) + " ";
    twenty.push_back({"1", "5", "0", "30", "3", "1", "5", "0", std::to_string(zone), "3", ""});
  }
  twentyZones += ")";
  auto rows = [](std::initializer_list<Rows> parts) {
    Rows all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
  };
  const std::vector<Case> cases = {
      {"zones come before loop references", "(1, 5, 0, 12, 3, 'OR(L2D14 Z3 Z7)')",
       rows({Row({"1", "5", "0", "12", "3", "1", "5", "0", "3", "3"}), Row({"1", "5", "0", "12", "3", "1", "5", "0", "7", "3"}),
             Row({"1", "5", "0", "12", "3", "1", "5", "2", "14", "1"})})},
      {"a module naming a module", "(1, 5, 3, 4, 2, '(L1M5)')", Row({"1", "5", "3", "4", "2", "1", "5", "1", "5", "2"})},
      {"empty forms", "(1, 5, 1, 1, 1, '()'), (1, 5, 1, 1, 2, 'OR()')", {}},
      {"an empty text", "(1, 5, 1, 1, 1, '')", {}},
      {"no equation at all", "(1, 5, 1, 1, 1, NULL)", {}},
      {"a reference named twice", "(1, 5, 1, 2, 1, '(Z3 Z3)')",
       rows({Row({"1", "5", "1", "2", "1", "1", "5", "0", "3", "3"}), Row({"1", "5", "1", "2", "1", "1", "5", "0", "3", "3"})})},
      {"a loop without D or M, and D without a number", "(1, 5, 1, 2, 1, '(L4 L2D)')",
       rows({Row({"1", "5", "1", "2", "1", "1", "5", "0", "0", "0"}), Row({"1", "5", "1", "2", "1", "1", "5", "2", "-1", "1"})})},
      {"a stored text with more references than a checked equation holds", "(1, 5, 0, 30, 3, '" + twentyZones + "')",
       twenty},
      {"each point's rows stand together; other nodes are not read",
       "(1, 5, 0, 1, 3, '(Z2)'), (1, 6, 0, 1, 3, '(Z8)'), (2, 5, 0, 1, 3, '(Z9)'), (1, 5, 2, 9, 1, '(Z4 Z5)')",
       rows({Row({"1", "5", "0", "1", "3", "1", "5", "0", "2", "3"}), Row({"1", "5", "2", "9", "1", "1", "5", "0", "4", "3"}),
             Row({"1", "5", "2", "9", "1", "1", "5", "0", "5", "3"})})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fixture_.Write("DELETE FROM Associations; DELETE FROM [QX7391 Device Data];");
    AddPoints(c.points);
    EXPECT_EQ(Pass(check_fixture::PanelModelParser()), PassResult::Complete);
    EXPECT_EQ(Associations(), c.expected);
  }
}

TEST_F(AssociationPass, ReportsItsTwoOpensToTheProgressBar) {
  Pass(check_fixture::PanelModelParser());
  EXPECT_EQ(progress_, (std::vector<int32_t>{4, 5}));
}

// A point the parser cannot read ends the pass: no row comes from a list its point did not fill.
TEST_F(AssociationPass, EndsFailedWhenThePanelModelCannotBeCalled) {
  AddPoints("(1, 5, 0, 1, 3, '(Z2)'), (1, 5, 0, 2, 3, '(Z3)'), (1, 5, 0, 3, 3, '(Z4)')");
  const auto parse = check_fixture::PanelModelParser();
  int calls = 0;
  const pgmedit::checks::CbeParser failsOnSecond = [&](const char* text, int16_t* list, int32_t capacity) {
    return ++calls == 2 ? std::nullopt : parse(text, list, capacity);
  };
  EXPECT_EQ(Pass(failsOnSecond), PassResult::Failed);
  EXPECT_EQ(Associations(), Row({"1", "5", "0", "1", "3", "1", "5", "0", "2", "3"}));
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(progress_, (std::vector<int32_t>{4, 5}));
}

// The pass writes its rows past the table's CHECK rules, which they meet: the rules are in force
// again after it, whether it ends complete or on a row that cannot be written.
TEST_F(AssociationPass, EndsFailedOnARowThatCannotBeWrittenAndLeavesTheTableRulesInForce) {
  AddPoints("(1, 5, 0, 1, 3, '(Z2)'), (1, 5, 0, 2, 3, '(Z3)'), (1, 5, 0, 3, 3, '(Z4)')");
  const auto outOfRange = [&] {
    fixture_.Write("INSERT INTO Associations ([Node ID]) VALUES (70000);");
  };
  EXPECT_EQ(Pass(check_fixture::PanelModelParser()), PassResult::Complete);
  EXPECT_THROW(outOfRange(), prolarch::dao::DaoError);

  // The row naming Z3 is refused: the one such row the table may hold is there already.
  fixture_.Write("DELETE FROM Associations; CREATE UNIQUE INDEX [refuse Z3] ON Associations ([aDevice ID]) "
                 "WHERE [aDevice ID] = 3; INSERT INTO Associations ([NetworkID], [Node ID], [aDevice ID]) VALUES (1, 6, 3);");
  EXPECT_EQ(Pass(check_fixture::PanelModelParser()), PassResult::Failed);
  EXPECT_EQ(Associations(), (Rows{{"1", "6", "", "", "", "", "", "", "3", "", ""},
                                  {"1", "5", "0", "1", "3", "1", "5", "0", "2", "3", ""}}));
  EXPECT_THROW(outOfRange(), prolarch::dao::DaoError);
}

// Points that another program wrote past the rules of their columns add no row, each named; the
// other points of the node are still turned into rows.
TEST_F(AssociationPass, APointWhoseValuesBreakTheColumnRulesAddsNoRowAndIsNamed) {
  fixture_.Write("PRAGMA ignore_check_constraints = ON;");
  AddPoints("(1, 5, 1, 70001, 1, '(Z1)'), (1, 5, 1, 2, 1, '(Z2)'), (1, 5, 'L1', 3, 1, '(Z3)'), "
            "(1, 5, 2, 4, 2.5, '(Z4)'), (1, 5, 2, 70002, 1, '()')");
  fixture_.Write("PRAGMA ignore_check_constraints = OFF;");
  EXPECT_EQ(Pass(check_fixture::PanelModelParser()), PassResult::Complete);
  EXPECT_EQ(Associations(), Row({"1", "5", "1", "2", "1", "1", "5", "0", "2", "3"}));
  EXPECT_EQ(broken_, (std::vector<std::string>{
                         "[QX7391 Device Data] [NetworkID] 1, [Node ID] 5, [Loop ID] 1, [Device ID] 70001, [Type] 1 "
                         "breaks the column rules",
                         "[QX7391 Device Data] [NetworkID] 1, [Node ID] 5, [Loop ID] 2, [Device ID] 4, [Type] 2.5 "
                         "breaks the column rules",
                         "[QX7391 Device Data] [NetworkID] 1, [Node ID] 5, [Loop ID] L1, [Device ID] 3, [Type] 1 "
                         "breaks the column rules"}))
      << "in key order; a point without references names no row";
}

}  // namespace
