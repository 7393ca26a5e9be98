#include <gtest/gtest.h>

#include <prolarch/dao/database.h>
#include <prolarch/dao/program_queries.h>
#include <prolarch/dao/recordset.h>
#include <prolarch/dao/scratch_folder.h>

using namespace prolarch::dao;
using namespace prolarch::dao::test;

namespace {

class RecordsetTest : public ::testing::Test {
protected:
  ScratchFolder folder;
  std::string path = folder.File("points.mdb");
  Database db = Database::Create(path);

  void SetUp() override {
    db.ExecuteScript(R"(
      CREATE TABLE [Device Data] ([NetworkID] INTEGER NOT NULL, [Node ID] SMALLINT NOT NULL,
        [Device ID] SMALLINT NOT NULL, [Type] SMALLINT NOT NULL, [Type ID] SMALLINT,
        [Device Label] VARCHAR(20), [Tracking] YESNO DEFAULT 0, [CBE] TEXT DEFAULT '()',
        PRIMARY KEY ([NetworkID], [Node ID], [Device ID], [Type]));
      CREATE TABLE [Device Types] ([Type ID] SMALLINT PRIMARY KEY, [Description] VARCHAR(40));
      INSERT INTO [Device Types] VALUES (1, 'Photo'), (2, 'Heat');
      INSERT INTO [Device Data] ([NetworkID], [Node ID], [Device ID], [Type], [Type ID], [Device Label])
        VALUES (1, 5, 1, 1, 1, 'Lobby'), (1, 5, 2, 1, 2, 'Kitchen'), (1, 5, 3, 2, 1, 'Bell'), (2, 5, 1, 1, 1, 'Other site');
    )");
    auto queries = std::make_shared<ProgramQueries>();
    queries->AddView("Device_Query", "SELECT d.*, t.[Description] FROM [Device Data] d "
                                     "LEFT JOIN [Device Types] t ON t.[Type ID] = d.[Type ID]");
    db = Database::Open(path, {.queries = queries});
  }

  // The keyed upsert that the table writers use: find by key, edit the row or add one.
  void Upsert(Recordset& rs, int32_t network, int16_t node, int16_t device, int16_t type, const char* label) {
    if (rs.FindFirst("[NetworkID] = ? AND [Node ID] = ? AND [Device ID] = ? AND [Type] = ?", {network, node, device, type})) {
      rs.Edit();
    } else {
      rs.AddNew();
      rs.SetField("NetworkID", network);
      rs.SetField("Node ID", node);
      rs.SetField("Device ID", device);
      rs.SetField("Type", type);
    }
    rs.SetField("Device Label", label);
    rs.Update();
  }

  std::string Label(int32_t network, int16_t device, int16_t type) {
    Recordset rs = db.OpenRecordset("SELECT [Device Label] FROM [Device Data] WHERE [NetworkID] = ? AND [Device ID] = ? AND [Type] = ?",
                                    RecordsetType::Snapshot, std::vector<Value>{network, device, type});
    return rs.Eof() ? "<none>" : rs.Field("Device Label").AsTextOr("<null>");
  }
};

}  // namespace

TEST_F(RecordsetTest, KeyedUpsertEditsAMatchingRowAndAddsAMissingOne) {
  Recordset rs = db.OpenRecordset("Device Data");
  db.Execute("UPDATE [Device Data] SET [CBE] = '(Z1)' WHERE [Device ID] = 2");
  Upsert(rs, 1, 5, 2, 1, "Kitchen 2");
  Upsert(rs, 1, 5, 9, 1, "New");
  Upsert(rs, 1, 5, 9, 1, "New again");
  EXPECT_EQ(Label(1, 2, 1), "Kitchen 2");
  EXPECT_EQ(Label(1, 9, 1), "New again");
  EXPECT_EQ(Label(2, 1, 1), "Other site");
  EXPECT_EQ(rs.RecordCount(), 5);
  rs.FindFirst("[Device ID] = ?", {2});
  EXPECT_EQ(rs.Field("CBE").AsText(), "(Z1)") << "columns that the writer does not set keep their values";
  rs.FindFirst("[Device ID] = ?", {9});
  EXPECT_EQ(rs.Field("CBE").AsText(), "()") << "a new row takes the table's defaults";
  EXPECT_FALSE(rs.Field("Tracking").AsBool());
}

