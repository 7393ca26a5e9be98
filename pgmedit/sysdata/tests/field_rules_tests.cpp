// The boxes of the system-data window as the user types in them and leaves them: the numeric
// members, the zone boundary, the signal cut-out time and the DIALCOM address.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "sys_data_fixture.h"

using namespace pgmedit::sysdata;
using prolarch::dao::Value;
using prolarch::ui::Answer;
using enum FieldStep;

namespace {

constexpr const char* kOutOfRange = "Entered value is not within range.  Please try again.";

class FieldTest : public SysDataTest {
protected:
  // Zones 140 to 215 of the node, forward up to the boundary of 200.
  void AddZones() {
    Exec("UPDATE [QX7391 System Data] SET [Zone Boundary] = 200 WHERE [NetworkID] = 1 AND [Node ID] = 1");
    for (int zone = 140; zone <= 215; ++zone)
      Exec("INSERT INTO [QX7391 Device Data] ([NetworkID], [Node ID], [Loop ID], [Device ID], [Type], [Type ID], "
           "[CBE], [CCBE], [Forward Activated]) VALUES (1, 1, 0, " +
           std::to_string(zone) + ", 3, " + (zone <= 200 ? "22, '(Z1)', '(X)', -1)" : "23, 'OR(Z2)', '(X)', 0)"));
  }
  // The zones of a side: forward (Type ID 22, "()", True) or reverse (23, "OR()", False).
  int64_t ZonesOnSide(bool forward, int from, int to) {
    return Count(std::string("SELECT COUNT(*) FROM [QX7391 Device Data] WHERE [Type] = 3 AND [Device ID] BETWEEN ") +
                 std::to_string(from) + " AND " + std::to_string(to) + " AND [Type ID] = " + (forward ? "22" : "23") +
                 " AND [CBE] = '" + (forward ? "()" : "OR()") + "' AND [CCBE] = '()' AND [Forward Activated] = " +
                 (forward ? "-1" : "0"));
  }
};

TEST_F(FieldTest, NumericBoxesAcceptTheirValuesAndPutBackOnlyTheRefusedOne) {
  struct Case {
    const char* control;
    const char* column;
    const char* typed;
    bool accepted;
    std::vector<FieldStep> steps;
  };
  const Case cases[] = {
      {"Alarm_Ver", "Alarm Verification Time", "0", true, {}},
      {"Alarm_Ver", "Alarm Verification Time", "50", true, {}},
      {"Alarm_Ver", "Alarm Verification Time", "4", false, {Rebind, Message, Reload, Focus}},
      {"Alarm_Ver", "Alarm Verification Time", "", false, {Rebind, Message, Reload, Focus}},
      {"PWRX_Inst", "PWRX Installed", "16", true, {}},
      {"PWRX_Inst", "PWRX Installed", "17", false, {Rebind, Reload, Message, Focus}},
      {"Battery_Capacity", "Battery Capacity", "9", true, {}},
      {"Battery_Capacity", "Battery Capacity", "8", false, {Message, Rebind, Focus, Reload}},
      {"Det_Ver_Count", "Detector Verification Count", "", false, {Rebind, Reload, Message, Focus}},
      {"High_Det_Zone", "High Detector Zone", "241", false, {Message, Rebind, Focus, Reload}},
      {"Low_Det_Zone", "Low Detector Zone", "200", true, {}},
      {"Loc_Ctrl", "Lib Ctrl", "99", true, {}},
      {"Loc_Det", "Lib Det", "", false, {Message, Focus, Reload}},
      {"Silence_Inh", "Silence Inhibit Time", "255", true, {}},
      {"Silence_Inh", "Silence Inhibit Time", "256", false, {Rebind, Message, Reload, Focus}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.control) + " '" + c.typed + "'");
    Open();
    const Value stored = Column(c.column);
    const size_t shown = MessageTexts().size();
    rules_->Row().Edit("Job_Name", Value("TYPED, NOT SAVED"));
    rules_->Row().Edit(c.control, Value(c.typed));
    const FieldOutcome outcome = rules_->Fields().LeaveField(c.control);
    EXPECT_EQ(outcome.written, c.accepted);
    EXPECT_EQ(outcome.steps, c.steps);
    if (c.accepted) {
      EXPECT_EQ(Column(c.column).AsText(), c.typed);
      EXPECT_EQ(Column("Job Name"), Value("TYPED, NOT SAVED"));  // the save writes every changed box
      Exec("UPDATE [QX7391 System Data] SET [Job Name] = 'ALPHA' WHERE [NetworkID] = 1 AND [Node ID] = 1");
    } else {
      EXPECT_EQ(Column(c.column), stored);
      EXPECT_EQ(rules_->Text(c.control), stored.AsText());
      EXPECT_EQ(rules_->Text("Job_Name"), "TYPED, NOT SAVED");  // other boxes keep their edits
      ASSERT_EQ(MessageTexts().size(), shown + 1);
      EXPECT_EQ(MessageTexts().back(), kOutOfRange);
    }
  }
}

