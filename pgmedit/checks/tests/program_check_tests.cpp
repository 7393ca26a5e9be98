// The run of the program check: its display, the chain's order and parameters, the count and the
// result caption, and the incomplete result when a step fails.
#include <gtest/gtest.h>

#include <prolarch/dao/database.h>

#include <string>
#include <vector>

#include "check_fixture.h"
#include "checks/program_check.h"

namespace {

using Texts = std::vector<std::string>;
using check_fixture::CheckDatabase;
using check_fixture::RecordingDisplay;

constexpr const char* kNode = R"(
  INSERT INTO [QX7391 System Data] ([NetworkID], [Node ID], [High Detector Zone], [Low Detector Zone])
  VALUES (70000, 5, 7, 9);
  INSERT INTO [QX7391 Device Data] ([NetworkID], [Node ID], [Loop ID], [Device ID], [Type], [Type ID], [CBE])
  VALUES (70000, 5, 0, 7, 3, 22, '()'), (70000, 5, 0, 9, 3, 22, '()');
)";

class ProgramCheck : public ::testing::Test {
protected:
  pgmedit::checks::CheckOutcome Run(const pgmedit::checks::CbeParser& parse = check_fixture::PanelModelParser()) {
    return pgmedit::checks::RunChecks(fixture_.Db(), 70000, 5, parse, display_);
  }
  // The template's query of that name made another: the check runs the template's queries.
  static void ReplaceQuery(prolarch::dao::Database& templateCopy, const std::string& name, const std::string& parameters,
                           const std::string& sql) {
    templateCopy.Execute("UPDATE [Saved Queries] SET [Parameters] = ?, [SQL] = ? WHERE [Name] = ?",
                         {parameters.empty() ? prolarch::dao::Value() : prolarch::dao::Value(parameters), sql, name});
  }
  void ReplaceQuery(const std::string& name, const std::string& parameters, const std::string& sql) {
    fixture_.ChangeTemplate([&](prolarch::dao::Database& copy) { ReplaceQuery(copy, name, parameters, sql); });
  }
  // Every chain query replaced by one that records its name and the values it was given.
  void RecordChain() {
    fixture_.Write("CREATE TABLE Probe (Step TEXT)");
    const std::vector<std::pair<std::string, Texts>> chain = {
        {"AssociationsRemoveDevice", {"a", "b", "c", "d", "e"}}, {"AssociationsPreQuery", {"a", "b"}},
        {"AssociationsPreQuerySameFzone", {"a", "b"}}, {"AssociationsPreQuerySameRZone", {"a", "b"}},
        {"AssociationsPreQuerySameOM", {"a", "b"}}, {"Add Associations to DaErrors", {}},
        {"Add Zones to DaErrors", {"a", "b", "c", "d"}}, {"Add Annuns to DaErrors", {"a", "b"}},
        {"Add Devices to DaErrors", {"a", "b"}}, {"Add Devices To Device Errors", {}}, {"Add up Errors", {}},
        {"AnnunErrorsQueryAnnun", {"a", "b"}}};
    fixture_.ChangeTemplate([&](prolarch::dao::Database& copy) {
      for (const auto& [name, parameters] : chain) {
        std::string names, values = "'" + name + "'";
        for (const auto& p : parameters) {
          names += (names.empty() ? "" : ";") + p;
          values += " || ' ' || :" + p;
        }
        ReplaceQuery(copy, name, names, "INSERT INTO Probe (Step) VALUES (" + values + ")");
      }
    });
  }
  Texts Probe() {
    Texts steps;
    for (const auto& row : fixture_.Read("SELECT Step FROM Probe ORDER BY rowid")) steps.push_back(row[0]);
    return steps;
  }
  // `Add Devices to DaErrors` adds `pointErrors` rows for the node (and one for another node),
  // `AnnunErrorsQueryAnnun` adds `annunciatorErrors` rows.
  void ProduceErrors(int pointErrors, int annunciatorErrors) {
    const auto rows = [](int count) {
      return "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + std::to_string(count) +
             ") SELECT :site, :node, 1, i % 99 + 1, 1, 'probe' FROM n WHERE " + std::to_string(count) + " > 0";
    };
    ReplaceQuery("Add Devices to DaErrors", "node;site",
                 "INSERT INTO DaErrors ([NetworkID], [Node ID], [Loop ID], [Device ID], [Type ID], [Error Message]) " +
                     rows(pointErrors) + " UNION ALL SELECT :site, 6, 1, 1, 1, 'other node'");
    ReplaceQuery("AnnunErrorsQueryAnnun", "node;site",
                 "INSERT INTO AnnunciatorErrors ([NetworkID], [Node ID], [Annun ID], [Annun Point ID], [Error Number], "
                 "[Error Message]) " + rows(annunciatorErrors));
  }

  CheckDatabase fixture_;
  RecordingDisplay display_;
};

