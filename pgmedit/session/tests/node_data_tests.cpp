#include <ctime>
#include <string>

#include <gtest/gtest.h>

#include <prolarch/dao/database.h>
#include <prolarch/dao/date_time.h>
#include <prolarch/dao/error.h>
#include <prolarch/dao/recordset.h>
#include <prolarch/dao/plain_sqlite.h>
#include <prolarch/dao/refused_writes.h>
#include <prolarch/platform/scripted_ui.h>

#include "crafted_files.h"
#include "node_fixture.h"
#include "session/node_data.h"
#include "session/session_options.h"

namespace {

using namespace node_fixture;
using prolarch::dao::Database;
using prolarch::dao::DaoError;
using prolarch::ui::Call;

class NodeDataTest : public ::testing::Test {
protected:
  void SetUp() override {
    MakeDatabase(folder_.Path("nodes.mdb"));
    db_ = OpenAsEditor(folder_.Path("nodes.mdb"));
  }

  std::vector<Call> Messages() const { return script_.CallsOf(Call::Kind::Message); }

  TemporaryFolder folder_;
  prolarch::ui::ScriptedUi script_;
  prolarch::ui::ScopedServices scope_{script_};
  const pgmedit::SessionOptions options_;
  std::optional<Database> db_;
};

TEST_F(NodeDataTest, DeletingANodeKeepsItsDiagnosticsUnlessAskedToo) {
  const NodeRows other = Snapshot(*db_, 1, 2);
  EXPECT_EQ(pgmedit::DeleteNode(script_, *db_, 1, 1, options_), -1);
  EXPECT_EQ(Snapshot(*db_, 1, 1), NodeRows{});
  EXPECT_EQ(CountRows(*db_, "QX7391DiagMain", 1, 1), 1);
  EXPECT_EQ(CountRows(*db_, "QX7391DiagOverflow", 1, 1), 1);
  EXPECT_EQ(Snapshot(*db_, 1, 2), other);

  EXPECT_EQ(pgmedit::DeleteNodeWithDiagnostics(script_, *db_, 2, 1, options_), -1);
  EXPECT_EQ(Snapshot(*db_, 2, 1), NodeRows{});
  EXPECT_EQ(CountRows(*db_, "QX7391DiagMain", 2, 1), 0);
  EXPECT_EQ(CountRows(*db_, "QX7391DiagMain", 1, 1), 1);

  // A node without rows, and a scratch node that is not there, go silently.
  EXPECT_EQ(pgmedit::DeleteNode(script_, *db_, 9, 9, options_), -1);
  EXPECT_EQ(pgmedit::DeleteNode(script_, *db_, pgmedit::kScratchSite, pgmedit::kScratchNode, options_), -1);
  EXPECT_TRUE(Messages().empty());
}

TEST_F(NodeDataTest, ADeleteThatFailsHalfWayChangesNothing) {
  // The system row goes last: refusing it comes after the other four tables.
  prolarch::dao::test::RefuseDeletes(folder_.Path("nodes.mdb"), "QX7391 System Data", "Node ID");
  const NodeRows before = Snapshot(*db_, 1, 1);
  EXPECT_EQ(pgmedit::DeleteNode(script_, *db_, 1, 1, options_), 0);
  EXPECT_EQ(Snapshot(*db_, 1, 1), before);
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_TRUE(Messages()[0].message.text.starts_with("DeleteNodeExecute: 3251 ")) << Messages()[0].message.text;

  EXPECT_EQ(pgmedit::DeleteNodeWithDiagnostics(script_, *db_, 1, 1, options_), 0);
  EXPECT_EQ(Snapshot(*db_, 1, 1), before);
  EXPECT_TRUE(Messages()[1].message.text.starts_with("DeleteNodeExecuteAll: 3251 "));
}

TEST_F(NodeDataTest, DuplicatingANodeRecordsTheSourceInTheCopy) {
  const NodeRows source = Snapshot(*db_, 1, 1);
  pgmedit::DuplicateNode(*db_, 1, 5, 1, 3, options_);
  EXPECT_EQ(Snapshot(*db_, 3, 5), Rekeyed(*db_, source, 3, 5, 1, 1));
  EXPECT_EQ(Snapshot(*db_, 1, 1), source);
}

TEST_F(NodeDataTest, CopyingANodeIntoAnotherFileReplacesTheDestinationNode) {
  MakeEmptyDatabase(folder_.Path("destination.mdb"));
  Database destination = OpenAsEditor(folder_.Path("destination.mdb"), {.mode = prolarch::dao::OpenMode::Exclusive});
  // The node to be overwritten has rows the copy does not, and diagnostics that stay.
  destination.ExecuteScript(R"sql(
    INSERT INTO [QX7391 System Data] ([NetworkID], [Node ID], [Job Name]) VALUES (4, 7, 'OLD');
    INSERT INTO [QX7391 Device Data] ([NetworkID], [Node ID], [Loop ID], [Device ID], [Type]) VALUES (4, 7, 9, 9, 1);
    INSERT INTO [QX7391DiagMain] ([NetworkID], [NodeID]) VALUES (4, 7);
  )sql");
  const NodeRows source = Snapshot(*db_, 1, 1);

  pgmedit::CopyNode(*TheTemplate(), *db_, destination, 1, 4, 1, 7, options_);
  EXPECT_EQ(Snapshot(destination, 4, 7), Rekeyed(destination, source, 4, 7, 0, 0));
  EXPECT_EQ(CountRows(destination, "QX7391DiagMain", 4, 7), 1);
  EXPECT_EQ(ScratchRows(destination), 0);
  EXPECT_EQ(ScratchRows(*db_), 0);
  EXPECT_EQ(Snapshot(*db_, 1, 1), source);

  // Into a fresh file a second time, as a comparison places its nodes.
  MakeEmptyDatabase(folder_.Path("work.mdb"));
  Database work = OpenAsEditor(folder_.Path("work.mdb"));
  pgmedit::CopyNode(*TheTemplate(), *db_, work, 2, 2, 1, 2, options_);
  EXPECT_EQ(Snapshot(work, 2, 2), Rekeyed(work, Snapshot(*db_, 2, 1), 2, 2, 0, 0));
}

// A destination whose point table has a column of its own, of a name that would close the copy's
// column list and put its author's SELECT in place of the copy's: the copy names the template's
// columns alone, and the copied node is the source's.
TEST_F(NodeDataTest, ACopyNamesTheTemplatesColumnsNeverTheDestinations) {
  MakeEmptyDatabase(folder_.Path("destination.mdb"));
  prolarch::dao::test::RunPlainSql(folder_.Path("destination.mdb"),
                                   "ALTER TABLE [QX7391 Device Data] ADD COLUMN " +
                                       prolarch::schema::test::CraftedColumn() + " TEXT");
  Database destination = OpenAsEditor(folder_.Path("destination.mdb"));
  pgmedit::CopyNode(*TheTemplate(), *db_, destination, 1, 1, 1, 1, options_);
  // The points' own columns; the destination's table has one more.
  const auto points = [](Database& db) {
    std::vector<std::string> rows;
    for (auto row = db.OpenRecordset("SELECT [Loop ID], [Type], [Device ID], [Device Label], [CBE] FROM "
                                     "[QX7391 Device Data] WHERE [NetworkID] = 1 AND [Node ID] = 1 ORDER BY 1, 2, 3",
                                     prolarch::dao::RecordsetType::Snapshot);
         !row.Eof(); row.MoveNext()) {
      std::string text;
      for (int32_t c = 0; c < 5; ++c) text += row.Field(c).AsTextOr("<null>") + "|";
      rows.push_back(text);
    }
    return rows;
  };
  EXPECT_EQ(points(destination), points(*db_));
  const NodeRows copied = Rekeyed(destination, Snapshot(*db_, 1, 1), 1, 1, 0, 0);
  const NodeRows made = Snapshot(destination, 1, 1);
  for (size_t table = 1; table < pgmedit::kNodeTables.size(); ++table) EXPECT_EQ(made[table], copied[table]);
}

TEST_F(NodeDataTest, ACopyThatFailsLeavesTheDestinationAsItWas) {
  MakeEmptyDatabase(folder_.Path("destination.mdb"));
  Database destination = OpenAsEditor(folder_.Path("destination.mdb"));
  destination.Execute("INSERT INTO [QX7391 System Data] ([NetworkID], [Node ID], [Job Name]) VALUES (1, 1, 'KEEP')");
  // The annunciator points are copied last.
  prolarch::dao::test::RefuseEveryRow(folder_.Path("destination.mdb"), "QX7391 Annunciator Points");
  const NodeRows before = Snapshot(destination, 1, 1);

  EXPECT_THROW(pgmedit::CopyNode(*TheTemplate(), *db_, destination, 1, 1, 1, 1, options_), DaoError);
  EXPECT_EQ(Snapshot(destination, 1, 1), before);
  EXPECT_EQ(ScratchRows(destination), 0);
  EXPECT_EQ(ScratchRows(*db_), 0);

  // The source is no longer attached: the copy can be made again.
  prolarch::dao::test::AllowWrites(folder_.Path("destination.mdb"), "QX7391 Annunciator Points");
  pgmedit::CopyNode(*TheTemplate(), *db_, destination, 1, 1, 1, 1, options_);
  EXPECT_EQ(Snapshot(destination, 1, 1), Rekeyed(destination, Snapshot(*db_, 1, 1), 1, 1, 0, 0));
}

TEST_F(NodeDataTest, StampingANodeWritesTheTimeOfDayAndTheDate) {
  const std::time_t now = std::time(nullptr);
  std::tm today{};
  localtime_r(&now, &today);
  EXPECT_EQ(pgmedit::StampNodeTime(script_, *db_, 1, 1, options_), -1);
  prolarch::dao::Recordset row = db_->OpenRecordset(
      "SELECT [Time Stamp], [Date Stamp] FROM [QX7391 System Data] WHERE [NetworkID] = 1 AND [Node ID] = 1");
  const prolarch::dao::DateTime time = prolarch::dao::ParseDateTime(row.Field("Time Stamp").TextView());
  const prolarch::dao::DateTime date = prolarch::dao::ParseDateTime(row.Field("Date Stamp").TextView());
  EXPECT_EQ(time.year, 1899);
  EXPECT_EQ(time.day, 30);
  EXPECT_EQ(date.year, today.tm_year + 1900);
  EXPECT_EQ(date.month, today.tm_mon + 1);
  EXPECT_EQ(date.hour + date.minute + date.second, 0);
  EXPECT_TRUE(Messages().empty());

  EXPECT_EQ(pgmedit::StampNodeTime(script_, *db_, 9, 9, options_), 0);
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Messages()[0].message.text, "Error recording node update time");
}

}  // namespace
