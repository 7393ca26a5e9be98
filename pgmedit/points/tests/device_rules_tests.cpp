#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <prolarch/dao/plain_sqlite.h>
#include <prolarch/dao/recordset.h>

#include "points/device_rules.h"
#include "recording_main.h"
#include "session_fixture.h"

namespace {

using pgmedit::WindowId;
using pgmedit::points::DeviceRules;
using pgmedit::points::DoubleClickOutcome;
using pgmedit::points::EditPanelButton;
using pgmedit::points::EditPanelOutcome;
using pgmedit::points::InstallValues;
using pgmedit::points::PointControls;
using pgmedit::PointCommandStates;
using pgmedit::PointType;
using pgmedit::points::PointWindowIdentity;
namespace dao = prolarch::dao;

class DeviceRulesTest : public SessionTest {
protected:
  // Site 1 node 1 of the fixture, being edited.
  dao::Database& Edit() {
    dao::Database& db = OpenDatabase();
    session_.Edit.Current = {1, 1};
    return db;
  }
  // The first device type of the class.
  int16_t TypeOfClass(int16_t daType) {
    dao::Recordset rs = session_.Databases.MainDb.db->OpenRecordset(
        "select [Type ID] from [QX7391DeviceType] where [DaType] = ? order by [Type ID]", dao::RecordsetType::Snapshot,
        std::vector<dao::Value>{daType});
    return rs.Field("Type ID").AsInt16();
  }
  void AddPoint(int16_t loop, int16_t device, int16_t type, int16_t typeId) {
    session_.Databases.MainDb.db->Execute(
        "INSERT INTO [QX7391 Device Data] ([NetworkID], [Node ID], [Loop ID], [Device ID], [Type], [Type ID]) "
        "VALUES (1, 1, ?, ?, ?, ?)",
        {loop, device, type, typeId});
  }
  void AddErrors(int16_t loop, int16_t device, int16_t type, int count) {
    for (int i = 0; i < count; ++i)
      session_.Databases.MainDb.db->Execute(
          "INSERT INTO [DaErrors] ([NetworkID], [Node ID], [Loop ID], [Device ID], [Type ID], [Error Message]) "
          "VALUES (1, 1, ?, ?, ?, 'x')",
          {loop, device, type});
  }
  DeviceRules& Window(int16_t tag) {
    rules_.push_back(
        std::make_unique<DeviceRules>(session_.Databases, session_.Edit, session_.ProgramCheck, main_, script_, tag));
    rules_.back()->Load();
    return *rules_.back();
  }

  std::vector<prolarch::ui::MessageRequest> Messages() const {
    std::vector<prolarch::ui::MessageRequest> messages;
    for (const auto& call : script_.CallsOf(prolarch::ui::Call::Kind::Message)) messages.push_back(call.message);
    return messages;
  }

  RecordingMain main_;
  std::vector<std::unique_ptr<DeviceRules>> rules_;
};

TEST_F(DeviceRulesTest, TheTagDecidesLoopKindRowsCaptionsColumnsAndAddressFormat) {
  struct Case {
    int16_t tag;
    int16_t loop;
    PointType type;
    int16_t rowType;  // the [Type] stored
    std::string caption;
    std::vector<int> hidden;
    std::string heading7, heading8;
    std::string address;  // point 7's column 0
  };
  const std::vector<Case> cases = {
      {0, 0, PointType::Zone, 3, "Zones", {7, 8, 9, 10}, "Verify/Silence", "WT/DN", "Z-007"},
      {1, 1, PointType::Detector, 1, "Loop 1 Detectors", {6}, "Ver", "D/N", "D-07"},
      {10, 10, PointType::Detector, 1, "Loop 10 Detectors", {6}, "Ver", "D/N", "D-07"},
      {11, 1, PointType::Module, 2, "Loop 1 Modules", {6, 10}, "Sil", "Walk", "M-07"},
      {20, 10, PointType::Module, 2, "Loop 10 Modules", {6, 10}, "Sil", "Walk", "M-07"},
  };
  Edit();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    const PointWindowIdentity identity = PointWindowIdentity::FromTag(c.tag);
    AddPoint(identity.loop, 7, c.rowType, 0);
    DeviceRules& rules = Window(c.tag);
    EXPECT_EQ(rules.Identity().loop, c.loop);
    EXPECT_EQ(rules.Identity().type, c.type);
    EXPECT_EQ(pgmedit::StoredType(rules.Identity().type), c.rowType);
    EXPECT_EQ(rules.Identity().Caption(), c.caption);
    std::vector<int> hidden;
    for (int column = 0; column < 12; ++column)
      if (rules.Layout().hidden.test(static_cast<size_t>(column))) hidden.push_back(column);
    EXPECT_EQ(hidden, c.hidden);
    EXPECT_EQ(rules.Layout().headings[7], c.heading7);
    EXPECT_EQ(rules.Layout().headings[8], c.heading8);
    ASSERT_FALSE(rules.Rows().empty());
    const auto seven = std::find_if(rules.Rows().begin(), rules.Rows().end(), [](const auto& r) { return r.point.device == 7; });
    ASSERT_NE(seven, rules.Rows().end());
    for (const auto& row : rules.Rows()) {
      EXPECT_EQ(row.point.loop, c.loop);
      EXPECT_EQ(row.point.type, c.type);
    }
    EXPECT_EQ(rules.CellText(static_cast<size_t>(seven - rules.Rows().begin()), 0), c.address);
    EXPECT_EQ(rules.CellText(rules.Rows().size(), 0), "") << "the add row is empty";
  }
}