TEST_F(RecordsetTest, WalksWithBofAndEofAndRefusesToMovePastThem) {
  Recordset rs = db.OpenRecordset("SELECT * FROM [Device Data] WHERE [NetworkID] = ? ORDER BY [Device ID] DESC, [Type]",
                                  RecordsetType::Dynaset, std::vector<Value>{1});
  EXPECT_EQ(rs.RecordCount(), 3);
  std::vector<std::string> labels;
  for (; !rs.Eof(); rs.MoveNext()) labels.push_back(rs.Field("device label").AsText());
  EXPECT_EQ(labels, (std::vector<std::string>{"Bell", "Kitchen", "Lobby"}));
  EXPECT_EQ(JetErrorOf([&] { rs.MoveNext(); }), jet::kNoCurrentRecord);
  EXPECT_EQ(JetErrorOf([&] { (void)rs.Field("Device Label"); }), jet::kNoCurrentRecord);
  rs.MoveLast();
  rs.MovePrevious();
  EXPECT_EQ(rs.Field("Device Label").AsText(), "Kitchen");
  rs.Move(-1);
  EXPECT_EQ(rs.Field("Device Label").AsText(), "Bell");
  rs.MovePrevious();
  EXPECT_TRUE(rs.Bof());
  EXPECT_FALSE(rs.Eof());
  EXPECT_EQ(JetErrorOf([&] { rs.MovePrevious(); }), jet::kNoCurrentRecord);

  Recordset empty = db.OpenRecordset("SELECT * FROM [Device Data] WHERE [Node ID] = 99");
  EXPECT_TRUE(empty.Bof());
  EXPECT_TRUE(empty.Eof());
  EXPECT_EQ(empty.RecordCount(), 0);
  EXPECT_EQ(JetErrorOf([&] { empty.MoveFirst(); }), jet::kNoCurrentRecord);
  EXPECT_EQ(JetErrorOf([&] { empty.Edit(); }), jet::kNoCurrentRecord);
}

TEST_F(RecordsetTest, FindsForwardAndBackwardAndKeepsTheRowWithoutAMatch) {
  for (const auto type : {RecordsetType::Dynaset, RecordsetType::Snapshot}) {
    Recordset rs = db.OpenRecordset("SELECT * FROM [Device Data] ORDER BY [NetworkID], [Device ID], [Type]", type);
    ASSERT_TRUE(rs.FindFirst("[Type] = ?", {1}));
    EXPECT_EQ(rs.Field("Device Label").AsText(), "Lobby");
    ASSERT_TRUE(rs.FindNext("[Type] = ?", {1}));
    EXPECT_EQ(rs.Field("Device Label").AsText(), "Kitchen");
    EXPECT_FALSE(rs.FindNext("[Device Label] = ?", {"nowhere"}));
    EXPECT_TRUE(rs.NoMatch());
    EXPECT_EQ(rs.Field("Device Label").AsText(), "Kitchen") << "no match leaves the current row";
    ASSERT_TRUE(rs.FindLast("[Node ID] = 5 AND [Device Label] LIKE ?", {"%o%"}));
    EXPECT_EQ(rs.Field("Device Label").AsText(), "Other site");
    ASSERT_TRUE(rs.FindPrevious("[Device Label] = ?", {"LOBBY"})) << "text compares without regard to case";
    EXPECT_EQ(rs.Field("Device ID").AsInt16(), 1);
    EXPECT_FALSE(rs.NoMatch());
    EXPECT_EQ(JetErrorOf([&] { rs.FindFirst("[No Such Field] = 1"); }), jet::kTooFewParameters);
  }
}

TEST_F(RecordsetTest, FieldsAreFoundByNameWithoutRegardToCase) {
  Recordset rs = db.OpenRecordset("Device Data");
  EXPECT_EQ(rs.Field("DEVICE LABEL"), rs.Field(5));
  EXPECT_TRUE(rs.FieldExists("node id"));
  EXPECT_FALSE(rs.FieldExists("Zone"));
  EXPECT_EQ(JetErrorOf([&] { (void)rs.Field("Zone"); }), jet::kItemNotFound);
  EXPECT_EQ(JetErrorOf([&] { (void)rs.Field(42); }), jet::kItemNotFound);
  EXPECT_EQ(JetErrorOf([&] { rs.SetField("Device Label", "x"); }), jet::kUpdateWithoutEdit);
  EXPECT_EQ(JetErrorOf([&] { rs.Update(); }), jet::kUpdateWithoutEdit);
  rs.Edit();
  EXPECT_EQ(JetErrorOf([&] { rs.SetField("Zone", 1); }), jet::kItemNotFound);
  ASSERT_EQ(rs.Fields().size(), 8u);
  EXPECT_EQ(rs.Fields()[1].declaredType, "SMALLINT");
}

