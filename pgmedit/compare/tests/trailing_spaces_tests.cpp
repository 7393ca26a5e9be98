#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <prolarch/dao/error.h>
#include <prolarch/dao/recordset.h>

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
      CREATE TABLE [Saves] ([What] VARCHAR(40));
      CREATE TRIGGER [system saved] AFTER UPDATE ON [QX7391 System Data]
        BEGIN INSERT INTO [Saves] VALUES ('system ' || NEW.[NetworkID] || '/' || NEW.[Node ID]); END;
      CREATE TRIGGER [point saved] AFTER UPDATE ON [QX7391 Device Data]
        BEGIN INSERT INTO [Saves] VALUES ('point'); END;
      CREATE TRIGGER [annunciator saved] AFTER UPDATE ON [QX7391 Annunciators]
        BEGIN INSERT INTO [Saves] VALUES ('annunciator ' || NEW.[Annunciator ID]); END;
      DELETE FROM [Saves];
    )sql");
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
  // Every point is saved, the system row and an annunciator only with a text.
  EXPECT_EQ(Column("SELECT [What] FROM [Saves] ORDER BY rowid"),
            (std::vector<std::string>{"point", "point", "point", "point", "system 1/1", "annunciator 1"}));
  // A cleaned node stays as it is: the comparison cleans its copies again.
  Strip(1, 1);
  EXPECT_EQ(node_fixture::Snapshot(*session_.Databases.MainDb.db, 1, 1), cleaned);
  // Node 1 of site 2 and node 2 of site 1 are left alone.
  EXPECT_EQ(node_fixture::Snapshot(*session_.Databases.MainDb.db, 2, 1), otherSite);
  EXPECT_EQ(node_fixture::Snapshot(*session_.Databases.MainDb.db, 1, 2), otherNode);

  session_.Databases.MainDb.db->Execute("UPDATE [QX7391 System Data] SET [Job Name] = NULL WHERE [NetworkID] = 1 AND [Node ID] = 1");
  session_.Databases.MainDb.db->Execute("DELETE FROM [Saves]");
  Strip(1, 1);
  EXPECT_EQ(Column("SELECT [What] FROM [Saves] WHERE [What] LIKE 'system%'"), std::vector<std::string>{});
}

TEST_F(StripTrailSpacesTest, AFailurePartWayLeavesTheNodeAsItWas) {
  const auto before = node_fixture::Snapshot(*session_.Databases.MainDb.db, 1, 1);
  // The last pass finds no table.
  session_.Databases.MainDb.db->Execute("ALTER TABLE [QX7391 Annunciators] RENAME TO [Gone]");
  EXPECT_THROW(Strip(1, 1), prolarch::dao::DaoError);
  session_.Databases.MainDb.db->Execute("ALTER TABLE [Gone] RENAME TO [QX7391 Annunciators]");
  EXPECT_EQ(node_fixture::Snapshot(*session_.Databases.MainDb.db, 1, 1), before);
}

}  // namespace
