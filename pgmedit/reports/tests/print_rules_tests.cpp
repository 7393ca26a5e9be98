// The report window's rules with a recording double for its report objects: what each group
// gives its report object, in order, for the ticks, the database's version and the runs'
// outcomes.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <prolarch/dao/recordset.h>

#include "engine/library_loader.h"
#include "recording_reports.h"
#include "reports/print_rules.h"
#include "session_fixture.h"

namespace {

namespace reports = pgmedit::reports;
using reports::BoxList;
using reports::NodeReportBox;
using reports::ReportError;
using reports::ReportStatus;

void Tick(reports::PrintRules& rules, std::initializer_list<NodeReportBox> boxes) {
  for (NodeReportBox box : boxes) rules.Boxes().SetReport(static_cast<int16_t>(box), true);
}

void TickList(reports::PrintRules& rules, BoxList list, std::initializer_list<int16_t> numbers) {
  for (int16_t number : numbers) rules.Boxes().SetListBox(list, static_cast<int16_t>(number - 1), true);
}

std::string File(const char* name) { return reports::ReportFileText(name); }

class PrintRulesTest : public SessionTest {
protected:
  void SetUp() override {
    OpenDatabase();
    session_.Edit.Current = {1, 5};
  }

  std::string Db() const { return session_.Databases.MainDb.path; }

  pgmedit::LibraryLoader loader_{script_, LIBRARY_FOLDER};
  RecordingReports reports_;
  reports::PrintRules rules_{session_.Databases, session_.Edit, script_, loader_, reports_};
};

const char* const kDetectorSelection =
    "{Device_Query.Node ID} =  5And {Device_Query.Type} = 1 And {Device_Query.NetworkID} =  1";
const char* const kSystemSelection = "{QX7391 System Data.Node ID} =  5And {QX7391 System Data.NetworkID} =  1";

}  // namespace

