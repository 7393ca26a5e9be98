#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <prolarch/dao/error.h>
#include <prolarch/dao/recordset.h>
#include <prolarch/dao/refused_writes.h>

#include "compare/node_comparison.h"
#include "session_fixture.h"

namespace {

using prolarch::dao::Database;
using prolarch::dao::Value;

TEST(TrimmedCbe, TrailingBlanksGoAndSoDoTheBlanksBeforeAClosingParenthesis) {
  const struct {
    const char* stored;
    const char* cleaned;
  } cases[] = {
      {"(Z1 Z2)  ", "(Z1 Z2)"},
      {"(Z1 )", "(Z1)"},
      {"(Z1   )", "(Z1)"},     // every blank before the ")", not one
      {"(Z1 )  ", "(Z1)"},     // the blanks after it first
      {"OR(Z1 Z", "OR(Z1 Z"},  // no ")" at the end: nothing but the trailing blanks goes
      {"OR(Z1 Z  ", "OR(Z1 Z"},
      {" )", ")"},
      {")", ")"},
      {"A", "A"},
      {"   ", ""},
      {"", ""},
      {"  (Z1)\t ", "  (Z1)\t"},  // leading blanks and tabs stay
  };
  for (const auto& c : cases) EXPECT_EQ(pgmedit::TrimmedCbe(c.stored), c.cleaned) << '"' << c.stored << '"';
  EXPECT_EQ(pgmedit::WithoutTrailingBlanks("  A B )  "), "  A B )");
}

class StripTrailSpacesTest : public SessionTest {
protected:
  void SetUp() override {
    Database& db = OpenDatabase();
    db.ExecuteScript(R"sql(
      UPDATE [QX7391 Device Data] SET [CBE] = '(Z1 Z2 ) ', [CCBE] = 'X  ', [Device Label] = ' LOBBY  '
        WHERE [NetworkID] = 1 AND [Node ID] = 1 AND [Type] = 1 AND [Device ID] = 1;
      UPDATE [QX7391 Device Data] SET [CBE] = NULL, [CCBE] = '', [Device Label] = NULL
        WHERE [NetworkID] = 1 AND [Node ID] = 1 AND [Type] = 3;
      UPDATE [QX7391 System Data] SET [Job Name] = 'ALPHA  ' WHERE [NetworkID] = 1 AND [Node ID] = 1;
      UPDATE [QX7391 Annunciators] SET [Label] = 'FRONT ' WHERE [NetworkID] = 1 AND [Node ID] = 1 AND [Annunciator ID] = 1;
      UPDATE [QX7391 Annunciators] SET [Label] = NULL WHERE [NetworkID] = 1 AND [Node ID] = 1 AND [Annunciator ID] = 2;
      UPDATE [QX7391 Device Data] SET [Device Label] = 'CHARLIE  ', [CBE] = '(Z1 )' WHERE [NetworkID] = 2;
      UPDATE [QX7391 System Data] SET [Job Name] = 'CHARLIE  ' WHERE [NetworkID] = 2;
    )sql");
  }
  // Whether a clean of node 1 writes the rows of `table` that `condition` picks: they refuse it.
  bool Writes(const std::string& table, const std::string& condition) {
    prolarch::dao::test::RefuseRows(session_.Databases.MainDb.path, table, condition);
    bool written = false;
    try {
      Strip(1, 1);
    } catch (const prolarch::dao::DaoError&) {
      written = true;
    }
    prolarch::dao::test::AllowWrites(session_.Databases.MainDb.path, table);
    return written;
  }
  std::vector<std::string> Column(const std::string& sql) {
    std::vector<std::string> values;
    prolarch::dao::Recordset rows = session_.Databases.MainDb.db->OpenRecordset(sql);
    for (; !rows.Eof(); rows.MoveNext()) values.push_back(rows.Field(0).AsTextOr("<null>"));
    return values;
  }
  void Strip(int16_t site, int16_t node) { pgmedit::StripTrailSpaces(*session_.Databases.MainDb.db, site, node); }
};

TEST_F(StripTrailSpacesTest, CleansTheNodesTextsAndNothingElse) {
  const auto otherSite = node_fixture::Snapshot(*session_.Databases.MainDb.db, 2, 1);
  const auto otherNode = node_fixture::Snapshot(*session_.Databases.MainDb.db, 1, 2);
  Strip(1, 1);
  const auto cleaned = node_fixture::Snapshot(*session_.Databases.MainDb.db, 1, 1);
  const char* points =
      "SELECT %s FROM [QX7391 Device Data] WHERE [NetworkID] = 1 AND [Node ID] = 1 ORDER BY [Loop ID], [Type], "
      "[Device ID]";
  const auto of = [&](const char* column) {
    std::string sql = points;
    return Column(sql.replace(sql.find("%s"), 2, column));
  };
  EXPECT_EQ(of("[CBE]"), (std::vector<std::string>{"<null>", "(Z1 Z2)", "(Z1 Z2)", "(Z1)"}));
  EXPECT_EQ(of("[CCBE]"), (std::vector<std::string>{"", "X", "()", "()"}));
  EXPECT_EQ(of("[Device Label]"), (std::vector<std::string>{"<null>", " LOBBY", "BELLS", "STAIR"}));
  EXPECT_EQ(Column("SELECT [Job Name] FROM [QX7391 System Data] WHERE [NetworkID] = 1 AND [Node ID] = 1"),
            std::vector<std::string>{"ALPHA"});
  EXPECT_EQ(Column("SELECT [Label] FROM [QX7391 Annunciators] WHERE [NetworkID] = 1 ORDER BY [Annunciator ID]"),
            (std::vector<std::string>{"FRONT", "<null>"}));
  // A cleaned node stays as it is: the comparison cleans its copies again.
  Strip(1, 1);
  EXPECT_EQ(node_fixture::Snapshot(*session_.Databases.MainDb.db, 1, 1), cleaned);
  // Node 1 of site 2 and node 2 of site 1 are left alone.
  EXPECT_EQ(node_fixture::Snapshot(*session_.Databases.MainDb.db, 2, 1), otherSite);
  EXPECT_EQ(node_fixture::Snapshot(*session_.Databases.MainDb.db, 1, 2), otherNode);

  // Every point is saved, already clean or not; the system row and an annunciator only with a text.
  EXPECT_TRUE(Writes("QX7391 Device Data", "[NetworkID] = 1 AND [Node ID] = 1 AND [Device Label] = 'BELLS'"));
  EXPECT_TRUE(Writes("QX7391 System Data", "[NetworkID] = 1 AND [Node ID] = 1"));
  EXPECT_TRUE(Writes("QX7391 Annunciators", "[NetworkID] = 1 AND [Node ID] = 1 AND [Annunciator ID] = 1"));
  EXPECT_FALSE(Writes("QX7391 Annunciators", "[NetworkID] = 1 AND [Node ID] = 1 AND [Annunciator ID] = 2"));
  session_.Databases.MainDb.db->Execute("UPDATE [QX7391 System Data] SET [Job Name] = NULL WHERE [NetworkID] = 1 AND [Node ID] = 1");
  EXPECT_FALSE(Writes("QX7391 System Data", "[NetworkID] = 1 AND [Node ID] = 1"));
}

TEST_F(StripTrailSpacesTest, AFailurePartWayLeavesTheNodeAsItWas) {
  const auto before = node_fixture::Snapshot(*session_.Databases.MainDb.db, 1, 1);
  // The last pass finds no table.
  prolarch::dao::test::RunPlainSql(session_.Databases.MainDb.path, "ALTER TABLE [QX7391 Annunciators] RENAME TO [Gone]");
  EXPECT_THROW(Strip(1, 1), prolarch::dao::DaoError);
  prolarch::dao::test::RunPlainSql(session_.Databases.MainDb.path, "ALTER TABLE [Gone] RENAME TO [QX7391 Annunciators]");
  EXPECT_EQ(node_fixture::Snapshot(*session_.Databases.MainDb.db, 1, 1), before);
}

}  // namespace