TEST_F(DeviceRulesTest, CellsShowYesNoAndSensitivityLetters) {
  Edit();
  session_.Databases.MainDb.db->ExecuteScript(
      "INSERT INTO [QX7391 Device Data] ([NetworkID], [Node ID], [Loop ID], [Device ID], [Type], [Type ID], "
      "[Verification or Silence], [Day/Night Setting or Walktest], [Tracking], [Sensitivity]) VALUES "
      "(1, 1, 3, 1, 1, 0, -1, 0, -1, 0), (1, 1, 3, 2, 1, 0, 0, -1, 0, 1), (1, 1, 3, 3, 1, 0, 0, 0, 0, 2);");
  DeviceRules& rules = Window(3);
  const std::vector<std::vector<std::string>> expected = {
      {"Yes", "No", "Yes", "M"}, {"No", "Yes", "No", "H"}, {"No", "No", "No", "L"}};
  for (size_t row = 0; row < expected.size(); ++row)
    for (int column = 7; column <= 10; ++column)
      EXPECT_EQ(rules.CellText(row, column), expected[row][static_cast<size_t>(column - 7)]) << row << "," << column;
}

TEST_F(DeviceRulesTest, TheDetectorsTypeListFollowsTheVersionTheDatabaseWasOpenedFrom) {
  const std::string first = "Select * from [QX7391DeviceType] where DaType >= 60 and DaType <= 69 and DaType <> 68";
  const std::string second = "Select * from [QX7391DeviceType] where DaType >= 60 and DaType <= 69";
  const std::string third = "Select * from [QX7391DeviceType] where DaType >= 58 and DaType <= 69";
  const std::vector<std::pair<double, std::string>> cases = {
      {2.77, first}, {2.80, first}, {2.82, second}, {2.9, second}, {3.0, third}, {0, third}};
  Edit();
  for (const auto& [version, sql] : cases) {
    SCOPED_TRACE(version);
    EXPECT_EQ(pgmedit::points::TypeListSql(PointType::Detector, version), sql);
    session_.Databases.OpenDbVersion = version;
    const DeviceRules& rules = Window(2);
    ASSERT_FALSE(rules.Types().empty());
    const int16_t lowest = sql == third ? 58 : 60;
    for (const auto& type : rules.Types()) {
      EXPECT_GE(type.daType, lowest);
      EXPECT_LE(type.daType, 69);
      if (sql == first) {
        EXPECT_NE(type.daType, 68);
      }
    }
  }
  session_.Databases.OpenDbVersion = 2.80;
  for (const auto& type : Window(0).Types()) EXPECT_TRUE(type.daType == 125 || type.daType == 126);
  const auto& modules = Window(11).Types();
  for (const auto& type : modules) EXPECT_TRUE((type.daType >= 1 && type.daType < 58) || (type.daType >= 70 && type.daType < 125));
  EXPECT_TRUE(std::is_sorted(modules.begin(), modules.end(), [](const auto& a, const auto& b) { return a.typeId < b.typeId; }));
}