TEST_F(PrintRulesTest, EachGroupGivesItsReportObjectTheValuesOfTheTicksInOrder) {
  struct Case {
    const char* name;
    std::function<void(reports::PrintRules&)> tick;
    double version;
    std::vector<ExpectedRun> runs;
  };
  const std::string db = Db();
  const std::vector<Case> cases = {
      {"nothing ticked", [](auto&) {}, 0, {}},
      {"system data, latest schema", [](auto& r) { Tick(r, {NodeReportBox::SystemData}); }, 0,
       {{"ReportSystem", {db, db}, {}, File("node.rpt"), nullptr, kSystemSelection}}},
      {"system data of 2.77", [](auto& r) { Tick(r, {NodeReportBox::SystemData}); }, 2.77,
       {{"ReportSystem", {db, db}, {}, File("node_old_277.rpt"), nullptr, kSystemSelection}}},
      {"system data of 2.82", [](auto& r) { Tick(r, {NodeReportBox::SystemData}); }, 2.82,
       {{"ReportSystem", {db, db}, {}, File("node_old.rpt"), nullptr, kSystemSelection}}},
      {"system data of 3.0", [](auto& r) { Tick(r, {NodeReportBox::SystemData}); }, 3.0,
       {{"ReportSystem", {db, db}, {}, File("node.rpt"), nullptr, kSystemSelection}}},
      {"system data of 3.5", [](auto& r) { Tick(r, {NodeReportBox::SystemData}); }, 3.5,
       {{"ReportSystem", {db, db}, {}, File("node.rpt"), nullptr, kSystemSelection}}},
      {"zones", [](auto& r) { Tick(r, {NodeReportBox::Zones}); }, 0,
       {{"ReportZones", {db}, {}, File("zone.rpt"), nullptr, "{Device_Query.Node ID} = 5And {Device_Query.NetworkID} =  1"}}},
      {"all detectors with loop boxes ticked too",
       [](auto& r) {
         Tick(r, {NodeReportBox::DetectorsAll});
         TickList(r, BoxList::Detectors, {1, 3});
       },
       0, {{"ReportDetectors", {db}, {}, File("Detector.rpt"), "", kDetectorSelection}}},
      {"detectors of loops 1, 3 and 10", [](auto& r) { TickList(r, BoxList::Detectors, {1, 3, 10}); }, 0,
       {{"ReportDetectors", {db}, {}, File("Detector.rpt"), "{Device_Query.Loop ID} in [ 1, 3, 10]", kDetectorSelection}}},
      {"all modules", [](auto& r) { Tick(r, {NodeReportBox::ModulesAll}); }, 0,
       {{"ReportModules", {db}, {}, File("module.rpt"), "",
         "{Device_Query.Node ID} =  5And {Device_Query.Type} = 2 And {Device_Query.NetworkID} =  1"}}},
      {"modules of loop 2", [](auto& r) { TickList(r, BoxList::Modules, {2}); }, 0,
       {{"ReportModules", {db}, {}, File("Module.rpt"), "{Device_Query.Loop ID} in [ 2]",
         "{Device_Query.Node ID} = 5And {Device_Query.Type} = 2 And {Device_Query.NetworkID} =  1"}}},
      {"all annunciators", [](auto& r) { Tick(r, {NodeReportBox::AnnunciatorsAll}); }, 0,
       {{"ReportAnnunciators", {db, db}, {}, File("Annun.rpt"), "",
         "{Annunciator_Query.Node ID} = 5And {Annunciator_Query.NetworkID} =  1"}}},
      {"annunciators 1 and 32", [](auto& r) { TickList(r, BoxList::Annunciators, {1, 32}); }, 0,
       {{"ReportAnnunciators", {db, db}, {}, File("Annun.rpt"), "{Annunciator_Query.Annunciator ID} in [ 1, 32]",
         "{Annunciator_Query.Node ID} = 5 And {Annunciator_Query.NetworkID} =  1"}}},
      {"annunciators 2 and 32", [](auto& r) { TickList(r, BoxList::Annunciators, {2, 32}); }, 0,
       {{"ReportAnnunciators", {db, db}, {}, File("Annun.rpt"), "{Annunciator_Query.Annunciator ID} in [ 2, 32]",
         "{Annunciator_Query.Node ID} = 5 And {Annunciator_Query.NetworkID} =  1"}}},
      {"every report, in the fixed order",
       [](auto& r) {
         Tick(r, {NodeReportBox::ActiveModules, NodeReportBox::ActiveDetectors, NodeReportBox::AnnunciatorsAll,
                  NodeReportBox::ModulesAll, NodeReportBox::DetectorsAll, NodeReportBox::Zones,
                  NodeReportBox::SystemData});
       },
       0,
       {{"ReportSystem", {db, db}, {}, File("node.rpt"), nullptr, kSystemSelection},
        {"ReportZones", {db}, {}, File("zone.rpt"), nullptr, "{Device_Query.Node ID} = 5And {Device_Query.NetworkID} =  1"},
        {"ReportDetectors", {db}, {}, File("Detector.rpt"), "", kDetectorSelection},
        {"ReportModules", {db}, {}, File("module.rpt"), "",
         "{Device_Query.Node ID} =  5And {Device_Query.Type} = 2 And {Device_Query.NetworkID} =  1"},
        {"ReportAnnunciators", {db, db}, {}, File("Annun.rpt"), "",
         "{Annunciator_Query.Node ID} = 5And {Annunciator_Query.NetworkID} =  1"},
        {"ReportActiveDetectors", {db}, {}, File("active_detector.rpt"), nullptr,
         "{Temp_Active_Devices.Node} =  5 And {Temp_Active_Devices.NetworkID} =  1"},
        {"ReportActiveModules", {db}, {}, File("active_module.rpt"), nullptr,
         "{Temp_Active_Devices.Node} =  5 And {Temp_Active_Devices.NetworkID} =  1"}}},
  };
  for (const Case& c : cases) {
    RecordingReports recording;
    reports::PrintRules rules(session_.Databases, session_.Edit, script_, loader_, recording);
    session_.Databases.OpenDbVersion = c.version;
    c.tick(rules);
    rules.CreateReportClick();
    EXPECT_EQ(recording.calls, Lines(c.runs)) << c.name;
  }
  EXPECT_TRUE(MessageTexts().empty());
}