TEST_F(ProgramCheck, ShowsEveryStepInOrderAndEndsOnTheResult) {
  fixture_.Write(kNode);
  Run();
  const Texts expected = {"busy", "progress 0", "show status", "yield",
                          "progress 2", "action Processing CBE Equations", "yield",
                          "progress 4", "progress 5", "progress 20",
                          "progress 22", "action Processing CBE Associations", "yield",
                          "progress 25", "action Processing CBE Forward Zones", "yield",
                          "progress 35", "action Processing CBE Reverse Zones", "yield",
                          "progress 50", "action Processing CBE Modules", "yield",
                          "progress 60", "action Processing CBE Associatiation Checks", "yield",
                          "progress 70", "action Processing CBE Zone Checks", "yield",
                          "progress 80", "action Processing Annunciatior Checks", "yield",
                          "progress 85", "action Processing CBE Device Checks", "yield",
                          "progress 90", "action Processing Checks", "yield",
                          "result  No Errors Found!", "progress 100", "yield",
                          "hide status", "show results", "yield", "refresh", "yield", "normal"};
  EXPECT_EQ(display_.calls, expected);
}

// The site goes by 32 bits; the day/night zones are the node's; AssociationsRemoveDevice runs twice.
TEST_F(ProgramCheck, RunsTheChainInOrderWithItsParametersByPosition) {
  fixture_.Write(kNode);
  RecordChain();
  EXPECT_TRUE(Run().Complete()) << display_.result;
  EXPECT_EQ(Probe(), (Texts{"AssociationsRemoveDevice 5 0 7 3 70000", "AssociationsRemoveDevice 5 0 9 3 70000",
                            "AssociationsPreQuery 5 70000", "AssociationsPreQuerySameFzone 5 70000",
                            "AssociationsPreQuerySameRZone 5 70000", "AssociationsPreQuerySameOM 5 70000",
                            "Add Associations to DaErrors", "Add Zones to DaErrors 5 7 9 70000",
                            "Add Annuns to DaErrors 5 70000", "Add Devices to DaErrors 5 70000",
                            "Add Devices To Device Errors", "Add up Errors", "AnnunErrorsQueryAnnun 5 70000"}));
}

TEST_F(ProgramCheck, ANodeWithoutSystemDataChecksWithZoneZero) {
  RecordChain();
  Run();
  const auto steps = Probe();
  ASSERT_EQ(steps.size(), 13u);
  EXPECT_EQ(steps[0], "AssociationsRemoveDevice 5 0 0 3 70000");
  EXPECT_EQ(steps[1], "AssociationsRemoveDevice 5 0 0 3 70000");
  EXPECT_EQ(steps[7], "Add Zones to DaErrors 5 0 0 70000");
}

TEST_F(ProgramCheck, AParameterTheQueryDoesNotDeclareFailsAloneAndTheQueryStillRuns) {
  fixture_.Write(kNode);
  RecordChain();
  ReplaceQuery("AssociationsPreQuery", "a", "INSERT INTO Probe (Step) VALUES ('AssociationsPreQuery ' || :a)");
  const auto outcome = Run();
  EXPECT_EQ(Probe().at(2), "AssociationsPreQuery 5");
  EXPECT_EQ(Probe().size(), 13u);
  EXPECT_EQ(outcome.failedSteps, Texts{"AssociationsPreQuery"});
}

TEST_F(ProgramCheck, CountsThePointErrorsOfTheNodeAndTheAnnunciatorErrors) {
  fixture_.Write(kNode);
  const std::vector<std::tuple<int, int, std::string>> cases = {
      {0, 0, " No Errors Found!"}, {1, 0, "1 Error Found!"},    {0, 1, "1 Error Found!"},
      {3, 2, " 5 Errors Found!"},  {12, 0, " 12 Errors Found!"}, {40000, 0, " 40000 Errors Found!"}};
  for (const auto& [pointErrors, annunciatorErrors, caption] : cases) {
    SCOPED_TRACE(caption);
    ProduceErrors(pointErrors, annunciatorErrors);
    const auto outcome = Run();
    EXPECT_EQ(outcome.errorCount, pointErrors + annunciatorErrors);
    EXPECT_EQ(display_.result, caption);
  }
}

// Every run starts from empty check tables, whatever node their rows were of.
TEST_F(ProgramCheck, EmptiesTheCheckTablesOfEveryNodeFirst) {
  fixture_.Write(kNode);
  fixture_.Write(R"(
    INSERT INTO DaErrors ([NetworkID], [Node ID], [Error Message]) VALUES (1, 6, 'old');
    INSERT INTO [Device Errors] ([NetworkID], [Node ID]) VALUES (1, 6);
    INSERT INTO Associations ([NetworkID], [Node ID]) VALUES (1, 6);
    INSERT INTO AnnunciatorErrors ([NetworkID], [Node ID]) VALUES (1, 6);
  )");
  Run();
  for (const char* table : {"DaErrors", "[Device Errors]", "Associations", "AnnunciatorErrors"})
    EXPECT_EQ(fixture_.Read(std::string("SELECT count(*) FROM ") + table), (check_fixture::Rows{{"0"}})) << table;
}

