#include "node_fixture.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

#include <unistd.h>

#include <gtest/gtest.h>

#include <prolarch/dao/files.h>
#include <prolarch/dao/database_template.h>
#include <prolarch/dao/recordset.h>

#include "session/node_data.h"

namespace node_fixture {

using prolarch::dao::Database;
using prolarch::dao::Value;

void FillNodes(Database& db) {
  db.ExecuteScript(R"sql(
    INSERT INTO [QX7391 System Data] ([NetworkID], [Node ID], [Job Name], [Zone Boundary], [Key Lock],
        [Time Stamp], [Date Stamp])
      VALUES (1, 1, 'ALPHA', 150, -1, '1899-12-30 10:11:12', '2020-05-06 00:00:00');
    INSERT INTO [QX7391 Loop Data] ([NetworkID], [Node ID], [Loop ID], [Style4/6], [DetectorMode])
      VALUES (1, 1, 1, -1, 1), (1, 1, 2, 0, 0);
    INSERT INTO [QX7391 Device Data] ([NetworkID], [Node ID], [Loop ID], [Device ID], [Type], [Type ID],
        [Device Label], [CBE], [Annunciator Panel Map], [Annunciator Point Map], [Forward Activated])
      VALUES (1, 1, 0, 1, 3, 22, 'ZONE ONE', '()', 0, 0, -1),
             (1, 1, 1, 1, 1, 1, 'LOBBY', '(Z1)', 1, 1, 0),
             (1, 1, 1, 1, 2, 30, 'BELLS', '(Z1 Z2)', 1, 2, 0),
             (1, 1, 2, 5, 1, 2, 'STAIR', '(Z1)', 0, 0, 0);
    INSERT INTO [QX7391 Annunciators] ([NetworkID], [Node ID], [Annunciator ID], [Label])
      VALUES (1, 1, 1, 'FRONT'), (1, 1, 2, 'BACK');
    INSERT INTO [QX7391 Annunciator Points] ([NetworkID], [Node ID], [Annunciator ID], [Point ID], [Type ID], [Red LED])
      VALUES (1, 1, 1, 1, 1, -1), (1, 1, 1, 2, 2, 0), (1, 1, 2, 1, 1, -1);
    INSERT INTO [QX7391DiagMain] ([NetworkID], [NodeID], [HighestStackLevel]) VALUES (1, 1, 7);
    INSERT INTO [QX7391DiagOverflow] ([NetworkID], [NodeID], [Assembly], [Counter]) VALUES (1, 1, 1, 3);

    INSERT INTO [QX7391 System Data] ([NetworkID], [Node ID], [Job Name]) VALUES (1, 2, 'BRAVO');
    INSERT INTO [QX7391 Device Data] ([NetworkID], [Node ID], [Loop ID], [Device ID], [Type], [Device Label])
      VALUES (1, 2, 1, 9, 1, 'BRAVO DET');
    INSERT INTO [QX7391 System Data] ([NetworkID], [Node ID], [Job Name]) VALUES (2, 1, 'CHARLIE');
    INSERT INTO [QX7391 Device Data] ([NetworkID], [Node ID], [Loop ID], [Device ID], [Type], [Device Label])
      VALUES (2, 1, 1, 1, 1, 'CHARLIE DET');
    INSERT INTO [QX7391DiagMain] ([NetworkID], [NodeID]) VALUES (2, 1);
  )sql");
}

void MakeEmptyDatabase(const std::string& path) { prolarch::dao::CopyDatabaseFile(PROLARCH_TEMPLATE, path, true); }

const std::shared_ptr<const prolarch::dao::DatabaseTemplate>& TheTemplate() {
  static const auto read = prolarch::dao::DatabaseTemplate::Read(PROLARCH_TEMPLATE);
  return read;
}

prolarch::dao::EditLock EditLockOf(const Database& db) {
  std::optional<prolarch::dao::EditLock> lock = prolarch::dao::EditLock::TryTake(db);
  if (!lock) throw std::runtime_error("the edit lock of " + db.Name() + " is held by another");
  return std::move(*lock);
}

Database OpenAsEditor(const std::string& path, prolarch::dao::OpenOptions options, const std::string& templatePath) {
  options.queries = templatePath == PROLARCH_TEMPLATE ? TheTemplate()->Queries()
                                                      : prolarch::dao::DatabaseTemplate::Read(templatePath)->Queries();
  return Database::Open(path, options);
}

void MakeDatabase(const std::string& path) {
  MakeEmptyDatabase(path);
  Database db = Database::Open(path);
  FillNodes(db);
}

NodeRows Snapshot(Database& db, int32_t site, int16_t node) {
  NodeRows snapshot;
  for (size_t t = 0; t < pgmedit::kNodeTables.size(); ++t) {
    prolarch::dao::Recordset rows =
        db.OpenRecordset("SELECT * FROM [" + std::string(pgmedit::kNodeTables[t]) +
                             "] WHERE [NetworkID] = ? AND [Node ID] = ? ORDER BY 1, 2, 3, 4, 5",
                         prolarch::dao::RecordsetType::Snapshot, std::vector<Value>{site, node});
    const auto columns = static_cast<int32_t>(rows.Fields().size());
    for (; !rows.Eof(); rows.MoveNext()) {
      std::vector<Value> row;
      for (int32_t c = 0; c < columns; ++c) row.push_back(rows.Field(c));
      snapshot[t].push_back(std::move(row));
    }
  }
  return snapshot;
}

int32_t CountRows(Database& db, const char* table, int32_t site, int16_t node) {
  const std::string nodeColumn = std::string(table).starts_with("QX7391Diag") ? "NodeID" : "Node ID";
  return db.OpenRecordset("SELECT count(*) FROM [" + std::string(table) + "] WHERE [NetworkID] = ? AND [" +
                              nodeColumn + "] = ?",
                          prolarch::dao::RecordsetType::Snapshot, std::vector<Value>{site, node})
      .Field(0)
      .AsInt32();
}

int32_t ScratchRows(Database& db) {
  int32_t rows = 0;
  for (const char* table : pgmedit::kNodeTables) rows += CountRows(db, table, pgmedit::kScratchSite, pgmedit::kScratchNode);
  return rows;
}

NodeRows Rekeyed(Database& db, const NodeRows& rows, int32_t site, int16_t node, int32_t backupSite,
                  int16_t backupNode) {
  size_t backupNetworkColumn = 0;
  size_t backupNodeColumn = 0;
  const auto fields = db.Fields("QX7391 System Data");
  for (size_t c = 0; c < fields.size(); ++c) {
    if (fields[c].name == "Backup Network") backupNetworkColumn = c;
    if (fields[c].name == "Backup Node") backupNodeColumn = c;
  }
  NodeRows rekeyed = rows;
  for (Rows& table : rekeyed)
    for (std::vector<Value>& row : table) {
      row[0] = site;
      row[1] = node;
    }
  const size_t system = 4;
  for (std::vector<Value>& row : rekeyed[system]) {
    row[backupNetworkColumn] = backupSite;
    row[backupNodeColumn] = backupNode;
  }
  return rekeyed;
}

std::vector<std::string> NodeOneEdits() {
  return {
      "UPDATE [QX7391 Device Data] SET [Device Label] = 'CHANGED', [CBE] = '(Z9)' WHERE [NetworkID] = 1 AND "
      "[Node ID] = 1 AND [Loop ID] = 1 AND [Type] = 1 AND [Device ID] = 1",
      "DELETE FROM [QX7391 Device Data] WHERE [NetworkID] = 1 AND [Node ID] = 1 AND [Loop ID] = 2",
      "INSERT INTO [QX7391 Device Data] ([NetworkID], [Node ID], [Loop ID], [Device ID], [Type], [Device Label]) "
      "VALUES (1, 1, 1, 42, 1, 'NEW POINT')",
      "DELETE FROM [QX7391 Loop Data] WHERE [NetworkID] = 1 AND [Node ID] = 1 AND [Loop ID] = 2",
      "INSERT INTO [QX7391 Annunciators] ([NetworkID], [Node ID], [Annunciator ID], [Label]) VALUES (1, 1, 7, 'NEW')",
      "UPDATE [QX7391 System Data] SET [Zone Boundary] = 90, [Job Name] = 'ALPHA EDITED' WHERE [NetworkID] = 1 AND "
      "[Node ID] = 1",
  };
}

void EditNodeOne(Database& db) {
  for (const std::string& statement : NodeOneEdits()) db.Execute(statement);
}

void UploadNodeOne(Database& db) {
  constexpr char kNodeOne[] = " WHERE [NetworkID] = 1 AND [Node ID] = 1";
  constexpr int16_t kArriving = 199;  // the new rows under a node number of their own until the old go
  prolarch::dao::Transaction transaction(db);
  for (const char* table : pgmedit::kNodeTables) {
    const std::string name = "[" + std::string(table) + "]";
    std::string columns, values;
    for (const prolarch::dao::FieldInfo& field : db.Fields(table)) {
      const std::string column = "[" + field.name + "]";
      columns += (columns.empty() ? "" : ", ") + column;
      values += (values.empty() ? "" : ", ") + (field.name == "Node ID" ? std::to_string(kArriving) : column);
    }
    db.Execute("INSERT INTO " + name + " (" + columns + ") SELECT " + values + " FROM " + name + kNodeOne);
    db.Execute("DELETE FROM " + name + kNodeOne);
    db.Execute("UPDATE " + name + " SET [Node ID] = 1 WHERE [NetworkID] = 1 AND [Node ID] = ?", {Value(kArriving)});
  }
  db.Execute(std::string("UPDATE [QX7391 System Data] SET [Job Name] = 'UPLOADED', [Time Stamp] = '1899-12-30 "
                         "03:04:05', [Date Stamp] = '2021-01-02 00:00:00'") + kNodeOne);
  transaction.Commit();
}

TemporaryFolder::TemporaryFolder() {
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  // A parameterised test's name holds a '/': one folder, not a folder in another that stays behind.
  std::string name = test ? test->name() : "fixture";
  std::replace(name.begin(), name.end(), '/', '_');
  folder_ = std::filesystem::temp_directory_path() / ("pgmedit-" + std::to_string(::getpid()) + "-" + name);
  std::filesystem::remove_all(folder_);
  std::filesystem::create_directories(folder_);
}

TemporaryFolder::~TemporaryFolder() { std::filesystem::remove_all(folder_); }

}  // namespace node_fixture