TEST_F(PrintRulesTest, CancelledOutputEndsTheRunAndAnyOtherErrorOnlyItsReport) {
  Tick(rules_, {NodeReportBox::SystemData, NodeReportBox::Zones, NodeReportBox::DetectorsAll});
  reports_.statuses = {ReportStatus::Failure(ReportError::TemplateNotFound, "The report file node.rpt is missing."),
                       ReportStatus::Failure(ReportError::OutputCancelled, "Printing was cancelled.")};
  rules_.CreateReportClick();
  const std::vector<std::string> runs = {"ReportSystem Run", "ReportZones Run"};
  std::vector<std::string> ran;
  for (const std::string& call : reports_.calls)
    if (call.ends_with(" Run")) ran.push_back(call);
  EXPECT_EQ(ran, runs);
  EXPECT_EQ(MessageTexts(), (std::vector<std::string>{"The report file node.rpt is missing.", "Printing was cancelled."}));
  for (const prolarch::ui::Call& call : script_.CallsOf(prolarch::ui::Call::Kind::Message)) {
    EXPECT_EQ(call.message.title, "Invalid Entry");
    EXPECT_EQ(call.message.buttons, prolarch::ui::Buttons::Ok);
  }

  // The next press starts again from the first report.
  reports_.calls.clear();
  rules_.CreateReportClick();
  EXPECT_EQ(reports_.calls.size(), 14u);
}

// Each active-device group builds the table just before its report: the detector report runs
// over the detectors, the module report over the table built again for the modules.
TEST_F(PrintRulesTest, BothActiveDeviceGroupsRebuildTheTableBetweenThem) {
  session_.Edit.Current = {1, 1};
  // A module whose type is displayable: the module report lists only those.
  session_.Databases.MainDb.db->Execute(
      "INSERT INTO [QX7391 Device Data] ([NetworkID], [Node ID], [Loop ID], [Device ID], [Type], [Type ID], [CBE]) "
      "VALUES (1, 1, 2, 4, 2, 14, '(Z1)')");
  Tick(rules_, {NodeReportBox::ActiveDetectors, NodeReportBox::ActiveModules});
  std::vector<std::string> seen;
  reports_.onRun = [&](reports::ReportControl control) {
    prolarch::dao::Recordset rows =
        session_.Databases.MainDb.db->OpenRecordset("SELECT [Address] FROM [Temp_Active_Devices] ORDER BY rowid");
    std::string addresses = control == reports::ReportControl::ReportActiveDetectors ? "detectors:" : "modules:";
    for (; !rows.Eof(); rows.MoveNext()) addresses += " " + rows.Field(0).AsText();
    seen.push_back(addresses);
  };
  rules_.CreateReportClick();
  EXPECT_TRUE(MessageTexts().empty()) << MessageTexts().front();
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_TRUE(seen[0].starts_with("detectors: N1L1D")) << seen[0];
  EXPECT_EQ(seen[0].find('M'), std::string::npos) << seen[0];
  EXPECT_EQ(seen[1], "modules: N1L2M4");
  EXPECT_EQ(seen[1].find('D'), std::string::npos) << seen[1];
}

TEST_F(PrintRulesTest, ATableThatCannotBeBuiltEndsOnlyItsGroup) {
  Tick(rules_, {NodeReportBox::ActiveDetectors, NodeReportBox::ActiveModules});
  session_.Databases.MainDb.Close();
  rules_.CreateReportClick();
  EXPECT_TRUE(reports_.calls.empty());
  EXPECT_EQ(MessageTexts(), (std::vector<std::string>{"Unable to create temporary table for Active Detector Report",
                                                      "Unable to create temporary table for Active Module Report"}));
  EXPECT_EQ(script_.CallsOf(prolarch::ui::Call::Kind::Message).front().message.title, "KX40 Prolarch");
}
