// Writing the system-data row: the saves of bound controls and option groups, their refusals,
// and what the close writes.
#include <string>

#include <gtest/gtest.h>

#include "sys_data_fixture.h"

using namespace pgmedit::sysdata;
using prolarch::dao::Value;

namespace {

TEST_F(SysDataTest, ARefusedSaveTellsWhyAndLeavesTheRow) {
  struct Case {
    const char* control;
    const char* typed;
    bool refused;  // the table refuses the row
    const char* text;
  };
  const Case cases[] = {
      {"Job_Name", "NEW NAME", true,
       "One or more values are prohibited by the validation rule: CHECK constraint failed: refused."},
      {"Alarm_Ver", "abc", false,
       "Field update not accepted by database.\rData was not a number or was too large.\rReseting Field!"},
      {"Job_Name", "THIS JOB NAME IS FAR LONGER THAN FORTY CHARACTERS", false, "Illegal Entry Reseting Field!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    if (c.refused) RefuseEveryRow("QX7391 System Data");
    const auto before = NodeRows();
    Open();
    const size_t shown = MessageTexts().size();
    rules_->Row().Edit(c.control, Value(c.typed));
    EXPECT_FALSE(rules_->SaveNodeData());
    const auto messages = script_.CallsOf(prolarch::ui::Call::Kind::Message);
    ASSERT_EQ(messages.size(), shown + 1);
    const auto& message = messages.back().message;
    EXPECT_EQ(message.text, c.text);
    EXPECT_EQ(message.title, "Invalid Entry");
    EXPECT_EQ(message.buttons, prolarch::ui::Buttons::Ok);
    EXPECT_EQ(NodeRows(), before);
    EXPECT_EQ(rules_->Text(c.control), c.typed);  // the refused text stays in its box
    if (c.refused) AllowWrites("QX7391 System Data");
  }
}

TEST_F(SysDataTest, OneSaveWritesEveryChangedControl) {
  Open();
  rules_->Row().Edit("Job_Name", Value("SECOND NAME"));
  rules_->Row().Edit("chkTimeSync", Value(true));
  rules_->Row().Edit("PWRX_Inst", Value("4"));
  EXPECT_TRUE(rules_->SaveNodeData());
  EXPECT_EQ(Column("Job Name"), Value("SECOND NAME"));
  EXPECT_TRUE(Column("TimeSync").AsBool());
  EXPECT_EQ(Column("PWRX Installed").AsInt64(), 4);
  EXPECT_TRUE(rules_->Row().ChangedControls().empty());
  EXPECT_EQ(Column("Zone Boundary").AsInt64(), 150);  // columns without an edit are left alone
}

TEST_F(SysDataTest, OptionButtonsWriteTheThreeGroupsOnlyAfterTheLoad) {
  SysDataRules loading(session_.Databases, session_.Edit, session_.ProgramCheck, host_, main_, script_);
  EXPECT_TRUE(loading.OptionClicked({.battery = BatteryType::Nicad, .standby = 3, .inhibit = InhibitMode::Canada}));
  EXPECT_EQ(Column("Battery Type").AsInt64(), 1);  // nothing written before the load is complete

  Open();
  struct Step {
    OptionGroups clicked;
    int64_t type, standby, inhibit;
  };
  const Step steps[] = {
      {{BatteryType::Nicad, 1, InhibitMode::USA}, 2, 1, 0},
      {{BatteryType::LeadAcid, 1, InhibitMode::USA}, 1, 1, 0},
      {{BatteryType::LeadAcid, 2, InhibitMode::USA}, 1, 2, 0},
      {{BatteryType::LeadAcid, 2, InhibitMode::Canada}, 1, 2, 1},
  };
  for (const Step& step : steps) {
    EXPECT_TRUE(rules_->OptionClicked(step.clicked));
    EXPECT_EQ(Column("Battery Type").AsInt64(), step.type);
    EXPECT_EQ(Column("Battery Standby").AsInt64(), step.standby);
    EXPECT_EQ(Column("SignalSilenceInhibitMode").AsInt64(), step.inhibit);
  }
}

TEST_F(SysDataTest, ARefusedOptionSaveIsToldAndLeavesTheRow) {
  Open();
  RefuseEveryRow("QX7391 System Data");
  const auto before = NodeRows();
  EXPECT_FALSE(rules_->OptionClicked({.battery = BatteryType::Nicad, .standby = 2, .inhibit = InhibitMode::USA}));
  EXPECT_EQ(NodeRows(), before);
  ASSERT_EQ(MessageTexts().size(), 1u);
  EXPECT_EQ(MessageTexts()[0], "One or more values are prohibited by the validation rule: CHECK constraint failed: refused.");
}

TEST_F(SysDataTest, TheCloseChecksEachChangedBoxAndWritesOnlyWhatIsAccepted) {
  Open();
  rules_->Row().Edit("Job_Name", Value("CLOSING"));
  rules_->Row().Edit("Alarm_Ver", Value("4"));     // refused by its check
  rules_->Row().Edit("PWRX_Inst", Value("3"));
  rules_->Row().Edit("Low_Det_Zone", Value(""));   // an empty box is refused too
  rules_->Row().Edit("Ext_Equip_0", Value(true));
  rules_->Unload();
  EXPECT_EQ(Column("Job Name"), Value("CLOSING"));
  EXPECT_EQ(Column("Alarm Verification Time").AsInt64(), 30);
  EXPECT_EQ(Column("PWRX Installed").AsInt64(), 3);
  EXPECT_EQ(Column("Low Detector Zone").AsInt64(), 0);
  EXPECT_TRUE(Column("Terminal Supervision").AsBool());
  const std::vector<std::string> expected(2, "Entered value is not within range.  Please try again.");
  EXPECT_EQ(MessageTexts(), expected);
}

TEST_F(SysDataTest, AValueTheDatabaseRefusesAtTheCloseIsNotWritten) {
  Open();
  rules_->Row().Edit("Job_Name", Value("THIS JOB NAME IS FAR LONGER THAN FORTY CHARACTERS"));
  rules_->Row().Edit("PWRX_Inst", Value("5"));
  rules_->Unload();
  EXPECT_EQ(Column("Job Name"), Value("ALPHA"));
  EXPECT_EQ(Column("PWRX Installed").AsInt64(), 5);
  EXPECT_EQ(MessageTexts(), std::vector<std::string>{"Illegal Entry Reseting Field!"});
}

}  // namespace
