// The catalogue rows of the templates agree with every type id, class (DaType) and group that
// the programs rely on, and lie in id order, since the panel model indexes them by position.
#include <gtest/gtest.h>

#include <string>

#include "sqlite_client.h"
#include "template_files.h"

namespace prolarch::schema::test {
namespace {

Rows Read(const std::string& sql) { return Query(TemplatePath("runtime.dat"), sql); }

Rows Ids(int first, int last) {
  Rows rows;
  for (int id = first; id <= last; ++id) rows.push_back({std::to_string(id)});
  return rows;
}

TEST(Catalogues, ListsAreCompleteAndInIdOrder) {
  // No ORDER BY: the rows as the table yields them.
  EXPECT_EQ(Read("SELECT [Type ID] FROM [QX7391DeviceType]"), Ids(0, 120));
  EXPECT_EQ(Read("SELECT [Trouble ID] FROM [QX7391PointTroubleType]"), Ids(0, 25));
  EXPECT_EQ(Read("SELECT [Trouble ID] FROM [QX7391SystemTroubleType]"), Ids(0, 254));
  EXPECT_EQ(Read("SELECT [Trouble ID] FROM [QX7391ANXTroubleType]"), Ids(0, 20));
  EXPECT_EQ(Read("SELECT count(*) FROM (SELECT [Trouble Description] AS t FROM [QX7391PointTroubleType] "
                 "UNION ALL SELECT [Trouble Description] FROM [QX7391SystemTroubleType] "
                 "UNION ALL SELECT [Trouble Description] FROM [QX7391ANXTroubleType]) WHERE coalesce(t, '') = ''"),
            Rows{{"0"}});
}

// The event decoder formats an annunciator trouble text with the annunciator's number.
TEST(Catalogues, AnnunciatorTroubleTextsHoldOneNumberAndNoOtherFormat) {
  EXPECT_EQ(Read("SELECT [Trouble ID] FROM [QX7391ANXTroubleType] WHERE [Trouble Description] NOT LIKE '%\\%d%' ESCAPE '\\' "
                 "OR length([Trouble Description]) - length(replace([Trouble Description], '%', '')) <> 1"),
            Rows{});
}

// The classes that the point windows and the association tree tell apart: detectors 58 to 69,
// zones 125 and 126, modules 1 to 57 and 70 to 124; 150 is an annunciator point type.
TEST(Catalogues, EachTypesClassAgreesWithItsFlags) {
  EXPECT_EQ(Read("SELECT [Type ID] FROM [QX7391DeviceType] WHERE "
                 "([Detector] <> 0) <> ([DaType] BETWEEN 58 AND 69) OR "
                 "([Zone] <> 0) <> ([DaType] IN (125, 126)) OR "
                 "([Module] <> 0) <> ([DaType] BETWEEN 1 AND 57 OR [DaType] BETWEEN 70 AND 124) OR "
                 "(([Logic] <> 0) <> ([DaType] BETWEEN 56 AND 125) AND [DaType] BETWEEN 1 AND 126)"),
            Rows{});
  EXPECT_EQ(Read("SELECT [Type ID] FROM [QX7391DeviceType] WHERE [DaType] = 150"),
            (Rows{{"17"}, {"28"}, {"29"}, {"30"}, {"31"}, {"32"}, {"33"}, {"34"}, {"35"}, {"36"}, {"37"}, {"38"}, {"62"}}));
  // Each detector class is offered by the detector window of the schema version that has it.
  EXPECT_EQ(Read("SELECT count(DISTINCT [DaType]) FROM [QX7391DeviceType] WHERE [DaType] BETWEEN 58 AND 69"), Rows{{"12"}});
}

TEST(Catalogues, TypesThatTheProgramsNameHaveTheirRoles) {
  struct Case {
    const char* what;
    const char* condition;  // the types for which it fails
  };
  const Case cases[] = {
      {"forward zone 22", "[Type ID] = 22 AND NOT ([Zone] <> 0 AND [Logic] <> 0 AND [DaType] = 125)"},
      {"reverse zone 23", "[Type ID] = 23 AND NOT ([Zone] <> 0 AND [Logic] = 0 AND [DaType] = 126)"},
      {"reserved modules of NFPA 72A, 72B, 72C",
       "[Type ID] IN (42, 43, 44) AND NOT ([Module] <> 0 AND [Logic] = 0 AND [CBE] <> 0 AND "
       "[Mnemonic] = CASE [Type ID] WHEN 42 THEN 'EVGA' WHEN 43 THEN 'GAS' ELSE 'GAC' END)"},
      {"types whose tracking the editor lets change",
       "[Type ID] IN (3, 11, 27, 41, 56, 63, 64, 70, 71, 72) AND NOT ([Tracking] <> 0 AND [Module] <> 0)"},
      {"type 19, which always tracks", "[Type ID] = 19 AND [Tracking] = 0"},
      {"types of the supervisory event texts", "[Type ID] IN (72, 77, 78) AND [Supervisory] = 0"},
      {"walk-test types that hide the box", "[Type ID] IN (7, 10, 15, 52) AND [Group] NOT IN (5, 6)"},
      {"fire alarm types that keep tracking under NFPA 72A", "[Type ID] IN (41, 56) AND [Group ID] NOT IN (1, 4)"},
      {"types the editor offers", "[DaType] BETWEEN 1 AND 126 AND ([CBE] = 0 OR [Disabled] = 0 OR [Group] IS NULL)"},
      {"annunciator point types that a type is shown on", "[Annun Type] <> 0 AND [Annun Type] NOT IN "
                                                          "(SELECT [Type ID] FROM [QX7391DeviceType] WHERE [DaType] = 150)"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Read(std::string("SELECT [Type ID] FROM [QX7391DeviceType] WHERE ") + c.condition), Rows{}) << c.what;
  EXPECT_EQ(Read("SELECT [Mnemonic] FROM [QX7391DeviceType] WHERE [Mnemonic] IN ('NONA', 'NOA', 'SACM', 'SEQM') "
                 "ORDER BY 1"),
            (Rows{{"NOA"}, {"NONA"}, {"SACM"}, {"SEQM"}}));
}

// The annunciator page shows a point's type by the catalogue's description of it.
TEST(Catalogues, AnnunciatorPointTypesAreDescribedAsThePageListsThem) {
  EXPECT_EQ(Read("SELECT [Type ID], [Description] FROM [QX7391DeviceType] WHERE [DaType] = 150 ORDER BY 1"),
            (Rows{{"17", "Ann Manual"}, {"28", "Ann Ack/Step"}, {"29", "Ann Sig Sil"}, {"30", "Ann Reset"},
                  {"31", "Ann Lamp Tst"}, {"32", "Ann Zone"}, {"33", "Ann Detector"}, {"34", "Ann Monitor"},
                  {"35", "Ann Input"}, {"36", "Ann Control"}, {"37", "Ann Telephon"}, {"38", "Ann Suprvsry"},
                  {"62", "Ann Forc Man"}}));
}

// The point windows' type lists, by the schema version that the open database came from.
TEST(Catalogues, DetectorListsOfEachSchemaVersionOfferTheirTypes) {
  const auto count = [](const char* where) { return Read(std::string("SELECT count(*) FROM [QX7391DeviceType] WHERE ") + where); };
  EXPECT_EQ(count("DaType >= 60 and DaType <= 69 and DaType <> 68"), Rows{{"9"}});
  EXPECT_EQ(count("DaType >= 60 and DaType <= 69"), Rows{{"10"}});
  EXPECT_EQ(count("DaType >= 58 and DaType <= 69"), Rows{{"12"}});
  EXPECT_EQ(count("DaType = 125 or DaType = 126"), Rows{{"2"}});
}

TEST(Catalogues, OldSchemaCatalogueHoldsTheSameTypesAndGroups) {
  const Rows current = Read("SELECT [Type ID], [Description], [Group ID] FROM [QX7391DeviceType]");
  for (const char* name : {"qx7391_277.dat", "qx7391_282.dat", "qx7391_3.dat"})
    EXPECT_EQ(Query(TemplatePath(name), "SELECT [Type], [Description], [Group ID] FROM [Device Types]"), current) << name;
}

}  // namespace
}  // namespace prolarch::schema::test
