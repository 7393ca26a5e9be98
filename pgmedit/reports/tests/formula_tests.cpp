#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fixture.h"
#include "pdf_text.h"
#include "reports/formula.h"
#include "reports/report_data.h"

namespace reports = pgmedit::reports;
namespace fixture = pgmedit::reports::fixture;
using pgmedit::reports::testing::ScratchFolder;

namespace {

constexpr int kPointsPerLoop = 3;

class FormulaTexts : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    folder_ = std::make_unique<ScratchFolder>("report-formulas");
    fixture::MakeNodeDatabase(Database(), kPointsPerLoop);
  }
  static void TearDownTestSuite() { folder_.reset(); }
  static std::string Database() { return (*folder_ / "node.mdb").string(); }

  // Reads the rows of `source` that both formulas select, reading one field of it.
  static reports::ReportStatus Select(const std::string& source, const std::string& field, const std::string& formula,
                                      const std::string& groupFormula, reports::ReportData& data) {
    reports::Definition definition;
    definition.source = source;
    definition.columns.push_back({"", field, 20, {reports::ValueFormat::Kind::Number, 1, {}}});
    reports::SelectionFormula selection{formula, {}};
    reports::SelectionFormula groupSelection{groupFormula, {}};
    for (reports::SelectionFormula* f : {&selection, &groupSelection}) {
      auto parsed = reports::ParseSelection(f->text);
      if (!parsed.Ok()) return reports::ReportStatus::Failure(reports::ReportError::Formula, parsed.error.reason);
      f->selection = *parsed.value;
    }
    return reports::ReadRows(definition, {{0, Database()}}, reports::fixture::TemplateQueries(), selection,
                             groupSelection, data);
  }

  static inline std::unique_ptr<ScratchFolder> folder_;
};

}  // namespace

// The formula texts that the report windows write, as they write them for node 5 of site 1 (the
// number form puts a blank, or a minus sign, before every number), over the fixture: node 5 of
// site 1 has 3 zones and 3 detectors and 3 modules on each of its 10 loops, 32 annunciators of
// 2 points; node 6 of site 1 and node 5 of site 2 have 3 detectors and 3 modules on loop 1.
TEST_F(FormulaTexts, TheWindowsFormulasSelectTheExpectedRows) {
  struct Case {
    std::string source;
    std::string field;
    std::string formula;
    std::string groupFormula;
    size_t rows;
  };
  const std::vector<Case> cases = {
      // System data report.
      {"QX7391 System Data", "Node ID", "{QX7391 System Data.Node ID} =  5And {QX7391 System Data.NetworkID} =  1", "", 1},
      // Zone report: every point of the node, zones among them.
      {"Device_Query", "Loop ID", "{Device_Query.Node ID} = 5And {Device_Query.NetworkID} =  1", "", 63},
      // Detector report, all loops (the group selection formula an empty text) and loops 1, 3, 10.
      {"Device_Query", "Loop ID", "{Device_Query.Node ID} =  5And {Device_Query.Type} = 1 And {Device_Query.NetworkID} =  1", "", 30},
      {"Device_Query", "Loop ID", "{Device_Query.Node ID} =  5And {Device_Query.Type} = 1 And {Device_Query.NetworkID} =  1",
       "{Device_Query.Loop ID} in [ 1, 3, 10]", 9},
      // Module report, all loops and loop 2 alone (that variant has no blank after "=").
      {"Device_Query", "Loop ID", "{Device_Query.Node ID} =  5And {Device_Query.Type} = 2 And {Device_Query.NetworkID} =  1", "", 30},
      {"Device_Query", "Loop ID", "{Device_Query.Node ID} = 5And {Device_Query.Type} = 2 And {Device_Query.NetworkID} =  1",
       "{Device_Query.Loop ID} in [ 2]", 3},
      // Annunciator report, all annunciators and A 01 with A 32 (a blank before "And" there).
      {"Annunciator_Query", "Point ID", "{Annunciator_Query.Node ID} = 5And {Annunciator_Query.NetworkID} =  1", "", 64},
      {"Annunciator_Query", "Point ID", "{Annunciator_Query.Node ID} = 5 And {Annunciator_Query.NetworkID} =  1",
       "{Annunciator_Query.Annunciator ID} in [ 1, 32]", 4},
      // Comparison reports: chosen loops over every node of the work file, chosen annunciators.
      {"Compare Devices", "Loop ID", "", "{Compare Devices.Loop ID} in [ 1, 3, 10]", 30},
      {"Compare AnnunciatorPoints", "Annun ID", "", "{Compare AnnunciatorPoints.Annun ID} in [ 2, 32]", 4},
      // Check results print with no formula: every row.
      {"Device_Query", "Loop ID", "", "", 75},
      // A negative number has its minus sign in place of the blank.
      {"Device_Query", "Loop ID", "{Device_Query.NetworkID} = -1", "", 0},
      // The subset's other parts: "<>", Or below And, keywords in any case, a quoted text.
      {"Device_Query", "Loop ID", "{Device_Query.Loop ID} = 0 Or {Device_Query.Loop ID} = 2 And {Device_Query.Type} = 1", "", 6},
      {"Device_Query", "Loop ID", "{Device_Query.Node ID} = 5 and {device_query.networkid} <> 1 OR {Device_Query.Node ID} = 6", "", 12},
      {"Device_Query", "Loop ID", "{Device_Query.Device Label} = \"Say \"\"hi\"\"\"", "", 1},
      {"Device_Query", "Loop ID", "{Device_Query.Device Label} = \"det l1 d1\"", "", 3},
      // A value is bound, never spliced: SQL in a text selects nothing.
      {"Device_Query", "Loop ID", "{Device_Query.Device Label} = \"x' OR 1=1 --\"", "", 0},
  };
  for (const Case& c : cases) {
    reports::ReportData data;
    const reports::ReportStatus status = Select(c.source, c.field, c.formula, c.groupFormula, data);
    ASSERT_TRUE(status.Ok()) << c.formula << " / " << c.groupFormula << ": " << status.description;
    EXPECT_EQ(data.rows.size(), c.rows) << c.formula << " / " << c.groupFormula;
  }
}

