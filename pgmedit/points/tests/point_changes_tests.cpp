#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <prolarch/dao/recordset.h>
#include <prolarch/dao/refused_writes.h>

#include "node_fixture.h"
#include "points/copy_loop_rules.h"
#include "points/point_changes.h"
#include "session_fixture.h"

namespace {

namespace dao = prolarch::dao;
using pgmedit::points::DeleteReason;
using pgmedit::points::InstallValues;
using pgmedit::points::PointControls;
using pgmedit::points::PointWindowIdentity;
using pgmedit::points::Sensitivity;

class PointChangesTest : public SessionTest {
protected:
  void SetUp() override {
    OpenDatabase();
    session_.Edit.Current = {1, 1};
    session_.Edit.ZoneBoundary = 200;
  }
  dao::Database& Db() { return *session_.Databases.MainDb.db; }
  // The parts of the session that the point changes take.
  pgmedit::OpenDatabases& databases_ = session_.Databases;
  pgmedit::NodeEdit& edit_ = session_.Edit;
  pgmedit::CheckStatus& check_ = session_.ProgramCheck;
  void Add(int16_t loop, int16_t type, int16_t device, const std::string& extra = "", const std::string& values = "") {
    Db().Execute("INSERT INTO [QX7391 Device Data] ([NetworkID], [Node ID], [Loop ID], [Type], [Device ID]" + extra +
                     ") VALUES (1, 1, ?, ?, ?" + values + ")",
                 {loop, type, device});
  }
  // The columns of one point, as text ("" for Null).
  std::vector<std::string> Row(int16_t loop, int16_t type, int16_t device) {
    dao::Recordset rs = Db().OpenRecordset(
        "select * from [QX7391 Device Data] where [NetworkID] = 1 and [Node ID] = 1 and [Loop ID] = ? and [Type] = ? "
        "and [Device ID] = ?",
        dao::RecordsetType::Snapshot, std::vector<dao::Value>{loop, type, device});
    std::vector<std::string> row;
    if (rs.Eof()) return row;
    for (size_t i = 0; i < rs.Fields().size(); ++i) row.push_back(rs.Field(static_cast<int32_t>(i)).AsTextOr(""));
    return row;
  }
  std::string Column(int16_t loop, int16_t type, int16_t device, const char* column) {
    dao::Recordset rs = Db().OpenRecordset(
        std::string("select [") + column +
            "] from [QX7391 Device Data] where [NetworkID] = 1 and [Node ID] = 1 and [Loop ID] = ? and [Type] = ? "
            "and [Device ID] = ?",
        dao::RecordsetType::Snapshot, std::vector<dao::Value>{loop, type, device});
    return rs.Eof() ? "<none>" : rs.Field(column).AsTextOr("");
  }
  std::vector<prolarch::ui::MessageRequest> Messages() const {
    std::vector<prolarch::ui::MessageRequest> messages;
    for (const auto& call : script_.CallsOf(prolarch::ui::Call::Kind::Message)) messages.push_back(call.message);
    return messages;
  }
  std::vector<std::string> Prompts() const {
    std::vector<std::string> prompts;
    for (const auto& call : script_.CallsOf(prolarch::ui::Call::Kind::Input)) prompts.push_back(call.input.title);
    return prompts;
  }
  const PointWindowIdentity zones_ = PointWindowIdentity::FromTag(0);
  const PointWindowIdentity loop3Detectors_ = PointWindowIdentity::FromTag(3);
};

TEST_F(PointChangesTest, InstallStoresWhatThePanelShows) {
  struct Case {
    const char* what;
    PointControls controls;
    // Verification or Silence, Tracking, Day/Night or Walktest, Sensitivity, CBE, CCBE
    std::vector<std::string> stored;
  };
  PointControls forward;
  forward.forwardBox = true;
  PointControls reverseCcbe;
  reverseCcbe.reverseBox = true;
  reverseCcbe.ccbeBox = true;
  PointControls options = forward;
  options.verify = {true, true, true};
  options.silence = {true, true, false};
  options.tracking = {true, false, true};
  options.walktest = {false, true, true};
  options.dayNight = {true, true, true};
  options.sensitivityShown = true;
  options.sensitivity = Sensitivity::High;
  PointControls silence = forward;
  silence.silence = {true, true, true};
  silence.sensitivityShown = true;
  silence.sensitivity = Sensitivity::Low;
  PointControls hiddenOptions;
  hiddenOptions.verify = {false, true, true};
  hiddenOptions.sensitivity = Sensitivity::High;
  const std::vector<Case> cases = {
      {"forward box", forward, {"0", "0", "0", "0", "(Z1)", "()"}},
      {"reverse and CCBE boxes", reverseCcbe, {"0", "0", "0", "0", "OR(Z2)", "OR(N1Z3)"}},
      {"every option shown", options, {"-1", "-1", "-1", "1", "(Z1)", "()"}},
      {"silence and low", silence, {"-1", "0", "0", "2", "(Z1)", "()"}},
      {"no equation, options hidden", hiddenOptions, {"0", "0", "0", "0", "()", "()"}},
  };
  Add(3, 1, 1, ", [CCBE]", ", 'OLD'");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    InstallValues values{64, "HALL", "2", "5", c.controls, "(Z1)", "OR(Z2)", "OR(N1Z3)", true};
    session_.ProgramCheck.ChecksUpToDate = pgmedit::CheckState::UpToDate;
    ASSERT_TRUE(pgmedit::points::InstallPoint(databases_, edit_, check_, script_, loop3Detectors_, 1, values));
    EXPECT_EQ(session_.ProgramCheck.ChecksUpToDate, pgmedit::CheckState::OutOfDate);
    std::vector<std::string> stored;
    for (const char* column : {"Verification or Silence", "Tracking", "Day/Night Setting or Walktest", "Sensitivity",
                               "CBE", "CCBE"})
      stored.push_back(Column(3, 1, 1, column));
    EXPECT_EQ(stored, c.stored);
    EXPECT_EQ(Column(3, 1, 1, "Type ID"), "64");
    EXPECT_EQ(Column(3, 1, 1, "Device Label"), "HALL");
    EXPECT_EQ(Column(3, 1, 1, "Annunciator Panel Map"), "2");
    EXPECT_EQ(Column(3, 1, 1, "Annunciator Point Map"), "5");
    EXPECT_EQ(Column(3, 1, 1, "Forward Activated"), "-1");
  }
  EXPECT_TRUE(Messages().empty());
}

