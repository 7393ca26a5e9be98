// Opening the system-data window: what the stored row and tables select, what the schema the
// database came from hides, and that opening writes nothing, bad stored values included.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "sys_data_fixture.h"
#include "sysdata/sys_data_controls.h"

using namespace pgmedit::sysdata;

namespace {

bool Hides(const SysDataForm& form, ModeControl control) {
  return std::ranges::find(form.hidden, control) != form.hidden.end();
}

TEST_F(SysDataTest, TheSchemaTheDatabaseCameFromHidesItsMissingControls) {
  using enum ModeControl;
  const std::vector<ModeControl> mode2 = {HighRateBatteryCharge, InhibitModeLabel, InhibitUsa, InhibitCanada};
  const std::vector<ModeControl> mode1 = {DaylightSaving, InternationalAlarm, AsrLockout, AsrLanFail,
                                          TxbSupportsDualPort};
  const std::vector<ModeControl> mode0 = {DetVerCountLabel, DetVerCount, AnxSupervisory, TimeSync, TimeSyncFrame};
  struct Case {
    double version;
    size_t hidden;       // how many controls are hidden
    bool mode0, mode1, mode2;
  };
  const Case cases[] = {
      {0, 0, false, false, false},  {2.77, 14, true, true, true}, {2.8, 14, true, true, true},
      {2.82, 9, false, true, true}, {2.9, 9, false, true, true},  {3.0, 4, false, false, true},
      {3.5, 0, false, false, false}, {2.5, 0, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    session_.Databases.OpenDbVersion = c.version;
    const SysDataForm form = Open();
    EXPECT_EQ(form.hidden.size(), c.hidden);
    for (auto control : mode0) EXPECT_EQ(Hides(form, control), c.mode0) << static_cast<int>(control);
    for (auto control : mode1) EXPECT_EQ(Hides(form, control), c.mode1) << static_cast<int>(control);
    for (auto control : mode2) EXPECT_EQ(Hides(form, control), c.mode2) << static_cast<int>(control);
  }
  EXPECT_EQ(kDesignHidden.size(), 3u);  // shown in no mode: Cut_Out_Time, HR Battery Charge, Dev. Blink column
}

TEST_F(SysDataTest, StoredValuesSelectTheOptionButtons) {
  struct Case {
    const char* set;  // the row's columns
    BatteryType battery;
    std::optional<int16_t> standby;
    PanelKind panel;
    InhibitMode inhibit;
  };
  using enum BatteryType;
  using enum PanelKind;
  using enum InhibitMode;
  const Case cases[] = {
      {"[Battery Type] = 2, [Battery Standby] = 0, [QX7391 Database] = -1, [SignalSilenceInhibitMode] = 0", Nicad, 0,
       QX7391, USA},
      {"[Battery Type] = 1, [Battery Standby] = 3, [QX7391 Database] = 0, [SignalSilenceInhibitMode] = 1", LeadAcid,
       3, QZ1190, Canada},
      {"[Battery Type] = 0, [Battery Standby] = 2, [QX7391 Database] = NULL, [SignalSilenceInhibitMode] = 5", LeadAcid,
       2, QZ1190, Canada},
      {"[Battery Type] = 7, [Battery Standby] = 4, [QX7391 Database] = -1, [SignalSilenceInhibitMode] = NULL",
       LeadAcid, std::nullopt, QX7391, Canada},
      {"[Battery Type] = NULL, [Battery Standby] = NULL, [QX7391 Database] = -1, [SignalSilenceInhibitMode] = 0",
       LeadAcid, std::nullopt, QX7391, USA},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.set);
    Exec(std::string("UPDATE [QX7391 System Data] SET ") + c.set + " WHERE [NetworkID] = 1 AND [Node ID] = 1");
    const SysDataForm form = Open();
    EXPECT_EQ(form.options.battery, c.battery);
    EXPECT_EQ(form.options.standby, c.standby);
    EXPECT_EQ(form.panel, c.panel);
    EXPECT_EQ(form.options.inhibit, c.inhibit);
  }
}

TEST_F(SysDataTest, OpeningAndClosingWithoutAnEditWritesNothing) {
  const auto before = NodeRows();
  const SysDataForm form = Open();
  rules_->Unload();
  EXPECT_EQ(NodeRows(), before);
  EXPECT_TRUE(form.loops[0].installed);
  EXPECT_FALSE(form.loops[0].style6);  // "Style4/6" True is Style 4
  EXPECT_TRUE(form.loops[1].style6);
  EXPECT_FALSE(form.loops[2].installed);
  EXPECT_EQ(form.annunciators[0].label, "FRONT");
  EXPECT_EQ(form.annunciators[1].label, "BACK");
  EXPECT_FALSE(form.annunciators[2].installed);
  EXPECT_EQ(session_.Edit.ZoneBoundary, 150);
  EXPECT_EQ(session_.Edit.DialcomAddress, 0);
  EXPECT_EQ(rules_->Text("Job_Name"), "ALPHA");
  EXPECT_TRUE(form.deviceNoBlink == !rules_->Checked("Local_Param_7"));
  EXPECT_TRUE(rules_->LoadComplete());
}

TEST_F(SysDataTest, CheckErrorsMarkExactlyTheirAnnunciators) {
  EXPECT_EQ(std::ranges::count(Open().annunciators, true, &AnnunciatorState::hasErrors), 0);
  Exec("INSERT INTO AnnunciatorErrors ([NetworkID], [Node ID], [Annun ID], [Annun Point ID]) VALUES "
       "(1, 1, 2, 1), (1, 1, 17, 3), (1, 1, 17, 4), (1, 2, 5, 1), (2, 1, 6, 1)");
  const SysDataForm form = Open();
  for (int i = 0; i < 32; ++i) EXPECT_EQ(form.annunciators[i].hasErrors, i == 1 || i == 16) << i + 1;
  EXPECT_EQ(rules_->AnnunciatorPage().AnnunciatorErrors()[16], true);
}

TEST_F(SysDataTest, StoredValuesTheWindowCannotShowAreLeftAsTheyWere) {
  Exec("INSERT INTO [QX7391 Loop Data] ([NetworkID], [Node ID], [Loop ID]) VALUES (1, 1, 0), (1, 1, 11)");
  Exec("INSERT INTO [QX7391 Annunciators] ([NetworkID], [Node ID], [Annunciator ID], [Label]) VALUES "
       "(1, 1, 0, 'ZERO'), (1, 1, 33, 'OVER'), (1, 1, 5, NULL)");
  Exec("UPDATE [QX7391 System Data] SET [Battery Standby] = 7 WHERE [NetworkID] = 1 AND [Node ID] = 1");
  const auto before = NodeRows();
  const SysDataForm form = Open();
  EXPECT_EQ(std::ranges::count(form.loops, true, &LoopState::installed), 2);
  EXPECT_EQ(std::ranges::count(form.annunciators, true, &AnnunciatorState::installed), 3);
  EXPECT_TRUE(form.annunciators[4].installed);
  EXPECT_EQ(form.annunciators[4].label, "");
  EXPECT_FALSE(form.options.standby.has_value());
  // An option click saves the groups without a standby selected: the stored 7 stays.
  EXPECT_TRUE(rules_->OptionClicked({.battery = BatteryType::Nicad, .standby = std::nullopt, .inhibit = InhibitMode::USA}));
  EXPECT_EQ(Column("Battery Standby").AsInt64(), 7);
  EXPECT_EQ(Column("Battery Type").AsInt64(), 2);
  Exec("UPDATE [QX7391 System Data] SET [Battery Type] = 1 WHERE [NetworkID] = 1 AND [Node ID] = 1");
  rules_->Unload();
  EXPECT_EQ(NodeRows(), before);
}

TEST_F(SysDataTest, ANodeWithoutItsSystemDataRowIsToldAndNotOpened) {
  Exec("DELETE FROM [QX7391 System Data] WHERE [NetworkID] = 1 AND [Node ID] = 1");
  SysDataRules rules(session_.Databases, session_.Edit, session_.ProgramCheck, host_, main_, script_);
  EXPECT_FALSE(rules.Load().has_value());
  ASSERT_EQ(MessageTexts().size(), 1u);
  EXPECT_EQ(MessageTexts()[0], "The system data of node 1 of site 1 is missing; the node cannot be edited.");
}

TEST(SysDataHelp, StatusLineTextsByControl) {
  struct Case {
    std::string_view control;
    std::optional<std::string_view> text;  // nothing: the status line keeps its text
  };
  const Case cases[] = {
      {"Job_Name", "Job Name up to 40 Characters"},
      {"AnnunInst_7", "Select to install Annunciator Panel"},
      {"Annun_Label_31", "Click here to Edit Panel's Points"},
      {"Type_Label_12", "Click here to select point type"},
      {"Battery_Capacity", "Select the battery capacity -  9 to 32 Ah"},
      {"DIALCOM_Address", "Address of DIALCOM 1-32,  0 = Disabled"},
      {"Labela_6", "Address of DIALCOM - 0 = Disabled"},
      {"Labela_7", "Detectors assigned to this zone will have high day / night sensitivity"},
      {"Low_Det_Zone", "Detectors assigned to this zone will have low day / night sensitivity"},
      {"Labela_0", ""},
      {"Labela_13", std::nullopt},
      {"Det_Ver_Count", "Select the Detector Verification Trouble count"},
      {"SSTabMain", ""},
      {"Panel3D4", ""},
      {"SSPanel1", std::nullopt},
      {"PanelType_0", std::nullopt},
      {"sschkDeviceBlink", std::nullopt},
      {"Additional_Param_9", std::nullopt},
      {"PXB_Parameters_4", ""},
      {"PXB_Parameters_1", "TXB threshold settings  -  Selected = High"},
      {"LoopInstalled_3", "Loop Interface Board installed"},
      {"Style6_9", "Loop has Style 6 wiring"},
      {"Local_Param_0", "NFPA 72-1993 (72A) Local Fire Alarm Systems  Software ID = EVGA  Address = L1M96"},
  };
  for (const Case& c : cases) EXPECT_EQ(HelpText(c.control), c.text) << c.control;
}

}  // namespace