TEST_F(DeviceRulesTest, TheCurrentRowSetsThePointCommands) {
  Edit();
  AddPoint(3, 1, 1, TypeOfClass(60));
  AddPoint(3, 2, 1, TypeOfClass(70));
  AddErrors(3, 2, 1, 2);
  struct Case {
    const char* what;
    std::optional<size_t> row;
    std::optional<PointType> clipboard;
    PointCommandStates commands;  // copy, paste, errors, edit, findForward, findReverse
  };
  const std::vector<Case> cases = {
      {"no row", std::nullopt, std::nullopt, {false, false, false, false, false, true}},
      {"add row", 2, std::nullopt, {false, false, false, false, false, true}},
      {"DaType 60, no errors", 0, std::nullopt, {true, false, false, true, true, false}},
      {"DaType 70, two errors", 1, std::nullopt, {true, false, true, true, true, true}},
      {"a detector copied", 0, PointType::Detector, {true, true, false, true, true, false}},
      {"a module copied", 0, PointType::Module, {true, false, false, true, true, false}},
  };
  DeviceRules& rules = Window(3);
  ASSERT_EQ(rules.Rows().size(), 2u);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    session_.Edit.PointClipboard.Kind = c.clipboard;
    EXPECT_EQ(rules.CommandsFor(c.row), c.commands);
  }
  EXPECT_FALSE(rules.Marked(0));
  EXPECT_TRUE(rules.Marked(1));

  session_.Edit.ActivePointTag = 5;
  rules.RowChanged(2);  // the add row changes nothing
  EXPECT_EQ(session_.Edit.ActivePointTag, 5);
  rules.RowChanged(1);
  EXPECT_EQ(session_.Edit.ActivePointTag, 3);
  EXPECT_TRUE(main_.pointCommands[static_cast<size_t>(pgmedit::PointCommand::Errors)]);
  rules.DisableEditMenus();
  EXPECT_EQ(main_.pointCommands, PointCommandStates{});

  // While the edit panel is open no point command is offered, a row change notwithstanding; its
  // close gives them back by the row.
  rules.RowChanged(1);
  rules.EditPanelOpened();
  EXPECT_EQ(main_.pointCommands, PointCommandStates{});
  rules.RowChanged(0);
  EXPECT_EQ(main_.pointCommands, PointCommandStates{});
  rules.EditPanelClosed(1);
  EXPECT_EQ(main_.pointCommands, rules.CommandsFor(1));
}

TEST_F(DeviceRulesTest, ARowWhoseErrorCountCannotBeReadIsDrawnPlainAfterOneRead) {
  Edit();
  AddPoint(3, 1, 1, 0);
  ReopenWithTemplate([](dao::Database& templateCopy) {
    templateCopy.ExecuteScript(
        "DROP VIEW [Device_Query];"
        "CREATE VIEW [Device_Query] AS SELECT d.*, t.[Description], t.[DaType], 'many' AS [Error Count] "
        "FROM [QX7391 Device Data] d LEFT JOIN [QX7391DeviceType] t ON t.[Type ID] = d.[Type ID];");
  });
  DeviceRules& rules = Window(3);
  ASSERT_EQ(rules.Rows().size(), 1u);
  EXPECT_FALSE(rules.Marked(0));
  EXPECT_FALSE(rules.CommandsFor(0)[static_cast<size_t>(pgmedit::PointCommand::Errors)]);
  EXPECT_EQ(rules.Queries(), 2) << "the rows and the type list, nothing read again";
}

TEST_F(DeviceRulesTest, TheNfpaOptionsLockTheirLoopOneModules) {
  struct Case {
    const char* option;  // the option set, or none
    int16_t tag;
    int16_t device;
    std::string message;  // empty: the point opens
  };
  const std::string a = "L1M96 is needed for NFPA 72A. Module cannot be edited.";
  const std::string b = "L1M97 is needed for NFPA 72B. Module cannot be edited.";
  const std::string c = "L1M98 and L1M99 are needed for NFPA 72C. Modules cannot be edited.";
  const std::vector<Case> cases = {
      {"NFPA 72A", 11, 96, a}, {"NFPA 72B", 11, 97, b}, {"NFPA 72C", 11, 98, c}, {"NFPA 72C", 11, 99, c},
      {"NFPA 72C", 11, 96, ""}, {"NFPA 72A", 11, 97, ""}, {"NFPA 72A", 11, 95, ""}, {"NFPA 72A", 12, 96, ""},
      {"NFPA 72C", 12, 98, ""}, {"NFPA 72A", 1, 96, ""}, {nullptr, 11, 96, ""},
  };
  dao::Database& db = Edit();
  for (int16_t device : {95, 96, 97, 98, 99})
    for (int16_t loop : {1, 2}) AddPoint(loop, device, 2, 0);
  AddPoint(1, 96, 1, 0);
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.option ? k.option : "none") + " " + std::to_string(k.tag) + " " + std::to_string(k.device));
    db.Execute("UPDATE [QX7391 System Data] SET [NFPA 72A] = 0, [NFPA 72B] = 0, [NFPA 72C] = 0");
    if (k.option) db.Execute(std::string("UPDATE [QX7391 System Data] SET [") + k.option + "] = -1");
    const size_t before = Messages().size();
    DeviceRules& rules = Window(k.tag);
    const auto row = std::find_if(rules.Rows().begin(), rules.Rows().end(), [&](const auto& r) { return r.point.device == k.device; });
    ASSERT_NE(row, rules.Rows().end());
    const DoubleClickOutcome outcome = rules.DoubleClick(static_cast<size_t>(row - rules.Rows().begin()));
    EXPECT_EQ(outcome, k.message.empty() ? DoubleClickOutcome::Edit : DoubleClickOutcome::Refused);
    const auto messages = Messages();
    ASSERT_EQ(messages.size() - before, k.message.empty() ? 0u : 1u);
    if (!k.message.empty()) {
      EXPECT_EQ(messages.back().title, "Device Edit");
      EXPECT_EQ(messages.back().text, k.message);
    }
  }
}