TEST_F(PointChangesTest, ARefusedInstallLeavesTheRowAsItWas) {
  Add(3, 1, 1, ", [Device Label], [CBE]", ", 'OLD', '(Z9)'");
  const auto before = Row(3, 1, 1);
  // The row refuses the label the install writes.
  prolarch::dao::test::RefuseRows(session_.Databases.MainDb.path, "QX7391 Device Data", "[Device Label] = 'NEW'");
  PointControls controls;
  controls.forwardBox = true;
  controls.sensitivityShown = true;
  session_.ProgramCheck.ChecksUpToDate = pgmedit::CheckState::UpToDate;
  EXPECT_FALSE(pgmedit::points::InstallPoint(databases_, edit_, check_, script_, loop3Detectors_, 1,
                                             InstallValues{64, "NEW", "0", "0", controls, "(Z1)", "OR()", "()", true}));
  EXPECT_EQ(Row(3, 1, 1), before);
  EXPECT_EQ(session_.ProgramCheck.ChecksUpToDate, pgmedit::CheckState::UpToDate);
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Messages()[0].title, "Check Data");
  EXPECT_NE(Messages()[0].text.find("refused"), std::string::npos);

  EXPECT_FALSE(
      pgmedit::points::InstallPoint(databases_, edit_, check_, script_, loop3Detectors_, 1,
                                    InstallValues{std::nullopt, "NEW", "0", "0", {}, "()", "OR()", "()", true}));
  EXPECT_EQ(Row(3, 1, 1), before) << "no type chosen: nothing stored";
}

