#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <prolarch/dao/recordset.h>

#include "assoc/point_lookup_rules.h"
#include "host/association_tree.h"
#include "session_fixture.h"

namespace {

using pgmedit::assoc::LookupOutcome;
using pgmedit::assoc::PointLookupRules;
using prolarch::ui::Answer;
using prolarch::ui::Buttons;

// A host whose association tree records what it was asked.
class TreeHost final : public pgmedit::WindowHost {
public:
  struct Tree final : pgmedit::HostedWindow, pgmedit::AssociationTree {
    void Tree_Forward(const pgmedit::PointAddress& point) override { calls.push_back("Forward " + Numbers(point)); }
    void Tree_Reverse(const pgmedit::PointAddress& point) override { calls.push_back("Reverse " + Numbers(point)); }
    static std::string Numbers(const pgmedit::PointAddress& point) {
      return std::to_string(point.loop) + " " + std::to_string(point.device) + " " +
             std::to_string(pgmedit::StoredType(point.type));
    }
    std::vector<std::string> calls;
  };

  pgmedit::HostedWindow* Open(const pgmedit::WindowId& id) override {
    return id == pgmedit::WindowId::Of(pgmedit::EditorWindow::frmAssoc) ? &tree : nullptr;
  }
  pgmedit::HostedWindow* Find(const pgmedit::WindowId&) const override { return nullptr; }
  void Refresh(const pgmedit::WindowId&) override {}
  bool Close(const pgmedit::WindowId&) override { return true; }
  std::vector<pgmedit::WindowId> OpenWindows() const override { return {}; }

  Tree tree;
};

class PointLookupTest : public SessionTest {
protected:
  void SetUp() override {
    OpenDatabase(false).ExecuteScript(R"sql(
      INSERT INTO [QX7391 Device Data] ([NetworkID], [Node ID], [Loop ID], [Device ID], [Type], [Type ID],
          [Device Label]) VALUES (1, 4, 2, 7, 1, 1, 'LOBBY'), (1, 4, 0, 12, 3, 23, NULL), (1, 5, 2, 7, 1, 1, 'OTHER');
      INSERT INTO [DaErrors] ([NetworkID], [Node ID], [Loop ID], [Device ID], [Type ID], [Error Message]) VALUES
        (1, 4, 2, 7, 1, 'NO ZONE'), (1, 4, 2, 7, 1, 'NO OUTPUT'), (1, 4, 2, 7, 1, 'BAD TYPE'),
        (1, 4, 2, 7, 2, 'A MODULE'), (1, 5, 2, 7, 1, 'ANOTHER NODE');
    )sql");
    session_.Edit.Current = {1, 4};
  }
  std::string TypeOf(int16_t typeId) {
    return session_.Databases.MainDb.db
        ->OpenRecordset("SELECT [Description] FROM [QX7391DeviceType] WHERE [Type ID] = ?",
                        prolarch::dao::RecordsetType::Snapshot, std::vector<prolarch::dao::Value>{typeId})
        .Field(0)
        .AsTextOr("");
  }
  TreeHost treeHost_;
  PointLookupRules rules_{session_.Databases, session_.Edit, session_.ProgramCheck, treeHost_, script_};
};

TEST_F(PointLookupTest, TheErrorPanelShowsThePointsErrorsLabelAndType) {
  const auto detector = rules_.ErrorView({2, 7, pgmedit::PointType::Detector}, "D-07");
  EXPECT_EQ(detector.number, "D-07");
  EXPECT_EQ(detector.label, "LOBBY");
  EXPECT_EQ(detector.type, TypeOf(1));
  EXPECT_EQ(detector.errors, (std::vector<std::string>{"NO ZONE", "NO OUTPUT", "BAD TYPE"}));

  // A point without a label or errors: empty texts and an empty list, not a failure.
  const auto zone = rules_.ErrorView({0, 12, pgmedit::PointType::Zone}, "Z-012");
  EXPECT_EQ(zone.label, "");
  EXPECT_EQ(zone.type, TypeOf(23));
  EXPECT_TRUE(zone.errors.empty());
  EXPECT_TRUE(script_.Calls().empty());
}

TEST_F(PointLookupTest, TheLookupsAskTheTreeOnlyWhenTheCheckStateAllows) {
  const std::string notRun =
      "Associations cannot be found until the Program Check has been run.\rSelect Program check in the Tools Menu.";
  const std::string outOfDate =
      "Changes have been made since Program Check was last run.\rFind Associations Associations will not reflect "
      "these changes,\runtil the Program Check is run again.\rDo you wish to continue without running Program Check?";
  using pgmedit::CheckState;
  const struct {
    CheckState checks;
    Answer answer;
    LookupOutcome outcome;
    const char* title;
    const std::string* text;
    Buttons buttons;
  } cases[] = {
      {CheckState::NeverAcknowledged, Answer::Yes, LookupOutcome::NotRun, "Associations", &notRun, Buttons::Ok},
      {CheckState::UpToDate, Answer::No, LookupOutcome::TreeShown, nullptr, nullptr, Buttons::Ok},
      {CheckState::OutOfDate, Answer::Yes, LookupOutcome::TreeShown, "Find Associations", &outOfDate, Buttons::YesNo},
      {CheckState::OutOfDate, Answer::No, LookupOutcome::Declined, "Find Associations", &outOfDate, Buttons::YesNo},
  };
  for (const auto& c : cases)
    for (bool forward : {true, false}) {
      SCOPED_TRACE(std::to_string(static_cast<int>(c.checks)) + (c.answer == Answer::Yes ? " Yes " : " No ") + (forward ? "Fwd" : "Rev"));
      prolarch::ui::ScriptedUi script;
      PointLookupRules rules{session_.Databases, session_.Edit, session_.ProgramCheck, treeHost_, script};
      script.QueueAnswer(c.answer);
      session_.ProgramCheck.ChecksUpToDate = c.checks;
      treeHost_.tree.calls.clear();
      // The zones window passes loop 0 and the zone number.
      const pgmedit::PointAddress zone{0, 12, pgmedit::PointType::Zone};
      EXPECT_EQ(forward ? rules.FindAssociationsFwd(zone) : rules.FindAssociationsRev(zone), c.outcome);
      if (c.text) {
        ASSERT_EQ(script.Calls().size(), 1u);
        EXPECT_EQ(script.Calls()[0].message.title, c.title);
        EXPECT_EQ(script.Calls()[0].message.text, *c.text);
        EXPECT_EQ(script.Calls()[0].message.buttons, c.buttons);
      } else {
        EXPECT_TRUE(script.Calls().empty());
      }
      const std::vector<std::string> expected =
          c.outcome == LookupOutcome::TreeShown ? std::vector<std::string>{(forward ? "Forward" : "Reverse") + std::string(" 0 12 3")}
                                                : std::vector<std::string>{};
      EXPECT_EQ(treeHost_.tree.calls, expected);
    }
}

}  // namespace