TEST_F(RecordsetTest, WritesAreConvertedAndARefusedRowChangesNothing) {
  Recordset rs = db.OpenRecordset("Device Data");
  rs.Edit();
  rs.SetField("Tracking", true);
  rs.SetField("Type ID", 2.5);
  rs.SetField("Device Label", 42);
  rs.Update();
  EXPECT_EQ(rs.Field("Tracking"), Value(-1));
  EXPECT_EQ(rs.Field("Type ID"), Value(2)) << "a real rounds half to even";
  EXPECT_EQ(rs.Field("Device Label"), Value("42"));

  rs.Edit();
  EXPECT_EQ(JetErrorOf([&] { rs.SetField("Type ID", "two"); }), jet::kTypeConversion);
  struct Case {
    const char* field;
    Value value;
    int32_t error;
  };
  const Case refused[] = {
      {"Type ID", 40000, jet::kNumericOverflow},
      {"Device Label", std::string(21, 'x'), jet::kTextTooLong},
      {"Node ID", Value(), jet::kRequiredValueMissing},
  };
  for (const auto& c : refused) {
    rs.Edit();
    rs.SetField("Device Label", "changed");
    rs.SetField(c.field, c.value);
    EXPECT_EQ(JetErrorOf([&] { rs.Update(); }), c.error) << c.field;
    EXPECT_EQ(rs.GetEditMode(), EditMode::Editing) << "the edit stays pending after a refusal";
    rs.CancelUpdate();
    EXPECT_EQ(rs.Field("Device Label"), Value("42")) << c.field;
  }
  rs.AddNew();
  rs.SetField("NetworkID", 1);
  rs.SetField("Node ID", 5);
  rs.SetField("Device ID", 1);
  rs.SetField("Type", 1);
  EXPECT_EQ(JetErrorOf([&] { rs.Update(); }), jet::kDuplicateKey);
  rs.CancelUpdate();
  EXPECT_EQ(rs.RecordCount(), 4);
}

TEST_F(RecordsetTest, AddNewOverASelectAddsToTheTableAndKeepsTheCurrentRow) {
  Recordset rs = db.OpenRecordset("select * from [Device Data] where [Node ID] = ?", RecordsetType::Dynaset,
                                  std::vector<Value>{5});
  ASSERT_TRUE(rs.Updatable());
  const Bookmark before = rs.GetBookmark();
  rs.AddNew();
  rs.SetField("NetworkID", 3);
  rs.SetField("Node ID", 5);
  rs.SetField("Device ID", 7);
  rs.SetField("Type", 2);
  rs.Update();
  EXPECT_EQ(rs.GetBookmark(), before);
  rs.SetBookmark(rs.LastModified());
  EXPECT_EQ(rs.Field("NetworkID").AsInt32(), 3);
  EXPECT_EQ(rs.RecordCount(), 5);
  EXPECT_EQ(Label(3, 7, 2), "<null>");
}

TEST_F(RecordsetTest, DeletedRowsLeaveTheRecordsetAndItsClones) {
  Recordset rs = db.OpenRecordset("Device Data");
  Recordset clone = rs.Clone();
  EXPECT_TRUE(clone.Bof()) << "a clone starts without a current row";
  clone.MoveFirst();
  ASSERT_TRUE(rs.FindFirst("[Device Label] = ?", {"Kitchen"}));
  const Bookmark kitchen = rs.GetBookmark();
  rs.Delete();
  EXPECT_EQ(JetErrorOf([&] { (void)rs.Field("Device Label"); }), jet::kRecordDeleted);
  EXPECT_EQ(JetErrorOf([&] { rs.Delete(); }), jet::kRecordDeleted);
  rs.MoveNext();
  EXPECT_EQ(rs.Field("Device Label").AsText(), "Bell");
  EXPECT_EQ(rs.RecordCount(), 3);
  EXPECT_EQ(clone.RecordCount(), 3);
  clone.SetBookmark(kitchen);
  EXPECT_EQ(JetErrorOf([&] { (void)clone.Field("Device Label"); }), jet::kRecordDeleted);
  std::vector<std::string> labels;
  for (clone.MoveFirst(); !clone.Eof(); clone.MoveNext()) labels.push_back(clone.Field("Device Label").AsText());
  EXPECT_EQ(labels, (std::vector<std::string>{"Lobby", "Bell", "Other site"}));
  EXPECT_EQ(Label(1, 2, 1), "<none>");
}

TEST_F(RecordsetTest, BookmarksBelongToOneSetOfRows) {
  Recordset rs = db.OpenRecordset("Device Data");
  Recordset other = db.OpenRecordset("Device Data");
  rs.MoveLast();
  const Bookmark last = rs.GetBookmark();
  Recordset clone = rs.Clone();
  clone.SetBookmark(last);
  EXPECT_EQ(clone.Field("Device Label").AsText(), "Other site");
  EXPECT_EQ(JetErrorOf([&] { other.SetBookmark(last); }), jet::kInvalidBookmark);
  rs.Requery();
  EXPECT_EQ(JetErrorOf([&] { rs.SetBookmark(last); }), jet::kInvalidBookmark);
  EXPECT_EQ(rs.Field("Device Label").AsText(), "Lobby") << "a requery starts at the first row";
}