// Before an end of the edit that writes what the boxes hold, each box's check runs as leaving it
// would, writing nothing: the first refused value is told and put back by its own steps, the other
// boxes keep what they hold, and no question is asked (the DIALCOM caution belongs to the write).
TEST_F(FieldTest, TheChecksBeforeAKeptEndWriteNothingAndStopAtTheFirstRefusal) {
  constexpr const char* kCutOut = "Signal Cut Out Time must be between 0 and 2040.";
  struct Case {
    std::vector<std::pair<const char*, const char*>> typed;  // box, text left in it
    const char* refused;                                     // the box told about; none: all pass
    std::vector<FieldStep> steps;
    const char* told;
  };
  const Case cases[] = {
      {{{"Alarm_Ver", "99"}}, "Alarm_Ver", {Rebind, Message, Reload, Focus}, kOutOfRange},
      {{{"Alarm_Ver", "99"}, {"PWRX_Inst", "17"}}, "Alarm_Ver", {Rebind, Message, Reload, Focus}, kOutOfRange},
      {{{"DIALCOM_Address", "33"}}, "DIALCOM_Address", {Rebind, Message, Focus, Reload}, kOutOfRange},
      {{{"Cut_Out_Time_x8", "2041"}}, "Cut_Out_Time_x8", {Reload, Message, Focus}, kCutOut},
      {{{"Alarm_Ver", "20"}, {"DIALCOM_Address", "5"}, {"Cut_Out_Time_x8", "16"}}, nullptr, {}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.typed.front().first) + " '" + c.typed.front().second + "'");
    Open();
    const auto before = NodeRows();
    const size_t shown = MessageTexts().size();
    rules_->Row().Edit("Job_Name", Value("TYPED"));
    for (const auto& [box, text] : c.typed) {
      if (std::string(box) == "Cut_Out_Time_x8")
        rules_->Fields().EditCutOutSeconds(text);
      else
        rules_->Row().Edit(box, Value(text));
    }
    const std::optional<RefusedValue> refused = rules_->Fields().CheckUnsaved();
    EXPECT_EQ(NodeRows(), before);
    EXPECT_EQ(rules_->Text("Job_Name"), "TYPED");
    ASSERT_EQ(refused.has_value(), c.refused != nullptr);
    // The refused box shows the stored value again; every other box still holds its text, for the
    // close to write once the user ends the edit again.
    for (const auto& [box, text] : c.typed) {
      const std::string holds = std::string(box) == "Cut_Out_Time_x8" ? rules_->Fields().CutOutSeconds() : rules_->Text(box);
      EXPECT_EQ(holds == text, c.refused == nullptr || std::string(box) != c.refused) << box;
    }
    if (!refused) {
      EXPECT_EQ(MessageTexts().size(), shown);
      continue;
    }
    EXPECT_EQ(refused->control, c.refused);
    EXPECT_EQ(refused->outcome.steps, c.steps);
    EXPECT_EQ(MessageTexts().size(), shown + 1);
    EXPECT_EQ(MessageTexts().back(), c.told);
  }
}