TEST_F(DeviceRulesTest, ADoubleClickBelowThePointsAddsAndANodeWithoutSystemDataLocksNothing) {
  dao::Database& db = Edit();
  AddPoint(1, 98, 2, 0);
  DeviceRules& rules = Window(11);
  EXPECT_EQ(rules.DoubleClick(std::nullopt), DoubleClickOutcome::AddNew);
  EXPECT_EQ(rules.DoubleClick(rules.Rows().size()), DoubleClickOutcome::AddNew);
  db.Execute("DELETE FROM [QX7391 System Data] WHERE [NetworkID] = 1 AND [Node ID] = 1");
  EXPECT_EQ(rules.DoubleClick(0), DoubleClickOutcome::Edit);
  EXPECT_TRUE(Messages().empty());
}

TEST_F(DeviceRulesTest, ResizedColumnsGiveEveryColumnsWidthRoundedHalvesToEven) {
  Edit();
  DeviceRules& rules = Window(0);
  std::array<double, 12> twips{};
  for (size_t column = 0; column < twips.size(); ++column) twips[column] = 100.0 * static_cast<double>(column) + 0.5;
  twips[3] = 301.5;
  rules.StoreColumnWidths(twips);
  EXPECT_EQ(session_.Edit.DeviceColumnWidths[0], 0);
  EXPECT_EQ(session_.Edit.DeviceColumnWidths[1], 100);
  EXPECT_EQ(session_.Edit.DeviceColumnWidths[3], 302);
  EXPECT_EQ(session_.Edit.DeviceColumnWidths[11], 1100);
}

TEST_F(DeviceRulesTest, TheResizeLeavesRoomForTheAddButtonAndKeepsTheGridOneTwipHighAtLeast) {
  struct Case {
    int32_t width, height;
    pgmedit::points::DeviceLayout layout;
  };
  const std::vector<Case> cases = {
      {8950, 7826, {8880, 7164, 7164}}, {8950, 663, {8880, 1, 1}}, {8950, 662, {8880, 1, 0}}, {60, 300, {-10, 1, -362}}};
  for (const Case& c : cases) {
    const auto layout = DeviceRules::Resize(c.width, c.height);
    EXPECT_EQ(layout.gridWidth, c.layout.gridWidth) << c.height;
    EXPECT_EQ(layout.gridHeight, c.layout.gridHeight) << c.height;
    EXPECT_EQ(layout.addNewTop, c.layout.addNewTop) << c.height;
  }
}

TEST_F(DeviceRulesTest, ARefreshShowsTheRowsChangedBehindTheWindow) {
  dao::Database& db = Edit();
  DeviceRules& rules = Window(1);
  ASSERT_EQ(rules.Rows().size(), 1u);
  EXPECT_FALSE(rules.Marked(0));
  db.Execute("UPDATE [QX7391 Device Data] SET [Device Label] = 'HALL' WHERE [Loop ID] = 1 AND [Type] = 1 AND [Node ID] = 1");
  AddPoint(1, 2, 1, 0);
  AddErrors(1, 1, 1, 1);
  rules.Refresh();
  ASSERT_EQ(rules.Rows().size(), 2u);
  EXPECT_EQ(rules.CellText(0, 2), "HALL");
  EXPECT_TRUE(rules.Marked(0));
  EXPECT_EQ(rules.CellText(1, 0), "D-02");
}