TEST_F(PointChangesTest, ACopyFillsTheClipboardOnlyWhenEveryColumnCanBeRead) {
  struct Case {
    const char* column;  // the column left empty
    bool copies;
  };
  const std::vector<Case> cases = {
      {"CBE", false},          {"CCBE", false},         {"Type ID", false},      {"Annunciator Panel Map", false},
      {"Forward Activated", false}, {"Tracking", false}, {"Day/Night Setting or Walktest", false},
      {"Device Label", true},  {"Verification or Silence", true}, {"Sensitivity", true},
  };
  Add(3, 1, 7, ", [Type ID], [Device Label], [CBE], [Sensitivity], [Verification or Silence]",
      ", 64, 'KEEP', '(Z4)', 1, -1");
  ASSERT_TRUE(pgmedit::points::CopyPoint(databases_, edit_, script_, loop3Detectors_, 7));
  const pgmedit::ClipPoint good = session_.Edit.PointClipboard;
  EXPECT_EQ(good.Kind, pgmedit::PointType::Detector);
  EXPECT_EQ(good.Sensitivity, " 1");
  EXPECT_EQ(good.DeviceLabel, "KEEP");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.column);
    Db().Execute("DELETE FROM [QX7391 Device Data] WHERE [Loop ID] = 3 AND [Device ID] = 8");
    Add(3, 1, 8, ", [Type ID], [Device Label], [CBE], [Sensitivity]", ", 60, 'OTHER', '(Z5)', 2");
    Db().Execute(std::string("UPDATE [QX7391 Device Data] SET [") + c.column +
                 "] = NULL WHERE [Loop ID] = 3 AND [Device ID] = 8");
    session_.Edit.PointClipboard = good;
    const size_t before = Messages().size();
    EXPECT_EQ(pgmedit::points::CopyPoint(databases_, edit_, script_, loop3Detectors_, 8), c.copies);
    if (c.copies) {
      EXPECT_EQ(session_.Edit.PointClipboard.CBE, "(Z5)");
    } else {
      EXPECT_EQ(session_.Edit.PointClipboard.DeviceLabel, "KEEP") << "a failed copy leaves the clipboard as it was";
      EXPECT_EQ(session_.Edit.PointClipboard.TypeID, 64);
      ASSERT_EQ(Messages().size(), before + 1);
      EXPECT_EQ(Messages().back().text, "Please select a device row for copying.");
    }
  }
  EXPECT_EQ(session_.Edit.PointClipboard.Sensitivity, "") << "an empty sensitivity copies as empty text";
  EXPECT_FALSE(pgmedit::points::CopyPoint(databases_, edit_, script_, loop3Detectors_, std::nullopt));
}

TEST_F(PointChangesTest, APasteAsksForAnAddressAndCreatesThePointWithTheClipboardsColumns) {
  Add(3, 1, 7, ", [Type ID], [Device Label], [CBE], [CCBE], [Sensitivity]", ", 64, 'MOVED', '(Z4)', 'OR(N1Z2)', NULL");
  ASSERT_TRUE(pgmedit::points::CopyPoint(databases_, edit_, script_, loop3Detectors_, 7));
  // Other kinds do nothing, without a question.
  for (int16_t tag : {0, 13})
    EXPECT_FALSE(pgmedit::points::PastePoint(databases_, edit_, check_, script_, PointWindowIdentity::FromTag(tag)));
  EXPECT_TRUE(Prompts().empty());

  struct Case {
    std::string answer;
    std::optional<int16_t> created;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"12 and letters", 12, ""}, {"0", std::nullopt, "Devices must be between 1 and 99"},
      {"100", std::nullopt, "Devices must be between 1 and 99"}, {"2.5", 2, ""}, {"3.5", 4, ""},
      {"40000", std::nullopt, "Devices must be between 1 and 99"}, {"12", std::nullopt, "Device 12 is already installed!"},
      {"", std::nullopt, ""}};
  const PointWindowIdentity loop5 = PointWindowIdentity::FromTag(5);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    script_.QueueInput(c.answer);
    const size_t before = Messages().size();
    EXPECT_EQ(pgmedit::points::PastePoint(databases_, edit_, check_, script_, loop5), c.created);
    ASSERT_EQ(Messages().size() - before, c.message.empty() ? 0u : 1u);
    if (!c.message.empty()) {
      EXPECT_EQ(Messages().back().text, c.message);
    }
  }
  EXPECT_EQ(Prompts().front(), "Paste Device");
  EXPECT_EQ(Column(5, 1, 12, "Device Label"), "MOVED");
  EXPECT_EQ(Column(5, 1, 12, "Type ID"), "64");
  EXPECT_EQ(Column(5, 1, 12, "CBE"), "(Z4)");
  EXPECT_EQ(Column(5, 1, 12, "CCBE"), "()") << "a detector keeps the new row's CCBE";
  EXPECT_EQ(Column(5, 1, 12, "Sensitivity"), "0") << "an empty copied sensitivity keeps the default";
  EXPECT_EQ(session_.ProgramCheck.ChecksUpToDate, pgmedit::CheckState::OutOfDate);
}