TEST_F(FieldTest, ALeftBoxWithoutAChangeWritesNothing) {
  RefuseEveryRow("QX7391 System Data");  // a write would be told
  Open();
  for (const char* control : {"Alarm_Ver", "Battery_Capacity", "Loc_Mon", "DIALCOM_Address", "Ext_Equip_0"})
    EXPECT_FALSE(rules_->Fields().LeaveField(control).written) << control;
  EXPECT_TRUE(MessageTexts().empty());
}

TEST_F(FieldTest, KeysRefusedInABoxPutItBackAndModifiersAlonePass) {
  struct Case {
    const char* control;
    int16_t key, shift;
    std::vector<FieldStep> steps;
    bool told;
  };
  const Case cases[] = {
      {"Alarm_Ver", 65, 0, {Rebind, Reload, Focus}, true},
      {"Alarm_Ver", 65, 4, {}, false},   // Alt held alone
      {"Alarm_Ver", 16, 1, {}, false},   // Shift by itself
      {"Alarm_Ver", 17, 2, {}, false},   // Ctrl by itself
      {"Alarm_Ver", 52, 0, {}, false},
      {"Loc_Ctrl", 65, 0, {Reload, Focus}, true},
      {"DIALCOM_Address", 190, 0, {Rebind, Focus, Reload}, true},
      {"Cut_Out_Time_x8", 65, 0, {Rebind, Reload}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.control) + " " + std::to_string(c.key));
    Open();
    const size_t shown = MessageTexts().size();
    rules_->Row().Edit("Job_Name", Value("KEPT"));
    rules_->Row().Edit(c.control, Value("12"));
    rules_->Fields().EditCutOutSeconds("12");
    EXPECT_EQ(rules_->Fields().KeyDown(c.control, c.key, c.shift).steps, c.steps);
    EXPECT_EQ(MessageTexts().size(), shown + (c.told ? 1 : 0));
    if (c.told) {
      EXPECT_EQ(MessageTexts().back(), "Invalid number.");
    }
    EXPECT_EQ(c.told ? rules_->Text(c.control) != "12" : true, true);
    EXPECT_EQ(rules_->Text("Job_Name"), "KEPT");
  }
}

