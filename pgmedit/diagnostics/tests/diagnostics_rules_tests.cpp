#include <clocale>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "diagnostics/diagnostics_rules.h"
#include "diagnostics_fixture.h"
#include "session_fixture.h"

namespace {

using namespace diagnostics_fixture;
using pgmedit::diagnostics::ColumnForm;
using pgmedit::diagnostics::DiagnosticLists;
using pgmedit::diagnostics::NodeHandler;

constexpr char kNoMainRow[] = "No diagnostic record data exists for this node in the current database.";

class DiagnosticsRulesTest : public SessionTest {
protected:
  void SetUp() override {
    std::setlocale(LC_TIME, "C");
    AddDiagnostics(OpenDatabase(false));
  }
  // The messages shown since the last call.
  std::vector<std::string> NewMessages() {
    const std::vector<std::string> all = MessageTexts();
    std::vector<std::string> fresh(all.begin() + static_cast<long>(seen_), all.end());
    seen_ = all.size();
    return fresh;
  }
  // The nine lists' empty-node messages, in load order.
  static std::vector<std::string> ListMessages() {
    std::vector<std::string> messages;
    for (const auto& list : DiagnosticLists()) messages.push_back(list.noRowsMessage);
    return messages;
  }

  RecordingView view_;
  pgmedit::diagnostics::DiagnosticsRules rules_{session_.Databases, script_, view_};
  size_t seen_ = 0;
};

TEST_F(DiagnosticsRulesTest, EachNodeShowsItsCountersAndListsAndANodeWithoutAMainRowShowsNoCounters) {
  rules_.NodeChosen(NodeHandler::Click, " 1");
  EXPECT_TRUE(NewMessages().empty());
  EXPECT_EQ(view_.counters, NodeOneCounters());
  EXPECT_EQ(view_.lists, NodeOneLists());

  // Every list is replaced, and the counters of node 1 do not stay under node 12.
  rules_.NodeChosen(NodeHandler::Click, " 12");
  EXPECT_EQ(NewMessages(), std::vector<std::string>{kNoMainRow});
  EXPECT_EQ(view_.counters, Counters{});
  EXPECT_EQ(view_.lists, NodeTwelveLists());
  EXPECT_EQ(script_.Calls().back().message.title, "KX40 Prolarch");
}

TEST_F(DiagnosticsRulesTest, TypingLoadsAtEveryChangeAndANodeWithoutDiagnosticsGivesTheTenMessagesInOrder) {
  rules_.NodeChosen(NodeHandler::Change, "1");
  EXPECT_TRUE(NewMessages().empty());
  rules_.NodeChosen(NodeHandler::Change, "12");
  EXPECT_EQ(NewMessages(), std::vector<std::string>{kNoMainRow});
  EXPECT_EQ(view_.lists, NodeTwelveLists());

  // The text deleted reads as node 0, which has no diagnostics.
  rules_.NodeChosen(NodeHandler::Change, "");
  std::vector<std::string> expected = {kNoMainRow};
  for (const std::string& message : ListMessages()) expected.push_back(message);
  EXPECT_EQ(NewMessages(), expected);
  EXPECT_EQ(view_.lists, Lists{});
  EXPECT_EQ(view_.counters, Counters{});
}

TEST_F(DiagnosticsRulesTest, ANodeNumberBeyondSixteenBitsIsAnOverflowOfTheHandlerAndLoadsNothing) {
  const std::vector<std::pair<NodeHandler, std::string>> cases = {
      {NodeHandler::Change, "cmbDiagNodes_Change: 6 Overflow"},
      {NodeHandler::Click, "cmbDiagNodes_Click: 6 Overflow"},
  };
  for (const auto& [handler, message] : cases) {
    rules_.NodeChosen(NodeHandler::Click, "1");
    rules_.NodeChosen(handler, "32768");
    EXPECT_EQ(NewMessages(), std::vector<std::string>{message});
    EXPECT_EQ(view_.lists, Lists{});
    EXPECT_EQ(view_.counters, Counters{});
  }
  // Rounded halves to even stay inside: 12.5 is node 12.
  rules_.NodeChosen(NodeHandler::Change, "12.5");
  EXPECT_EQ(view_.lists, NodeTwelveLists());
}

TEST_F(DiagnosticsRulesTest, AChoiceArrivingWhileALoadsMessageWaitsIsDroppedSoNoRowShowsTwice) {
  script_.onCall = [this](const prolarch::ui::Call&) { rules_.NodeChosen(NodeHandler::Click, "12"); };
  rules_.NodeChosen(NodeHandler::Change, "12");
  script_.onCall = nullptr;
  EXPECT_EQ(NewMessages(), std::vector<std::string>{kNoMainRow});
  EXPECT_EQ(view_.lists, NodeTwelveLists());
  // The next choice loads again.
  rules_.NodeChosen(NodeHandler::Click, "1");
  EXPECT_EQ(view_.lists, NodeOneLists());
}

TEST_F(DiagnosticsRulesTest, AMissingListQueryGivesItsLoadersMessageAndTheOtherListsLoad) {
  // A template without the query.
  ReopenWithTemplate([](prolarch::dao::Database& templateCopy) {
    templateCopy.Execute("DELETE FROM [Saved Queries] WHERE [Name] = 'qryGetDiagnosticCommErrors'");
  });
  rules_.NodeChosen(NodeHandler::Click, "1");
  const std::vector<std::string> messages = NewMessages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_TRUE(messages[0].starts_with("GetDiagnosticCommErrors: 3078 ")) << messages[0];
  Lists expected = NodeOneLists();
  expected[static_cast<size_t>(pgmedit::diagnostics::DiagnosticList::CommErrors)].clear();
  EXPECT_EQ(view_.lists, expected);
  EXPECT_EQ(view_.counters, NodeOneCounters());
}

TEST_F(DiagnosticsRulesTest, ANullCounterOtherThanTheTwoDatesStopsTheCountersWithTheirMessage) {
  session_.Databases.MainDb.db->Execute("UPDATE [QX7391DiagMain] SET [HighestStackLevel] = NULL WHERE [NodeID] = 1");
  rules_.NodeChosen(NodeHandler::Click, "1");
  EXPECT_EQ(NewMessages(), std::vector<std::string>{"GetDiagnosticMainNodeData: 94 Invalid use of Null."});
  Counters expected{};
  expected[0] = NodeOneCounters()[0];
  EXPECT_EQ(view_.counters, expected);
  EXPECT_EQ(view_.lists, NodeOneLists());
}

TEST_F(DiagnosticsRulesTest, GetDiagnosticNodeDataAddsToTheListsAndLeavesTheCountersOfANodeWithoutAMainRow) {
  rules_.GetDiagnosticNodeData(1);
  rules_.GetDiagnosticNodeData(12);
  EXPECT_EQ(view_.counters, NodeOneCounters());
  const Lists one = NodeOneLists();
  const Lists twelve = NodeTwelveLists();
  for (size_t list = 0; list < one.size(); ++list) {
    std::vector<std::string> both = one[list];
    both.insert(both.end(), twelve[list].begin(), twelve[list].end());
    EXPECT_EQ(view_.lists[list], both) << list;
  }
  rules_.ClearListBoxes();
  EXPECT_EQ(view_.lists, Lists{});
  EXPECT_EQ(view_.counters, NodeOneCounters());
}

TEST(DiagnosticCodeTables, EachCodeGivesItsTablesWordAndAnUnnamedCodeNothing) {
  struct Case {
    ColumnForm table;
    int64_t code;
    const char* text;
  };
  const std::vector<Case> cases = {
      {ColumnForm::LoopBoard, 0, "DIA"},       {ColumnForm::LoopBoard, 1, "LIB 1"},
      {ColumnForm::LoopBoard, 5, "LIB 5"},     {ColumnForm::LoopBoard, 10, "LIB 10"},
      {ColumnForm::LoopBoard, 11, "QB"},       {ColumnForm::LoopBoard, 12, ""},
      {ColumnForm::LoopBoard, -1, ""},         {ColumnForm::OverflowBoard, 0, ""},
      {ColumnForm::OverflowBoard, 1, "LIB 1"}, {ColumnForm::OverflowBoard, 11, "QB"},
      {ColumnForm::OverflowBoard, 12, "CPU"},  {ColumnForm::OverflowBoard, 13, "DIA"},
      {ColumnForm::OverflowBoard, 14, ""},     {ColumnForm::Board, 1, ""},
      {ColumnForm::Board, 2, "QB"},            {ColumnForm::Board, 3, "CPU"},
      {ColumnForm::Board, 4, "DIA"},           {ColumnForm::Board, 5, ""},
      {ColumnForm::RebootType, 1, "Software"}, {ColumnForm::RebootType, 2, "Por"},
      {ColumnForm::RebootType, 3, "Comm Down"}, {ColumnForm::RebootType, 7, ""},
      {ColumnForm::DeviceType, 1, "Detector"}, {ColumnForm::DeviceType, 2, "Module"},
      {ColumnForm::DeviceType, 3, "Zone"},     {ColumnForm::DeviceType, 0, ""},
      {ColumnForm::CommErrorType, 1, "Init Msg Repeat"}, {ColumnForm::CommErrorType, 2, "Comm Fail"},
      {ColumnForm::CommErrorType, 3, "Comm Down"},       {ColumnForm::CommErrorType, 4, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(pgmedit::diagnostics::CodeText(c.table, c.code), c.text)
        << static_cast<int>(c.table) << " " << c.code;
}

}  // namespace