TEST_F(PointChangesTest, PastedZonesTakeTheirTypeFromTheBoundary) {
  Add(0, 3, 30, ", [Type ID], [CCBE], [Forward Activated]", ", 23, 'OR(N2Z9)', 0");
  ASSERT_TRUE(pgmedit::points::CopyPoint(databases_, edit_, script_, zones_, 30));
  for (const auto& [answer, zone] : std::vector<std::pair<std::string, int16_t>>{{"17", 17}, {"200", 200}, {"201", 201}}) {
    script_.QueueInput(answer);
    ASSERT_EQ(pgmedit::points::PastePoint(databases_, edit_, check_, script_, zones_), zone);
  }
  EXPECT_EQ(Prompts().front(), "Paste Zone");
  const std::vector<std::vector<std::string>> expected = {
      {"22", "-1", "()"}, {"22", "-1", "()"}, {"23", "0", "OR(N2Z9)"}};
  int index = 0;
  for (int16_t zone : {17, 200, 201}) {
    EXPECT_EQ((std::vector<std::string>{Column(0, 3, zone, "Type ID"), Column(0, 3, zone, "Forward Activated"),
                                        Column(0, 3, zone, "CCBE")}),
              expected[static_cast<size_t>(index++)])
        << zone;
  }
  script_.QueueInput("241");
  EXPECT_FALSE(pgmedit::points::PastePoint(databases_, edit_, check_, script_, zones_));
  EXPECT_EQ(Messages().back().text, "Zones must be between 1 and 240");
  EXPECT_EQ(Messages().back().title, "Invalid Entry");
}

TEST_F(PointChangesTest, AnAddTestsTheAddressAsTypedAndGivesEachKindItsDefaults) {
  Add(0, 3, 12);
  struct Case {
    std::string answer;
    std::optional<int16_t> created;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"0.5", std::nullopt, "Zones must be between 1 and 240"},
      {"240.5", std::nullopt, "Zones must be between 1 and 240"},
      {"1.4", std::nullopt, "Device 1.4 is already installed!"},
      {"4.4", 4, ""},
      {"2.5", 2, ""},
      {"11.6", std::nullopt, "Device 11.6 is already installed!"},
      {"12.0", std::nullopt, "Device 12 is already installed!"},
      {"200.4", 200, ""},
      {"200", std::nullopt, "Device 200 is already installed!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    script_.QueueInput(c.answer);
    const size_t before = Messages().size();
    EXPECT_EQ(pgmedit::points::AddNewPoint(databases_, edit_, check_, script_, zones_), c.created);
    ASSERT_EQ(Messages().size() - before, c.message.empty() ? 0u : 1u);
    if (!c.message.empty()) {
      EXPECT_EQ(Messages().back().text, c.message);
    }
  }
  EXPECT_EQ(Prompts().front(), "New Zone");
  // 200.4 lies above the boundary 200 as typed: a reverse zone.
  EXPECT_EQ((std::vector<std::string>{Column(0, 3, 200, "Type ID"), Column(0, 3, 200, "Forward Activated"),
                                      Column(0, 3, 200, "CBE")}),
            (std::vector<std::string>{"23", "0", "OR()"}));
  EXPECT_EQ((std::vector<std::string>{Column(0, 3, 4, "Type ID"), Column(0, 3, 4, "Forward Activated"),
                                      Column(0, 3, 4, "CBE")}),
            (std::vector<std::string>{"22", "-1", "()"}));
  for (const auto& [tag, typeId] : std::vector<std::pair<int16_t, std::string>>{{3, "0"}, {13, "3"}}) {
    script_.QueueInput("5");
    const PointWindowIdentity window = PointWindowIdentity::FromTag(tag);
    ASSERT_EQ(pgmedit::points::AddNewPoint(databases_, edit_, check_, script_, window), 5);
    EXPECT_EQ(Column(3, pgmedit::StoredType(window.type), 5, "Type ID"), typeId);
    EXPECT_EQ(Column(3, pgmedit::StoredType(window.type), 5, "Forward Activated"), "-1");
    EXPECT_EQ(Column(3, pgmedit::StoredType(window.type), 5, "CBE"), "()");
    EXPECT_EQ(Column(3, pgmedit::StoredType(window.type), 5, "Verification Count"), "0");
  }
  EXPECT_EQ(Prompts().back(), "New Device");
}