TEST_F(FieldTest, MovingTheZoneBoundaryConvertsTheZonesBetween) {
  AddZones();
  struct Case {
    const char* typed;
    Answer answer;
    const char* question;  // empty: none asked
    int16_t boundary;      // ZoneBoundary afterwards
    bool pending;          // BoundaryEditPending afterwards
  };
  const Case cases[] = {
      {"150", Answer::Ok, "All Zone CBE Equations between Zones 151 and  200 will be Deleted!", 150, false},
      {"210", Answer::Ok, "All Zone CBE and CCBE Equations between Zones 201 and 210 will be Deleted!", 210, false},
      {"180", Answer::Cancel, "All Zone CBE Equations between Zones 181 and  200 will be Deleted!", 200, false},
      {"200", Answer::Ok, "", 200, false},
      {"240", Answer::Ok, "", 200, true},
      {"0", Answer::Ok, "", 200, true},
      {"", Answer::Ok, "", 200, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    Open();
    const auto before = NodeRows();
    const size_t shown = MessageTexts().size();
    ASSERT_EQ(rules_->Fields().KeyDown("Boundary", 50, 0).steps.size(), 0u);
    EXPECT_TRUE(session_.Edit.BoundaryEditPending);
    rules_->Row().Edit("Boundary", Value(c.typed));
    script_.QueueAnswer(c.answer);
    rules_->Fields().LeaveField("Boundary");
    EXPECT_EQ(session_.Edit.ZoneBoundary, c.boundary);
    EXPECT_EQ(session_.Edit.BoundaryEditPending, c.pending);
    EXPECT_EQ(Column("Zone Boundary").AsInt64(), c.boundary);
    const auto calls = script_.CallsOf(prolarch::ui::Call::Kind::Message);
    if (*c.question) {
      ASSERT_EQ(calls.size(), shown + 1);
      EXPECT_EQ(calls.back().message.text, c.question);
      EXPECT_EQ(calls.back().message.title, "CAUTION");
      EXPECT_EQ(calls.back().message.buttons, prolarch::ui::Buttons::OkCancel);
      EXPECT_EQ(calls.back().message.icon, prolarch::ui::Icon::Exclamation);
    } else if (c.pending) {
      ASSERT_EQ(calls.size(), shown + 1);
      EXPECT_EQ(calls.back().message.text, "Invalid Entry.  Please enter a  FWD Zone Boundary from 1 to 239.");
      EXPECT_EQ(calls.back().message.title, "KX40 Prolarch");
      EXPECT_EQ(rules_->Text("Boundary"), "200");
    } else {
      EXPECT_EQ(calls.size(), shown);
    }
    if (c.boundary == 150) {
      EXPECT_EQ(ZonesOnSide(false, 151, 200), 50);
      EXPECT_EQ(ZonesOnSide(true, 140, 150), 0);  // untouched zones keep their equations
      EXPECT_EQ(host_.Requests().back(), "Refresh Device 0");
    } else if (c.boundary == 210) {
      EXPECT_EQ(ZonesOnSide(true, 201, 210), 10);
      EXPECT_EQ(ZonesOnSide(false, 211, 215), 0);
    } else {
      EXPECT_EQ(NodeRows(), before);
    }
    // Back to the fixture's zones for the next case.
    Exec("DELETE FROM [QX7391 Device Data] WHERE [Type] = 3 AND [Device ID] >= 140");
    AddZones();
    session_.Edit.BoundaryEditPending = false;
  }
}

TEST_F(FieldTest, AFailedZoneConversionChangesNothing) {
  AddZones();
  // Zone 175 may not become a reverse zone.
  prolarch::dao::test::RefuseRows(session_.Databases.MainDb.path, "QX7391 Device Data",
                                  "[Type] = 3 AND [Device ID] = 175 AND [Type ID] = 23");
  Open();
  const auto before = NodeRows();
  rules_->Fields().KeyDown("Boundary", 49, 0);
  rules_->Row().Edit("Boundary", Value("150"));
  script_.QueueAnswer(Answer::Ok);
  EXPECT_EQ(rules_->Fields().LeaveField("Boundary").steps, std::vector<FieldStep>{Focus});
  EXPECT_EQ(NodeRows(), before);
  EXPECT_EQ(session_.Edit.ZoneBoundary, 200);
  EXPECT_EQ(rules_->Text("Boundary"), "200");
  EXPECT_EQ(MessageTexts().back(),
            "Boundary_LostFocus: 3316 One or more values are prohibited by the validation rule: CHECK constraint failed: "
            "refused.");
}

TEST_F(FieldTest, TheCutOutTimeIsStoredInStepsOfEightSeconds) {
  Exec("UPDATE [QX7391 System Data] SET [Cut Out Time] = 5 WHERE [NetworkID] = 1 AND [Node ID] = 1");
  struct Case {
    const char* typed;
    int64_t stored;
    const char* shown;
    bool refused;
  };
  const Case cases[] = {
      {"9", 2, "16", false},  {"2040", 255, "2040", false}, {"0", 0, "0", false},
      {"2041", 5, "40", true}, {"00", 5, "40", true},        {"", 5, "40", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    Open();
    EXPECT_EQ(rules_->Fields().CutOutSeconds(), "40");
    rules_->Fields().EditCutOutSeconds(c.typed);
    const FieldOutcome outcome = rules_->Fields().LeaveField("Cut_Out_Time_x8");
    EXPECT_EQ(Column("Cut Out Time").AsInt64(), c.stored);
    EXPECT_EQ(rules_->Fields().CutOutSeconds(), c.shown);
    if (c.refused) {
      EXPECT_EQ(MessageTexts().back(), "Signal Cut Out Time must be between 0 and 2040.");
      EXPECT_EQ(outcome.steps.back(), Focus);
    }
    Exec("UPDATE [QX7391 System Data] SET [Cut Out Time] = 5 WHERE [NetworkID] = 1 AND [Node ID] = 1");
  }
}

TEST_F(FieldTest, ADialcomAddressReservesPointsOneToEightOfItsAnnunciator) {
  const auto addPoints = [this] {
    Exec("DELETE FROM [QX7391 Annunciator Points] WHERE [Annunciator ID] = 5");
    for (int point = 1; point <= 10; ++point)
      Exec("INSERT INTO [QX7391 Annunciator Points] ([NetworkID], [Node ID], [Annunciator ID], [Point ID], [Type ID]) "
           "VALUES (1, 1, 5, " + std::to_string(point) + ", 32)");
  };
  const auto points = [this] {
    return Count("SELECT COUNT(*) FROM [QX7391 Annunciator Points] WHERE [Annunciator ID] = 5");
  };
  struct Case {
    const char* start;  // the stored address
    const char* typed;
    Answer answer;
    int64_t stored;
    int64_t pointsLeft;
  };
  const Case cases[] = {
      {"0", "5", Answer::Ok, 5, 2},
      {"5", "5", Answer::Ok, 5, 2},  // the same address again: asked, and its points go once more
      {"5", "0", Answer::Ok, 0, 10},
      {"0", "5", Answer::Cancel, 0, 10},
      {"0", "33", Answer::Ok, 0, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.start) + " -> " + c.typed);
    addPoints();
    Exec(std::string("UPDATE [QX7391 System Data] SET [DIALCOM Address] = ") + c.start +
         " WHERE [NetworkID] = 1 AND [Node ID] = 1");
    Open();
    script_.QueueAnswer(c.answer);
    rules_->Row().Edit("DIALCOM_Address", Value(c.typed));
    rules_->Fields().LeaveField("DIALCOM_Address");
    EXPECT_EQ(Column("DIALCOM Address").AsInt64(), c.stored);
    EXPECT_EQ(session_.Edit.DialcomAddress, c.stored);
    EXPECT_EQ(points(), c.pointsLeft);
    EXPECT_EQ(rules_->Text("DIALCOM_Address"), std::to_string(c.stored));
  }
  EXPECT_EQ(MessageTexts().back(), kOutOfRange);
}

TEST_F(FieldTest, AFailedDialcomChangeChangesNothing) {
  Exec("INSERT INTO [QX7391 Annunciator Points] ([NetworkID], [Node ID], [Annunciator ID], [Point ID]) "
       "VALUES (1, 1, 5, 3)");
  prolarch::dao::test::RefuseDeletes(session_.Databases.MainDb.path, "QX7391 Annunciator Points", "Point ID");
  Open();
  const auto before = NodeRows();
  script_.QueueAnswer(Answer::Ok);
  rules_->Row().Edit("DIALCOM_Address", Value("5"));
  rules_->Fields().LeaveField("DIALCOM_Address");
  EXPECT_EQ(NodeRows(), before);
  EXPECT_EQ(session_.Edit.DialcomAddress, 0);
  EXPECT_EQ(rules_->Text("DIALCOM_Address"), "0");
  EXPECT_EQ(MessageTexts().back().rfind("DIALCOM_Address_LostFocus: 3251 ", 0), 0u);
}

}  // namespace
