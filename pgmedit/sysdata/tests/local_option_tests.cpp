// The local parameters: NFPA 72A, 72B and 72C reserve modules on loop 1 and 72A clears tracking;
// the option boxes save the row; "Dev. No Blink" stores "Device Blink" inverted.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <prolarch/dao/recordset.h>

#include "sys_data_fixture.h"

using namespace pgmedit::sysdata;
using prolarch::dao::Value;
using prolarch::ui::Answer;

namespace {

constexpr const char* kTrackingQuestion =
    "Selecting NFPA 72A results in the removal of tracking options for all currently installed FACP fire alarm "
    "points.";

class LocalOptionTest : public SysDataTest {
protected:
  void SetUp() override {
    SysDataTest::SetUp();
    rules_ = nullptr;
  }
  void OpenWithRefresh() {
    rules_ = std::make_unique<SysDataRules>(session_.Databases, session_.Edit, session_.ProgramCheck, host_, main_,
                                            script_, [this] { ++refreshes_; });
    ASSERT_TRUE(rules_->Load().has_value());
  }
  // Loop 1's modules from 96 up, as "device:type".
  std::vector<std::string> Modules() {
    std::vector<std::string> modules;
    auto rs = Db().OpenRecordset(
        "SELECT [Device ID], [Type ID], [CBE] FROM [QX7391 Device Data] WHERE [NetworkID] = 1 AND [Node ID] = 1 AND "
        "[Loop ID] = 1 AND [Type] = 2 AND [Device ID] >= 96 ORDER BY [Device ID]");
    for (; !rs.Eof(); rs.MoveNext())
      modules.push_back(rs.Field(0).AsText() + ":" + rs.Field(1).AsText() + ":" + rs.Field(2).AsText());
    return modules;
  }
  int refreshes_ = 0;
};

TEST_F(LocalOptionTest, NfpaOptionsReserveTheirModulesOnLoopOne) {
  struct Case {
    int16_t index;
    bool on;                      // the box's new state
    const char* existing;         // module rows before, as SQL values, or ""
    std::vector<Answer> answers;
    std::vector<std::string> messages;
    std::vector<std::string> modules;  // afterwards
    bool column;                  // the option's column afterwards
    bool outOfDate;               // the checks are out of date afterwards (never acknowledged before)
    int refreshes;
  };
  const std::string notice72A = "NFPA 72A requires the use of L1M96.  This device will be installed.";
  const std::string replace72C =
      "NFPA 72C requires the use of L1M98 and L1M99.  One or both of these devices is currently installed and will "
      "be replaced.";
  const std::string remove72B = "NFPA 72B required the use of L1M97 this device will be removed.";
  const Case cases[] = {
      {0, true, "", {Answer::Ok, Answer::Ok}, {kTrackingQuestion, notice72A}, {"96:42:OR()"}, true, true, 1},
      {0, true, "", {Answer::Cancel}, {kTrackingQuestion}, {}, false, false, 0},
      {2, true, "(1, 1, 1, 99, 2, 30, '(Z1)')", {Answer::Ok}, {replace72C}, {"98:44:OR()", "99:44:OR()"}, true, true, 1},
      {2, true, "(1, 1, 1, 99, 2, 30, '(Z1)')", {Answer::Cancel}, {replace72C}, {"99:30:(Z1)"}, false, false, 0},
      {1, false, "(1, 1, 1, 97, 2, 43, 'OR()')", {Answer::Ok}, {remove72B}, {}, false, true, 1},
      {1, false, "(1, 1, 1, 97, 2, 43, 'OR()')", {Answer::Cancel}, {remove72B}, {"97:43:OR()"}, true, false, 1},
  };
  const char* columns[] = {"NFPA 72A", "NFPA 72B", "NFPA 72C"};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(columns[c.index]) + (c.on ? " on" : " off"));
    Exec("DELETE FROM [QX7391 Device Data] WHERE [Loop ID] = 1 AND [Device ID] >= 96");
    if (*c.existing)
      Exec(std::string("INSERT INTO [QX7391 Device Data] ([NetworkID], [Node ID], [Loop ID], [Device ID], [Type], "
                       "[Type ID], [CBE]) VALUES ") + c.existing);
    Exec(std::string("UPDATE [QX7391 System Data] SET [") + columns[c.index] + "] = " + (c.on ? "0" : "-1") +
         " WHERE [NetworkID] = 1 AND [Node ID] = 1");
    session_.ProgramCheck.ChecksUpToDate = pgmedit::CheckState::NeverAcknowledged;
    refreshes_ = 0;
    OpenWithRefresh();
    const size_t shown = MessageTexts().size();
    for (Answer answer : c.answers) script_.QueueAnswer(answer);
    const std::string control = "Local_Param_" + std::to_string(c.index);
    rules_->Row().Edit(control, Value(c.on));
    rules_->LocalOptions().LocalParamClicked(c.index);
    const std::vector<std::string> all = MessageTexts();
    EXPECT_EQ(std::vector<std::string>(all.begin() + static_cast<long>(shown), all.end()), c.messages);
    EXPECT_EQ(Modules(), c.modules);
    EXPECT_EQ(Column(columns[c.index]).AsBool(), c.column);
    EXPECT_EQ(rules_->Checked(control), c.column);
    EXPECT_EQ(session_.ProgramCheck.ChecksUpToDate == pgmedit::CheckState::OutOfDate, c.outOfDate);
    EXPECT_EQ(refreshes_, c.refreshes);
  }
}