// A failure never reads as " No Errors Found!": the result names the steps that failed, and the
// run still ends with the result shown and the pointer restored. (A template without a query the
// chain names.)
TEST_F(ProgramCheck, AFailedStepGivesTheIncompleteResult) {
  fixture_.Write(kNode);
  fixture_.ChangeTemplate(
      [](prolarch::dao::Database& copy) { copy.Execute("DELETE FROM [Saved Queries] WHERE [Name] = 'Add up Errors'"); });
  const auto outcome = Run();
  EXPECT_EQ(outcome.failedSteps, Texts{"Add up Errors"});
  EXPECT_EQ(display_.result, " Check Incomplete!  Failed: Add up Errors");
  const Texts end(display_.calls.end() - 7, display_.calls.end());
  EXPECT_EQ(end, (Texts{"yield", "hide status", "show results", "yield", "refresh", "yield", "normal"}));
}

// The run's writes are committed as one when it ends.
TEST_F(ProgramCheck, LeavesItsResultsCommitted) {
  fixture_.Write(kNode);
  fixture_.Write("UPDATE [QX7391 Device Data] SET [CBE] = '(Z8)' WHERE [Device ID] = 9");
  Run();
  EXPECT_EQ(fixture_.Db().TransactionLevel(), 0);
  auto other = prolarch::dao::Database::Open(fixture_.Db().Name(), {.readOnly = true});
  EXPECT_EQ(other.OpenRecordset("SELECT * FROM DaErrors").RecordCount(), 1);
}

// A run whose transaction cannot begin (another program writes the file) writes nothing: each of
// its steps would commit alone. It says that the results could not be saved.
TEST_F(ProgramCheck, ARunThatCannotHoldItsTransactionWritesNothing) {
  fixture_.Write(kNode);
  fixture_.Write("INSERT INTO DaErrors ([NetworkID], [Node ID], [Error Message]) VALUES (70000, 5, 'earlier')");
  prolarch::dao::Database other = fixture_.OpenAgain();
  other.BeginTrans();
  const auto outcome = Run();
  other.Rollback();
  EXPECT_EQ(outcome.failedSteps, Texts{"Saving Results"});
  EXPECT_EQ(display_.result, " Check Incomplete!  Failed: Saving Results");
  EXPECT_EQ(fixture_.Read("SELECT [Error Message] FROM DaErrors"), (check_fixture::Rows{{"earlier"}}));
}

// A point that another program wrote past its columns' rules is named in the result and gives no
// Associations row; the rest of the node is checked.
TEST_F(ProgramCheck, APointThatBreaksTheColumnRulesIsNamedInTheResult) {
  fixture_.Write(kNode);
  fixture_.Write("PRAGMA ignore_check_constraints = ON;"
                 "INSERT INTO [QX7391 Device Data] ([NetworkID], [Node ID], [Loop ID], [Device ID], [Type], [Type ID], [CBE]) "
                 "VALUES (70000, 5, 1, 70001, 1, 5, '(Z7)'), (70000, 5, 1, 1, 1, 5, '(Z9)');"
                 "PRAGMA ignore_check_constraints = OFF;");
  const auto outcome = Run();
  ASSERT_FALSE(outcome.failedSteps.empty());
  EXPECT_EQ(outcome.failedSteps[0],
            "[QX7391 Device Data] [NetworkID] 70000, [Node ID] 5, [Loop ID] 1, [Device ID] 70001, [Type] 1 breaks the "
            "column rules");
  EXPECT_NE(display_.result.find(" Check Incomplete!  Failed: [QX7391 Device Data] [NetworkID] 70000"), std::string::npos);
  EXPECT_EQ(fixture_.Read("SELECT [Device ID] FROM Associations"), (check_fixture::Rows{}))
      << "a detector naming the Low Detector Zone is no association; the broken point gives none";

  // Many such points: the first three are named and the others counted.
  fixture_.Write("PRAGMA ignore_check_constraints = ON;"
                 "WITH RECURSIVE n(i) AS (SELECT 70002 UNION ALL SELECT i + 1 FROM n WHERE i < 70010) "
                 "INSERT INTO [QX7391 Device Data] ([NetworkID], [Node ID], [Loop ID], [Device ID], [Type], [Type ID], [CBE]) "
                 "SELECT 70000, 5, 1, i, 1, 5, '(Z7)' FROM n;"
                 "PRAGMA ignore_check_constraints = OFF;");
  const auto many = Run();
  ASSERT_GE(many.failedSteps.size(), 4u);
  EXPECT_NE(many.failedSteps[2].find("[Device ID] 70003"), std::string::npos);
  EXPECT_EQ(many.failedSteps[3], "7 more points that break the column rules");
}

}  // namespace