TEST_F(RecordsetTest, ADynasetReadsTheTableAfreshWhereASnapshotKeepsItsCopy) {
  Recordset dynaset = db.OpenRecordset("Device Data");
  Recordset snapshot = db.OpenRecordset("Device Data", RecordsetType::Snapshot);
  db.Execute("UPDATE [Device Data] SET [Device Label] = 'Renamed' WHERE [Device Label] = 'Lobby'");
  db.Execute("INSERT INTO [Device Data] ([NetworkID], [Node ID], [Device ID], [Type]) VALUES (9, 9, 9, 1)");
  EXPECT_EQ(dynaset.Field("Device Label").AsText(), "Renamed");
  EXPECT_EQ(snapshot.Field("Device Label").AsText(), "Lobby");
  EXPECT_EQ(dynaset.RecordCount(), 4) << "the keyset was taken at the open";
  EXPECT_FALSE(snapshot.Updatable());
  EXPECT_EQ(JetErrorOf([&] { snapshot.Edit(); }), jet::kReadOnly);
  EXPECT_EQ(JetErrorOf([&] { snapshot.AddNew(); }), jet::kReadOnly);
  EXPECT_EQ(JetErrorOf([&] { snapshot.Delete(); }), jet::kReadOnly);
  db.Execute("DELETE FROM [Device Data] WHERE [Device Label] = 'Renamed'");
  dynaset.MoveNext();
  dynaset.MovePrevious();
  EXPECT_EQ(JetErrorOf([&] { (void)dynaset.Field("Device Label"); }), jet::kRecordDeleted)
      << "a row deleted by another statement is gone when it becomes current again";
}

TEST_F(RecordsetTest, AQueryOverAJoinWritesThroughItsFirstTable) {
  Recordset rs = db.OpenRecordset("SELECT * FROM Device_Query WHERE [Node ID] = ? AND [NetworkID] = ?", RecordsetType::Dynaset,
                                  std::vector<Value>{5, 1});
  ASSERT_TRUE(rs.Updatable());
  EXPECT_EQ(rs.RecordCount(), 3);
  ASSERT_TRUE(rs.FindFirst("[Device Data].[Device ID] = ? AND [Device Data].[Type] = ?", {2, 1}));
  EXPECT_EQ(rs.Field("Description").AsText(), "Heat");
  rs.Edit();
  EXPECT_EQ(JetErrorOf([&] { rs.SetField("Description", "Smoke"); }), jet::kFieldNotUpdatable);
  rs.SetField("Device Label", "Kitchen east");
  rs.Update();
  EXPECT_EQ(rs.Field("Device Label").AsText(), "Kitchen east");
  EXPECT_EQ(rs.Field("Description").AsText(), "Heat");
  EXPECT_EQ(Label(1, 2, 1), "Kitchen east");
  rs.Delete();
  EXPECT_EQ(Label(1, 2, 1), "<none>");
  EXPECT_EQ(db.OpenRecordset("Device Types").RecordCount(), 2) << "the joined table is untouched";

  Recordset grouped = db.OpenRecordset("SELECT [Type], count(*) AS [N] FROM [Device Data] GROUP BY [Type]");
  EXPECT_FALSE(grouped.Updatable());
  EXPECT_EQ(grouped.Field("N").AsInt32(), 2);
}

TEST_F(RecordsetTest, BadSourcesAndClosedObjectsGiveTheEngineNumbers) {
  EXPECT_EQ(JetErrorOf([&] { db.OpenRecordset("No Such Table"); }), jet::kObjectNotFound);
  EXPECT_EQ(JetErrorOf([&] { db.OpenRecordset("SELECT * FROM [No Such Table]"); }), jet::kObjectNotFound);
  EXPECT_EQ(JetErrorOf([&] { db.OpenRecordset("SELECT * FROM [Device Data] WHERE [Node ID] = ?"); }), jet::kTooFewParameters);
  Recordset rs = db.OpenRecordset("Device Data");
  Recordset rs2 = db.OpenRecordset("Device Data");
  rs2.Close();
  EXPECT_EQ(JetErrorOf([&] { rs2.MoveNext(); }), jet::kObjectClosed);
  db.Close();
  EXPECT_EQ(JetErrorOf([&] { rs.MoveNext(); }), jet::kObjectClosed);
  EXPECT_EQ(JetErrorOf([&] { (void)rs.Field("Device Label"); }), jet::kObjectClosed);
}
