#include <gtest/gtest.h>

#include <prolarch/dao/database.h>
#include <prolarch/dao/scratch_folder.h>

using namespace prolarch::dao;
using namespace prolarch::dao::test;

namespace {

// One column of each declared type, as the templates declare them.
constexpr const char* kPanelTable = R"(
  CREATE TABLE [Panel] (
    [Node ID] SMALLINT NOT NULL,
    [Loop] TINYINT NOT NULL,
    [Serial] INTEGER,
    [Enabled] YESNO,
    [Label] VARCHAR(8),
    [Notes] TEXT,
    [Changed] DATETIME,
    [Gain] REAL,
    [Ratio] DOUBLE,
    [Odd, "Name"] varchar ( 3 ) DEFAULT ('ab'),
    CONSTRAINT [Key] PRIMARY KEY ([Node ID], [Loop])
  ))";

class ColumnRulesTest : public ::testing::Test {
protected:
  ScratchFolder folder;
  Database db = Database::Create(folder.File("rules.mdb"));

  void SetUp() override {
    db.Execute(kPanelTable);
    db.Execute("INSERT INTO [Panel] ([Node ID], [Loop], [Label]) VALUES (1, 1, 'kept')");
  }
};

struct WriteCase {
  const char* field;
  Value value;
  int32_t error;  // 0: accepted
};

}  // namespace

TEST_F(ColumnRulesTest, SqlWritesObeyTheDeclaredTypes) {
  const WriteCase cases[] = {
      {"Node ID", 32767, 0},
      {"Node ID", -32768, 0},
      {"Node ID", 32768, jet::kNumericOverflow},
      {"Node ID", -32769, jet::kNumericOverflow},
      {"Node ID", "12", 0},
      {"Node ID", "twelve", jet::kTypeConversion},
      {"Node ID", 1.5, jet::kTypeConversion},
      {"Node ID", Value(), jet::kRequiredValueMissing},
      {"Loop", 255, 0},
      {"Loop", 256, jet::kNumericOverflow},
      {"Loop", -1, jet::kNumericOverflow},
      {"Serial", int64_t{2147483647}, 0},
      {"Serial", int64_t{2147483648}, jet::kNumericOverflow},
      {"Serial", 1e20, jet::kNumericOverflow},
      {"Serial", Value(), 0},
      {"Enabled", true, 0},
      {"Enabled", false, 0},
      {"Enabled", 1, jet::kTypeConversion},
      {"Enabled", "yes", jet::kTypeConversion},
      {"Label", "12345678", 0},
      {"Label", "123456789", jet::kTextTooLong},
      {"Label", "ÄÖÜäöüßé", 0},
      {"Label", 42, 0},
      {"Notes", std::string(100000, 'x'), 0},
      {"Changed", "2024-02-29 13:45:00", 0},
      {"Changed", "1899-12-30 08:30:00", 0},
      {"Changed", "2023-02-29 00:00:00", jet::kTypeConversion},
      {"Changed", "2024-01-01 24:00:00", jet::kTypeConversion},
      {"Changed", "2024-01-01", jet::kTypeConversion},
      {"Changed", "01/02/2024 00:00:00", jet::kTypeConversion},
      {"Changed", 45000, jet::kTypeConversion},
      {"Gain", 3.4e38, 0},
      {"Gain", 3.5e38, jet::kNumericOverflow},
      {"Gain", 7, 0},
      {"Gain", "abc", jet::kTypeConversion},
      {"Ratio", 1e300, 0},
      {"Ratio", "1.25", 0},
      {"Ratio", "x", jet::kTypeConversion},
      {"Odd, \"Name\"", "abc", 0},
      {"Odd, \"Name\"", "abcd", jet::kTextTooLong},
  };
  for (const auto& c : cases) {
    const std::string name = c.field;
    const std::string field = "[" + name + "]";
    // A new row keyed (2, 2), with the field under test in place of its key value.
    std::string columns = field, values = "?";
    for (const char* key : {"Node ID", "Loop"})
      if (name != key) {
        columns += ", [" + std::string(key) + "]";
        values += ", 2";
      }
    const std::string insert = "INSERT INTO [Panel] (" + columns + ") VALUES (" + values + ")";
    const std::string update = "UPDATE [Panel] SET " + field + " = ? WHERE [Node ID] = 1";
    EXPECT_EQ(JetErrorOf([&] { db.Execute(insert, {c.value}); }), c.error) << name << " insert";
    EXPECT_EQ(JetErrorOf([&] { db.Execute(update, {c.value}); }), c.error) << name << " update";
    db.Execute("DELETE FROM [Panel] WHERE rowid <> 1");
    db.Execute("UPDATE [Panel] SET [Node ID] = 1, [Loop] = 1, [Label] = 'kept', [Serial] = NULL, [Enabled] = NULL, "
               "[Notes] = NULL, [Changed] = NULL, [Gain] = NULL, [Ratio] = NULL");
  }
}

