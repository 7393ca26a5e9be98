#include <string>

#include <gtest/gtest.h>

#include <prolarch/dao/recordset.h>

#include "assoc/point_text_forms.h"
#include "session_fixture.h"

namespace {

using pgmedit::assoc::AnnunNumbers;
using pgmedit::assoc::Convert_AnnuntoText;
using pgmedit::assoc::Convert_PointtoText;
using pgmedit::assoc::Convert_TextToAnnun;
using pgmedit::assoc::Convert_TextToPoint;
using pgmedit::PointAddress;

// A point by its stored type number, known or not.
PointAddress P(int16_t loop, int16_t device, int16_t type) { return {loop, device, pgmedit::TypeOfStored(type)}; }

TEST(PointTextForms, WriteAndReadTheFixedPositions) {
  const struct {
    PointAddress point;
    const char* text;
    PointAddress readBack;
  } cases[] = {
      {P(7, 12, 3), "Z012", P(0, 12, 3)},      // a zone's text drops the loop
      {P(0, 5, 3), "Z005", P(0, 5, 3)},
      {P(1, 7, 1), "L01D07", P(1, 7, 1)},
      {P(10, 99, 2), "L10M99", P(10, 99, 2)},
      {P(2, 3, 0), "L02M03", P(2, 3, 2)},      // any type but 1 and 3 is a module
      {P(2, 3, 9), "L02M03", P(2, 3, 2)},
      {P(0, 0, 0), "L00M00", P(0, 0, 2)},      // a loop reference
      {P(1, 100, 1), "L01D100", P(1, 10, 1)},  // written whole, read back from two positions
      {P(1, -1, 1), "L01D-01", P(1, 0, 1)},    // the minus sign stands before the padded digits
      {P(0, 1000, 3), "Z1000", P(0, 100, 3)},
      {P(0, -5, 3), "Z-005", P(0, 0, 3)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Convert_PointtoText(c.point), c.text);
    EXPECT_EQ(Convert_TextToPoint(c.text), c.readBack);
  }
  EXPECT_EQ(Convert_AnnuntoText(2, 17), "A02P17");
  EXPECT_EQ(Convert_AnnuntoText(32, 64), "A32P64");
  EXPECT_EQ(Convert_TextToAnnun("A32P64"), (AnnunNumbers{32, 64}));
}

TEST(PointTextForms, OddTextsReadAsTheLettersAndPositionsSay) {
  const struct {
    const char* text;
    PointAddress point;
    AnnunNumbers annun;
  } cases[] = {
      {"z005", P(0, 0, 1), {0, 0}},         // only an upper-case Z is a zone; character 5 is missing
      {"", P(0, 0, 1), {0, 0}},
      {"A02P17", P(2, 17, 1), {2, 17}},     // an annunciator text read as a point is a detector
      {"L01D07", P(1, 7, 1), {1, 7}},       // a point text read as an annunciator
      {"L03m12", P(3, 12, 1), {3, 12}},     // only an upper-case M is a module
      {"X04M05", P(4, 5, 2), {4, 5}},       // the first letter is not looked at
      {"L1D7", P(1, 0, 1), {1, 0}},         // digits out of place end the number
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Convert_TextToPoint(c.text), c.point);
    EXPECT_EQ(Convert_TextToAnnun(c.text), c.annun);
  }
}

TEST(PointTextForms, EveryTextOfTheFixedWidthsReadsBackToItsPoint) {
  for (int16_t loop = 0; loop < 100; ++loop)
    for (int16_t device = 0; device < 100; ++device)
      for (int16_t type : {0, 1, 2}) {
        const PointAddress back = Convert_TextToPoint(Convert_PointtoText(P(loop, device, type)));
        ASSERT_EQ(back, P(loop, device, type == 1 ? 1 : 2));
        ASSERT_EQ(Convert_TextToAnnun(Convert_AnnuntoText(loop, device)), (AnnunNumbers{loop, device}));
      }
  for (int16_t zone = 0; zone < 1000; ++zone)
    ASSERT_EQ(Convert_TextToPoint(Convert_PointtoText(P(5, zone, 3))), P(0, zone, 3));
}

// The error report and the annunciator panel name points by the template's own queries; within
// the ranges the database holds they must name them exactly as the tree does.
class TemplateTextsTest : public SessionTest {};

TEST_F(TemplateTextsTest, TheTemplatesPointTextsEqualTheTreesWithinTheDatabasesRanges) {
  prolarch::dao::Database& db = OpenDatabase(false);
  db.ExecuteScript(R"sql(
    WITH RECURSIVE n(v) AS (SELECT 0 UNION ALL SELECT v + 1 FROM n WHERE v < 240)
    INSERT INTO [DaErrors] ([NetworkID], [Node ID], [Loop ID], [Device ID], [Type ID], [Error Message])
      SELECT 1, 1, l.v, d.v, t.v, 'E' FROM n l, n d, (SELECT 1 AS v UNION SELECT 2) t
        WHERE l.v BETWEEN 1 AND 10 AND d.v BETWEEN 1 AND 99
      UNION ALL SELECT 1, 1, 0, z.v, 3, 'E' FROM n z WHERE z.v BETWEEN 1 AND 240;
    INSERT INTO [QX7391 Device Data] ([NetworkID], [Node ID], [Loop ID], [Device ID], [Type],
        [Annunciator Panel Map], [Annunciator Point Map])
      SELECT [NetworkID], [Node ID], [Loop ID], [Device ID], [Type ID], 1 + [Device ID] % 32, 1 + [Device ID] % 64
        FROM [DaErrors];
  )sql");
  int rows = 0;
  for (auto [query, text, type] : {std::tuple{"DaErrors_Query", "Devtxt", "Type ID"}, {"AnnunFindDevices", "Dev", "Type"}}) {
    prolarch::dao::Recordset found = db.OpenRecordset(query, prolarch::dao::RecordsetType::Snapshot);
    for (; !found.Eof(); found.MoveNext(), ++rows)
      ASSERT_EQ(found.Field(text).AsTextOr(""),
                Convert_PointtoText(P(found.Field("Loop ID").AsInt16(), found.Field("Device ID").AsInt16(),
                                      found.Field(type).AsInt16())))
          << query;
  }
  EXPECT_EQ(rows, 2 * (10 * 99 * 2 + 240));
}

}  // namespace