TEST_F(LocalOptionTest, Nfpa72AClearsTrackingOfFireAlarmPointsInEveryNode) {
  // Types 5 (group 1), 1 (group 4), 41 and 56 (group 4, kept), 30 (group 8) in two nodes.
  for (const char* node : {"(1, 1", "(2, 1"})
    for (const char* point : {", 3, 1, 1, 5, -1)", ", 3, 2, 1, 1, -1)", ", 3, 3, 1, 41, -1)", ", 3, 4, 1, 56, -1)",
                              ", 3, 5, 2, 30, -1)"})
      Exec(std::string("INSERT INTO [QX7391 Device Data] ([NetworkID], [Node ID], [Loop ID], [Device ID], [Type], "
                       "[Type ID], [Tracking]) VALUES ") + node + point);
  OpenWithRefresh();
  script_.QueueAnswer(Answer::Ok);
  script_.QueueAnswer(Answer::Ok);
  rules_->Row().Edit("Local_Param_0", Value(true));
  rules_->LocalOptions().LocalParamClicked(0);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM [QX7391 Device Data] WHERE [Loop ID] = 3 AND [Tracking] <> 0 AND "
                  "[Type ID] IN (41, 56, 30)"),
            6);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM [QX7391 Device Data] WHERE [Loop ID] = 3 AND [Tracking] <> 0"), 6);
}

TEST_F(LocalOptionTest, AFailedSaveOfTheOptionLeavesModulesAndTrackingAsTheyWere) {
  Exec("INSERT INTO [QX7391 Device Data] ([NetworkID], [Node ID], [Loop ID], [Device ID], [Type], [Type ID], "
       "[Tracking]) VALUES (2, 1, 3, 1, 1, 5, -1)");
  RefuseEveryRow("QX7391 System Data");
  OpenWithRefresh();
  const auto before = NodeRows();
  script_.QueueAnswer(Answer::Ok);
  script_.QueueAnswer(Answer::Ok);
  rules_->Row().Edit("Local_Param_0", Value(true));
  rules_->LocalOptions().LocalParamClicked(0);
  EXPECT_EQ(NodeRows(), before);
  EXPECT_EQ(Count("SELECT [Tracking] FROM [QX7391 Device Data] WHERE [NetworkID] = 2 AND [Loop ID] = 3"), -1);
  EXPECT_FALSE(rules_->Checked("Local_Param_0"));
  EXPECT_EQ(session_.ProgramCheck.ChecksUpToDate, pgmedit::CheckState::NeverAcknowledged);
  EXPECT_EQ(refreshes_, 0);
  EXPECT_EQ(MessageTexts().back(), "One or more values are prohibited by the validation rule: CHECK constraint failed: refused.");
}

TEST_F(LocalOptionTest, OptionBoxesWriteTheirColumns) {
  struct Case {
    const char* control;
    const char* column;
  };
  const Case cases[] = {
      {"Additional_Param_6", "Modem"},        {"Additional_Param_0", "Printer Error Continue"},
      {"Ext_Equip_7", "Z8 Devices"},          {"Ext_Equip_11", "Printer Trouble Inhibit"},
      {"PXB_Parameters_3", "Dual Port"},      {"PXB_Parameters_6", "TXB Supports Dual Port"},
      {"Local_Param_6", "Event Reminder"},    {"chkTimeSync", "TimeSync"},
  };
  OpenWithRefresh();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.control);
    const bool was = Column(c.column).AsBool();
    rules_->Row().Edit(c.control, Value(!was));
    if (std::string(c.control).starts_with("Local_Param_")) {
      rules_->LocalOptions().LocalParamClicked(6);
    } else {
      rules_->Fields().LeaveField(c.control);
    }
    if (std::string(c.control) == "chkTimeSync") {
      EXPECT_EQ(Column(c.column).AsBool(), was);  // it waits for the next save
      rules_->SaveNodeData();
    }
    EXPECT_EQ(Column(c.column).AsBool(), !was);
  }
  rules_->LocalOptions().DeviceNoBlinkClicked(true);
  EXPECT_FALSE(Column("Device Blink").AsBool());
  rules_->LocalOptions().DeviceNoBlinkClicked(false);
  EXPECT_TRUE(Column("Device Blink").AsBool());
}

}  // namespace