TEST_F(PointChangesTest, TheDeleteCutsThePointAndStopsWhereItMust) {
  Db().Execute("UPDATE [QX7391 System Data] SET [NFPA 72A] = -1 WHERE [NetworkID] = 1 AND [Node ID] = 1");
  Add(1, 2, 96, ", [Device Label]", ", 'RESERVED'");
  Add(3, 1, 7, ", [Device Label]", ", 'CUT ME'");
  Add(3, 1, 8, ", [Device Label], [CBE]", ", 'BROKEN', NULL");
  const PointWindowIdentity loop1Modules = PointWindowIdentity::FromTag(11);

  EXPECT_FALSE(pgmedit::points::DeletePoint(databases_, edit_, check_, script_, loop1Modules, 96, DeleteReason::Cut));
  EXPECT_EQ(Messages().back().text, "L1M96 is needed for NFPA 72A. Module cannot be edited.");
  EXPECT_EQ(Messages().back().title, "Device Edit");
  EXPECT_EQ(Column(1, 2, 96, "Device Label"), "RESERVED");

  session_.ProgramCheck.ChecksUpToDate = pgmedit::CheckState::UpToDate;
  ASSERT_TRUE(pgmedit::points::DeletePoint(databases_, edit_, check_, script_, loop3Detectors_, 7, DeleteReason::Cut));
  EXPECT_EQ(Column(3, 1, 7, "Device Label"), "<none>");
  EXPECT_EQ(session_.Edit.PointClipboard.DeviceLabel, "CUT ME");
  EXPECT_EQ(session_.ProgramCheck.ChecksUpToDate, pgmedit::CheckState::OutOfDate);

  session_.ProgramCheck.ChecksUpToDate = pgmedit::CheckState::UpToDate;
  EXPECT_FALSE(pgmedit::points::DeletePoint(databases_, edit_, check_, script_, loop3Detectors_, 8, DeleteReason::Cut));
  EXPECT_EQ(Messages().back().text, "Please select a device row for copying.");
  EXPECT_EQ(Column(3, 1, 8, "Device Label"), "BROKEN") << "not gone without being on the clipboard";
  EXPECT_EQ(session_.ProgramCheck.ChecksUpToDate, pgmedit::CheckState::UpToDate);
  ASSERT_TRUE(
      pgmedit::points::DeletePoint(databases_, edit_, check_, script_, loop3Detectors_, 8, DeleteReason::Uninstall));
  EXPECT_EQ(Column(3, 1, 8, "Device Label"), "<none>");
  EXPECT_EQ(session_.Edit.PointClipboard.DeviceLabel, "CUT ME") << "Uninstall leaves the clipboard as it was";
}

TEST_F(PointChangesTest, ALoopCopyAddsWhatTheTargetLacksAndRefreshesItsWindows) {
  Db().Execute("INSERT INTO [QX7391 Loop Data] ([NetworkID], [Node ID], [Loop ID]) VALUES (1, 1, 3)");
  EXPECT_EQ(pgmedit::points::CopyLoopChoices(databases_, edit_), (std::vector<std::string>{"1", "2", "3"}));
  Add(3, 1, 1, ", [Device Label]", ", 'KEPT'");

  EXPECT_FALSE(pgmedit::points::PerformCopy(databases_, edit_, check_, host_, script_, "", "1", "3"));
  EXPECT_EQ(Messages().back().text, "Blank selections are not allowed.  Please choose from the drop down lists.");
  EXPECT_FALSE(pgmedit::points::PerformCopy(databases_, edit_, check_, host_, script_, "Modules", "2", "2"));
  EXPECT_EQ(Messages().back().text, "The source and target loops must be different.");
  EXPECT_TRUE(host_.Requests().empty());

  session_.ProgramCheck.ChecksUpToDate = pgmedit::CheckState::UpToDate;
  ASSERT_TRUE(pgmedit::points::PerformCopy(databases_, edit_, check_, host_, script_, "All Devices", "1", "3"));
  EXPECT_EQ(Column(3, 1, 1, "Device Label"), "KEPT") << "an address the target holds is kept";
  EXPECT_EQ(Column(3, 2, 1, "Device Label"), "BELLS") << "the modules are copied too";
  EXPECT_EQ(session_.ProgramCheck.ChecksUpToDate, pgmedit::CheckState::OutOfDate);
  EXPECT_EQ(host_.Requests(), (std::vector<std::string>{"Refresh Device 3", "Refresh Device 13"}));
  EXPECT_EQ(Messages().size(), 2u);

  ASSERT_TRUE(pgmedit::points::PerformCopy(databases_, edit_, check_, host_, script_, "Detectors", "2", "3"));
  EXPECT_EQ(Column(3, 1, 5, "Device Label"), "STAIR");

  // The copy is one change: a run that fails ends it, reported once, and nothing of it stays. (The
  // copy skips a row a rule refuses: the table takes no row.)
  const std::string loop2Before = Column(2, 1, 5, "Device Label");
  prolarch::dao::test::RefuseDeletes(session_.Databases.MainDb.path, "QX7391 Device Data", "Loop ID");
  ASSERT_TRUE(pgmedit::points::PerformCopy(databases_, edit_, check_, host_, script_, "All Devices", "1", "2"));
  ASSERT_EQ(Messages().size(), 3u);
  EXPECT_EQ(Messages()[2].text, "Error during update");
  EXPECT_EQ(Column(2, 1, 5, "Device Label"), loop2Before);
}

}  // namespace
