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
  EXPECT_EQ(d.columns[6].format.kind, reports::ValueFormat::Kind::YesNo);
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
      {head, 0, "no COLUMN or SETTING"},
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
      {head + "COLUMN \"Label\" \"Device Label\" 40 BOLD\n", 3, "a format is TEXT, NUMBER, YESNO"},
      {head + "COLUMN \"Label\" \"Device Label\" 40 TEXT TEXT\n", 3, "COLUMN takes"},
      {head + "COLUMN \"Label\" \"Device ID\" 40 TIMES 0\n", 3, "whole factor from 1 to 1000"},
      {head + "COLUMN \"Label\" \"Device ID\" 40 TIMES 2.5\n", 3, "whole factor from 1 to 1000"},
      {head + "COLUMN \"Label\" \"Device ID\" 40 TEXTS\n", 3, "TEXTS takes the name"},
      {head + column + "COLUMN \"Sen\" \"Sensitivity\" 10 TEXTS Sens\n", 4, "no TEXTS line defines Sens"},
      {head + "TEXTS Sens \"0\"\n" + column, 3, "pairs of a value and its text"},
      {head + "TEXTS Sens \"0\" \"M\"\nTEXTS sens \"1\" \"H\"\n" + column, 4, "defined twice"},
      {head + "SETTING \"Job\" \"Job Name\"\n", 3, "SETTING comes after SECTION"},
      {head + "SECTION \"LIB\"\n", 0, "the SECTION LIB has no SETTING"},
      {head + "SECTION \"LIB\"\nSETTING \"Job\"\n", 4, "SETTING takes"},
      {head + column + "SECTION \"LIB\"\nSETTING \"Job\" \"Job Name\"\n", 0, "either COLUMNs or SETTINGs"},
      {head + "LINK A 2 \"QX7391 Annunciators\" \"Node ID\"\n", 3, "LINK takes a name, the data file 0 or 1"},
      {head + "LINK A 1 \"QX7391 Annunciators\"\n", 3, "LINK takes a name, the data file 0 or 1"},
      {head + "LINK A 1 \"T\" \"Node ID\"\nLINK a 0 \"U\" \"Node ID\"\n", 4, "the link a is defined twice"},
      {head + "LINK A 1 \"T\" \"Loop ID\" =\n", 3, "a number or a text in double quotes follows"},
      {head + "LINK A 1 \"T\" \"Loop ID\" = one\n", 3, "a number or a text in double quotes follows"},
      {head + "LINK A 1 \"T\" \"Node ID\"\nSORT \"A.Label\"\n" + column, 0, "SORT takes a field of the SOURCE"},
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

// A record report: its sections and settings, the formats with their values, a header line of two
// fields, the lists of texts and a link, whose fields are not read from the source.
TEST(Definition, SettingsFormatsTextsAndLinksRead) {
  const auto loaded = reports::ParseDefinition(
      "REPORT 1\nSOURCE 0 \"QX7391 System Data\"\n"
      "TEXTS Battery \"2\" \"Nicad\" \"*\" \"Lead Acid\"\n"
      "LINK Ann 1 \"QX7391 Annunciators\" \"NetworkID\" \"Node ID\" \"Annunciator ID\" = 3\n"
      "PAGEHEADER FIELD \"Last saved: \" \"Date Stamp\" date \"Time Stamp\" TIME\n"
      "SECTION \"Battery\"\n"
      "SETTING \"Type\" \"Battery Type\" TEXTS battery\n"
      "SETTING \"Cut Out\" \"Cut Out Time\" TIMES 8\n"
      "SECTION \"Annunciators\"\n"
      "SETTING \"A 03\" \"Ann.Label\"\n");
  ASSERT_TRUE(loaded.definition) << loaded.error.line << ": " << loaded.error.reason;
  const reports::Definition& d = *loaded.definition;
  using Kind = reports::ValueFormat::Kind;
  ASSERT_EQ(d.pageHeader.size(), 1u);
  EXPECT_EQ(d.pageHeader[0].fields,
            (std::vector<reports::FieldPart>{{"Date Stamp", {Kind::Date, 1, {}}}, {"Time Stamp", {Kind::Time, 1, {}}}}));
  ASSERT_EQ(d.sections.size(), 2u);
  EXPECT_EQ(d.sections[0].heading, "Battery");
  EXPECT_EQ(d.sections[0].settings[0].fields[0].format, (reports::ValueFormat{Kind::Texts, 1, "battery"}));
  EXPECT_EQ(d.sections[0].settings[1].fields[0].format, (reports::ValueFormat{Kind::Times, 8, {}}));
  ASSERT_NE(d.TextsNamed("BATTERY"), nullptr);
  EXPECT_EQ(d.TextsNamed("Battery")->entries.size(), 2u);
  ASSERT_EQ(d.links.size(), 1u);
  EXPECT_EQ(d.links[0].table, "QX7391 Annunciators");
  EXPECT_EQ(d.links[0].match,
            (std::vector<reports::LinkMatch>{{"NetworkID", {}}, {"Node ID", {}}, {"Annunciator ID", prolarch::dao::Value(3)}}));
  EXPECT_EQ(d.LinkOf("ann.Label"), &d.links[0]);
  EXPECT_EQ(d.LinkOf("Ann"), nullptr);
  EXPECT_EQ(d.LinkedFields(d.links[0]), (std::vector<std::string>{"Ann.Label"}));
  EXPECT_EQ(d.Fields(), (std::vector<std::string>{"Date Stamp", "Time Stamp", "Battery Type", "Cut Out Time", "NetworkID",
                                                  "Node ID"}));
}