// Install stores the panel's values only when the panel gives them, a row is current and the row
// takes them; Uninstall deletes the current point; Cancel stores nothing and never asks the panel.
TEST_F(DeviceRulesTest, TheEditPanelsButtonsStoreWhatTheyMustAndSayWhatTheWindowShows) {
  PointControls forward;
  forward.forwardBox = true;
  const InstallValues hall{64, "HALL", "0", "0", forward, "(Z1)", "OR()", "()", true};
  InstallValues untyped = hall;
  untyped.typeId.reset();
  struct Case {
    const char* what;
    EditPanelButton button;
    bool onThePoint;                      // the point's row is current
    std::optional<InstallValues> values;  // what the panel gives when asked
    EditPanelOutcome outcome;
    bool panelAsked;
    const char* label;  // the point's label afterwards; null: the point is gone
    const char* message;  // the title of the one message shown, or null
  };
  const std::vector<Case> cases = {
      {"install", EditPanelButton::Install, true, hall, EditPanelOutcome::Installed, true, "HALL", nullptr},
      {"install of values the panel refused", EditPanelButton::Install, true, std::nullopt, EditPanelOutcome::StaysOpen,
       true, "OLD", nullptr},
      {"install without a type", EditPanelButton::Install, true, untyped, EditPanelOutcome::StaysOpen, true, "OLD",
       "Check Data"},
      {"install without a current row", EditPanelButton::Install, false, hall, EditPanelOutcome::StaysOpen, true, "OLD",
       nullptr},
      {"uninstall", EditPanelButton::Uninstall, true, hall, EditPanelOutcome::Uninstalled, false, nullptr, nullptr},
      {"uninstall without a current row", EditPanelButton::Uninstall, false, hall, EditPanelOutcome::Uninstalled, false,
       "OLD", nullptr},
      {"cancel", EditPanelButton::Cancel, true, hall, EditPanelOutcome::Cancelled, false, "OLD", nullptr},
  };
  dao::Database& db = Edit();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    db.Execute("DELETE FROM [QX7391 Device Data] WHERE [NetworkID] = 1 AND [Node ID] = 1 AND [Loop ID] = 3");
    AddPoint(3, 1, 1, TypeOfClass(60));
    db.Execute("UPDATE [QX7391 Device Data] SET [Device Label] = 'OLD' WHERE [Node ID] = 1 AND [Loop ID] = 3");
    DeviceRules& rules = Window(3);
    const size_t before = Messages().size();
    bool asked = false;
    const auto outcome = rules.Done(c.button, c.onThePoint ? std::optional<int16_t>(1) : std::nullopt, [&] {
      asked = true;
      return c.values;
    });
    EXPECT_EQ(outcome, c.outcome);
    EXPECT_EQ(asked, c.panelAsked);
    dao::Recordset point = db.OpenRecordset(
        "SELECT [Device Label] FROM [QX7391 Device Data] WHERE [NetworkID] = 1 AND [Node ID] = 1 AND [Loop ID] = 3");
    if (c.label) {
      ASSERT_FALSE(point.Eof());
      EXPECT_EQ(point.Field(0).AsTextOr(""), c.label);
    } else {
      EXPECT_TRUE(point.Eof());
    }
    const auto messages = Messages();
    ASSERT_EQ(messages.size() - before, c.message ? 1u : 0u);
    if (c.message) {
      EXPECT_EQ(messages.back().title, c.message);
    }
  }
}

// The point opens as stored; one that cannot be read is told under the window's caption.
TEST_F(DeviceRulesTest, APointOpensAsStoredOrSaysWhyItCannot) {
  dao::Database& db = Edit();
  AddPoint(3, 4, 1, TypeOfClass(60));
  db.Execute("UPDATE [QX7391 Device Data] SET [Device Label] = 'HALL' WHERE [Node ID] = 1 AND [Loop ID] = 3");
  DeviceRules& rules = Window(3);
  const auto stored = rules.ReadPoint(4);
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->label, "HALL");
  EXPECT_FALSE(rules.ReadPoint(5));
  EXPECT_TRUE(Messages().empty());

  prolarch::dao::test::RunPlainSql(session_.Databases.MainDb.path,
                                   "ALTER TABLE [QX7391 Device Data] RENAME TO [Moved Device Data]");
  EXPECT_FALSE(rules.ReadPoint(4));
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Messages()[0].title, rules.Identity().Caption());
}

}  // namespace