TEST_F(ColumnRulesTest, ARefusedUpdateLeavesTheRowAsItWas) {
  EXPECT_EQ(JetErrorOf([&] { db.Execute("UPDATE [Panel] SET [Serial] = 5, [Label] = 'far too long'"); }),
            jet::kTextTooLong);
  EXPECT_EQ(db.Execute("DELETE FROM [Panel] WHERE [Serial] IS NULL AND [Label] = 'kept'"), 1);
}

TEST_F(ColumnRulesTest, TextComparesAndKeysWithoutRegardToCase) {
  db.Execute("CREATE TABLE [Names] ([Name] VARCHAR(10) PRIMARY KEY, [Exact] VARCHAR(10) COLLATE BINARY)");
  db.Execute("INSERT INTO [Names] VALUES ('Zone', 'Zone')");
  EXPECT_EQ(JetErrorOf([&] { db.Execute("INSERT INTO [Names] VALUES ('ZONE', 'x')"); }), jet::kDuplicateKey);
  EXPECT_EQ(db.Execute("UPDATE [Names] SET [Exact] = 'y' WHERE [Name] = 'zONE'"), 1);
  EXPECT_EQ(db.Execute("UPDATE [Names] SET [Exact] = 'z' WHERE [Exact] = 'Y'"), 0) << "a named collation stands";
  EXPECT_EQ(JetErrorOf([&] { db.Execute("INSERT INTO [Names] VALUES (NULL, 'x')"); }), jet::kIndexNull);
}

TEST_F(ColumnRulesTest, AddedColumnsGetTheRulesToo) {
  db.Execute("ALTER TABLE [Panel] ADD COLUMN [Zone Label] VARCHAR(4);");
  db.Execute("ALTER TABLE Panel ADD [Count] SMALLINT DEFAULT 0");
  EXPECT_EQ(JetErrorOf([&] { db.Execute("UPDATE [Panel] SET [Zone Label] = 'abcde'"); }), jet::kTextTooLong);
  EXPECT_EQ(JetErrorOf([&] { db.Execute("UPDATE [Panel] SET [Count] = 40000"); }), jet::kNumericOverflow);
  EXPECT_EQ(db.Execute("UPDATE [Panel] SET [Zone Label] = 'ABCD' WHERE [Zone Label] = 'abcd'"), 0);
  db.Execute("UPDATE [Panel] SET [Zone Label] = 'ABCD'");
  EXPECT_EQ(db.Execute("UPDATE [Panel] SET [Count] = 1 WHERE [Zone Label] = 'abcd'"), 1);
}

TEST_F(ColumnRulesTest, OwnRulesNamedAfterAnErrorRaiseIt) {
  db.Execute(R"(CREATE TABLE [Sites] (
      [Site] VARCHAR(20) NOT NULL CONSTRAINT [jet3315 Site] CHECK ([Site] <> ''),
      [Port] SMALLINT CONSTRAINT [Port Range] CHECK ([Port] BETWEEN 1 AND 4)))");
  EXPECT_EQ(JetErrorOf([&] { db.Execute("INSERT INTO [Sites] VALUES ('', 1)"); }), jet::kZeroLengthNotAllowed);
  EXPECT_EQ(JetErrorOf([&] { db.Execute("INSERT INTO [Sites] VALUES ('North', 5)"); }), jet::kValidationRule);
  EXPECT_EQ(db.Execute("INSERT INTO [Sites] VALUES ('North', 4)"), 1);
}

TEST_F(ColumnRulesTest, TablesMadeFromAQueryAreLeftAsTheyCome) {
  EXPECT_EQ(db.Execute("CREATE TABLE [Copy] AS SELECT [Node ID], [Label] FROM [Panel]"), 0);
  EXPECT_EQ(db.Execute("INSERT INTO [Copy] SELECT [Node ID], [Label] FROM [Panel]"), 1);
}