TEST_F(FormulaTexts, TheChosenLoopsAreTheRowsLoops) {
  reports::ReportData data;
  ASSERT_TRUE(Select("Device_Query", "Loop ID", "{Device_Query.Node ID} =  5And {Device_Query.Type} = 1",
                     "{Device_Query.Loop ID} in [ 1, 3, 10]", data)
                  .Ok());
  for (const auto& row : data.rows) EXPECT_TRUE(row[0] == 1 || row[0] == 3 || row[0] == 10) << row[0].AsText();
}

TEST_F(FormulaTexts, MalformedFormulasGiveTheFormulaErrorNeverACrash) {
  struct Case {
    std::string formula;
    size_t position;  // 0: found when the formula meets the data
  };
  const std::vector<Case> cases = {
      {"{Device_Query.Node ID} = ", 26},
      {"{Device_Query.Node ID = 5", 1},
      {"{Device_Query.Node ID} == 5", 25},
      {"{Device_Query.Node ID} = 5And", 30},
      {"{Device_Query.Node ID} = 5Andd {Device_Query.Type} = 1", 27},
      {"{Device_Query.Node ID} = 5 {Device_Query.Type} = 1", 28},
      {"{Device_Query.Loop ID} in [ 1, 3,]", 34},
      {"{Device_Query.Loop ID} in [ ]", 29},
      {"{Device_Query.Loop ID} in  1, 3", 28},
      {"{Device_Query.Loop ID} in [ 1, 3", 33},
      {"{Device_QueryNode ID} = 5", 1},
      {"{Device_Query.[Node ID]} = 5", 1},
      {"{} = 5", 1},
      {"5 = {Device_Query.Node ID}", 1},
      {"{Device_Query.Node ID} = \"5", 26},
      {"{Device_Query.Node ID} = 99999999999999999999", 26},
      {"{Device_Query.Node ID} = - 5", 26},
      {"{Device_Query.Node ID} = 5.", 26},
      {"{Device_Query.Node ID} < 5", 24},
      {"({Device_Query.Node ID} = 5)", 1},
      {"{Device_Query.No Such} = 1", 0},
      {"{Device_Query} = 1", 1},
      {"{QX7391 Device Data.Node ID} = 5", 0},
      {"{Device_Query.Device Label} = 5", 0},
      {"{Device_Query.Node ID} = \"5\"", 0},
      {"{Device_Query.Loop ID} in [ 1, \"3\"]", 0},
  };
  for (const Case& c : cases) {
    const auto parsed = reports::ParseSelection(c.formula);
    if (c.position > 0) {
      ASSERT_FALSE(parsed.Ok()) << c.formula;
      EXPECT_EQ(parsed.error.position, c.position) << c.formula << ": " << parsed.error.reason;
      EXPECT_FALSE(parsed.error.reason.empty());
    }
    reports::ReportData data;
    const reports::ReportStatus status = Select("Device_Query", "Loop ID", c.formula, "", data);
    EXPECT_EQ(status.error, reports::ReportError::Formula) << c.formula << ": " << status.description;
  }
}

TEST(NamedTexts, TheHeaderFormulasGiveTheirTextsAndQuotedTextGivesThemBack) {
  struct Case {
    std::string formula;
    std::string name;
    std::string text;
  };
  const std::vector<Case> cases = {
      {"DbNameA = \"Compare File A: /home/tech/site.mdb Site: 0  Node: 12\"", "DbNameA",
       "Compare File A: /home/tech/site.mdb Site: 0  Node: 12"},
      {"DbNameB = \"Compare File B: /data/b.mdb Site:-3  Node: 240\"", "DbNameB", "Compare File B: /data/b.mdb Site:-3  Node: 240"},
      {"DbNameA=\"\"", "DbNameA", ""},
      {"  DbNameA = \"a \"\"quoted\"\" path\"  ", "DbNameA", "a \"quoted\" path"},
  };
  for (const Case& c : cases) {
    const auto parsed = reports::ParseNamedText(c.formula);
    ASSERT_TRUE(parsed.Ok()) << c.formula << ": " << parsed.error.reason;
    EXPECT_EQ(parsed.value->name, c.name);
    EXPECT_EQ(parsed.value->text, c.text);
    const auto again = reports::ParseNamedText(c.name + " = " + reports::QuotedText(c.text));
    ASSERT_TRUE(again.Ok());
    EXPECT_EQ(again.value->text, c.text);
  }
  // A path with a double quote breaks the literal unless the quote is doubled.
  EXPECT_FALSE(reports::ParseNamedText("DbNameA = \"Compare File A: /a\"b.mdb\"").Ok());
  for (const std::string bad : {"DbNameA = Compare", "DbNameA \"x\"", "DbNameA = \"a\" \"b\"", "DbNameA = \"open", "= \"x\"",
                                "{Device_Query.Node ID} = \"x\"", ""}) {
    const auto parsed = reports::ParseNamedText(bad);
    EXPECT_FALSE(parsed.Ok()) << bad;
    EXPECT_FALSE(parsed.error.reason.empty()) << bad;
  }
}
