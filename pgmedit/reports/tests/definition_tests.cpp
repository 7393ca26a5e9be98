#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "reports/definition.h"

namespace reports = pgmedit::reports;

TEST(Definition, TheSampleReadsWithItsSourceHeadersGroupAndColumns) {
  std::ifstream in(std::string(PGMEDIT_REPORTS_SAMPLES) + "/devices.rpt");
  std::stringstream text;
  text << in.rdbuf();
  const reports::LoadedDefinition loaded = reports::ParseDefinition(text.str());
  ASSERT_TRUE(loaded.definition) << loaded.error.line << ": " << loaded.error.reason;
  const reports::Definition& d = *loaded.definition;
  EXPECT_EQ(d.title, "Device List");
  EXPECT_EQ(d.dataFile, 0);
  EXPECT_EQ(d.source, "Device_Query");
  ASSERT_EQ(d.formulas.size(), 2u);
  EXPECT_EQ(d.formulas[1].name, "DbNameB");
  ASSERT_EQ(d.pageHeader.size(), 3u);
  EXPECT_EQ(d.pageHeader[2].kind, reports::HeaderLine::Kind::Field);
  EXPECT_EQ(d.group, "Loop ID");
  EXPECT_EQ(d.columns.size(), 7u);
  EXPECT_EQ(d.columns[6].format, reports::ColumnFormat::YesNo);
  // Each field once, header fields first: what the report's query selects.
  EXPECT_EQ(d.Fields(), (std::vector<std::string>{"NetworkID", "Loop ID", "Node ID", "Type", "Device ID", "Device Label",
                                                  "Description", "CBE", "Disabled Device or Offhook"}));
}

TEST(Definition, QuotedTextsKeepBlanksAndDoubledQuotesAndKeywordsIgnoreCase) {
  const auto loaded = reports::ParseDefinition(
      "REPORT 1\n\n# comment\nsource 1 \"Compare Devices\"\ntitle \"Say \"\"hi\"\"  twice\"\r\n"
      "page letter landscape\ncolumn \"A\" \"Loop ID\" 20.5 number\n");
  ASSERT_TRUE(loaded.definition) << loaded.error.reason;
  EXPECT_EQ(loaded.definition->title, "Say \"hi\"  twice");
  EXPECT_EQ(loaded.definition->dataFile, 1);
  EXPECT_EQ(loaded.definition->source, "Compare Devices");
  EXPECT_TRUE(loaded.definition->page.landscape);
  EXPECT_EQ(loaded.definition->columns[0].widthMm, 20.5);
}

TEST(Definition, AMalformedDefinitionNamesTheLineAndWhatIsWrong) {
  const std::string head = "REPORT 1\nSOURCE 0 \"Device_Query\"\n";
  const std::string column = "COLUMN \"Label\" \"Device Label\" 40\n";
  struct Case {
    std::string text;
    int32_t line;
    std::string reason;
  };
  const std::vector<Case> cases = {
      {"", 0, "starts with the line REPORT 1"},
      {"REPORT 2\n", 1, "starts with the line REPORT 1"},
      {"REPORT 1\n" + column, 0, "no SOURCE"},
      {head, 0, "no COLUMN"},
      {head + "SOURCE 2 \"Device_Query\"\n", 3, "data file 0 or 1"},
      {head + "SOURCE 0 Device_Query\n", 3, "name in double quotes"},
      {head + "TITLE \"open\n", 3, "not closed"},
      {head + "COLUMN \"Label\" \"Device Label\" 4\n", 3, "5 to 400 mm"},
      {head + "COLUMN \"Label\" \"Device Label\" wide\n", 3, "5 to 400 mm"},
      {head + "COLUMN \"Label\" \"Device Label\" nan\n", 3, "5 to 400 mm"},
      {head + "COLUMN \"Label\" \"Device Label\" -nan\n", 3, "5 to 400 mm"},
      {head + "COLUMN \"Label\" \"Device Label\" inf\n", 3, "5 to 400 mm"},
      {head + std::string("TITLE \"a\0b\"\n", 12), 3, "the line holds a NUL byte"},
      {head + std::string("COL\0UMN\n", 8), 3, "the line holds a NUL byte"},
      {head + "COLUMN \"Label\" \"Device Label\" 40 DATE\n", 3, "TEXT, NUMBER or YESNO"},
      {head + "COLUMN \"Label\" \"Device [Label]\" 40\n", 3, "name in double quotes"},
      {head + "COLUMN \"A\" \"Loop ID\" 100\nCOLUMN \"B\" \"Node ID\" 100\n", 0, "more than the page's 180 mm"},
      {head + "GROUPHEADER TEXT \"x\"\n", 3, "after GROUP"},
      {head + "GROUPCOUNT \"n\"\n", 3, "after GROUP"},
      {head + "GROUP \"Loop ID\"\nGROUP \"Node ID\"\n", 4, "one GROUP"},
      {head + "FORMULA 9x \"\"\n", 3, "letters, digits"},
      {head + "FORMULA A \"\"\nFORMULA a \"\"\n", 4, "defined twice"},
      {head + "PAGEHEADER FORMULA DbNameA\n" + column, 0, "no FORMULA line defines"},
      {head + "PAGEHEADER FIELD \"x\"\n", 3, "TEXT \"text\", FORMULA name or FIELD"},
      {head + "PAGE A3 PORTRAIT\n", 3, "A4 or LETTER"},
      {head + "COLOUR red\n", 3, "unknown keyword COLOUR"},
      {head + "SELECTION \"{Device_Query.Type} = \"\n", 3, "SELECTION formula is malformed"},
      {head + "SELECTION \"\"\n", 3, "SELECTION takes a formula"},
      {head + "SELECTION {Device_Query.Type}\n", 3, "SELECTION takes a formula"},
      {head + "SELECTION \"{Device_Query.Type} = 1\"\nSELECTION \"{Device_Query.Type} = 2\"\n", 4, "one SELECTION"},
      {head + "\"TITLE\" \"x\"\n", 3, "starts with its keyword"},
  };
  for (const Case& c : cases) {
    const reports::LoadedDefinition loaded = reports::ParseDefinition(c.text);
    ASSERT_FALSE(loaded.definition) << c.text;
    EXPECT_EQ(loaded.error.line, c.line) << c.text;
    EXPECT_NE(loaded.error.reason.find(c.reason), std::string::npos) << c.text << "\n -> " << loaded.error.reason;
    EXPECT_EQ(loaded.error.reason.find('\0'), std::string::npos) << c.text;
  }
}
