// The same work through the database layer and through the SQLite C API, pair by pair, on one file
// and the same rows in one process. The two sides of a pair run alternately, so that a machine
// busy with other work slows both alike. Each line gives both sides' medians of processor time and
// their ratio, and the ratio of the medians of time on the clock.
//
//   dao_layer_bench [runs [text]]   (default 7 runs of each side; only the pairs whose name holds text)
#include <sqlite3.h>
#include <unistd.h>

#include <prolarch/dao/database.h>
#include <prolarch/dao/program_queries.h>
#include <prolarch/dao/query_def.h>
#include <prolarch/dao/recordset.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "paired_runs.h"

using namespace prolarch::dao;
using namespace prolarch::bench;

namespace {

constexpr int kNodeRows = 2000;
constexpr int kNodes = 50;  // 100,000 points
constexpr int kInsertRows = 100000;
constexpr int kEditRows = 10000;
constexpr int kExecuteRuns = 1000;

struct Column {
  const char* name;
  const char* type;
};

// Twenty columns of the kinds the panel tables hold.
const std::vector<Column> kColumns = {
    {"NetworkID", "INTEGER"}, {"Node ID", "SMALLINT"}, {"Loop ID", "SMALLINT"}, {"Device ID", "SMALLINT"},
    {"Type", "SMALLINT"}, {"Type ID", "SMALLINT"}, {"Primary Event", "INTEGER"}, {"Secondary Event", "INTEGER"},
    {"Alarm Level", "TINYINT"}, {"Clear Air Level", "TINYINT"}, {"Tracking", "YESNO"}, {"Walktest", "YESNO"},
    {"Disabled", "YESNO"}, {"Device Label", "VARCHAR(20)"}, {"CBE", "VARCHAR(80)"}, {"CCBE", "VARCHAR(80)"},
    {"Notes", "TEXT"}, {"Gain", "DOUBLE"}, {"Ratio", "REAL"}, {"Changed", "DATETIME"},
};

// Row `row` of the points: node row / 2000 + 1, ten loops of 100 devices of two kinds per node.
Value ValueFor(size_t column, int row) {
  const int k = row % kNodeRows;
  switch (column) {
    case 0: return Value(1);
    case 1: return Value(row / kNodeRows + 1);
    case 2: return Value(k / 200 + 1);
    case 3: return Value(k % 100 + 1);
    case 4: return Value(k % 200 / 100 + 1);
    case 5: return Value(k % 121);
    case 6: case 7: return Value(row);
    case 8: case 9: return Value(row % 256);
    case 10: case 11: case 12: return Value(row % 2 == 0);
    case 13: return Value("Label " + std::to_string(row % 1000));
    case 14: return Value("(L1D" + std::to_string(row % 99 + 1) + ")");
    case 15: return Value("OR()");
    case 16: return row % 3 == 0 ? Value() : Value("Note");
    case 17: case 18: return Value(row * 0.5);
    default: return Value("2024-05-01 12:30:00");
  }
}

std::string ColumnList() {
  std::string list;
  for (size_t c = 0; c < kColumns.size(); ++c) list += (c ? ", [" : "[") + std::string(kColumns[c].name) + "] " + kColumns[c].type;
  return list;
}

std::string Placeholders(size_t count) {
  std::string text = "?";
  for (size_t i = 1; i < count; ++i) text += ", ?";
  return text;
}

const char* const kJoinedQuery =
    "SELECT p.*, t.[Description], t.[Mnemonic] FROM [Points] p JOIN [Types] t ON t.[Type ID] = p.[Type ID] "
    "WHERE p.[NetworkID] = ? AND p.[Node ID] BETWEEN ? AND ? ORDER BY p.[Node ID], p.[Loop ID], p.[Device ID], p.[Type]";
const char* const kTableQuery = "SELECT * FROM [Points] WHERE [NetworkID] = ? AND [Node ID] BETWEEN ? AND ?";
const char* const kActionSql =
    "UPDATE [Points] SET [Disabled] = :flag, [Alarm Level] = :level WHERE [NetworkID] = 1 AND [Node ID] = :node "
    "AND [Loop ID] = :loop AND [Device ID] = :device AND [Type] = 1";

std::vector<std::vector<Value>> MakeRows(int count) {
  std::vector<std::vector<Value>> rows(static_cast<size_t>(count));
  for (int r = 0; r < count; ++r)
    for (size_t c = 0; c < kColumns.size(); ++c) rows[static_cast<size_t>(r)].push_back(ValueFor(c, r));
  return rows;
}

void MakeDatabase(const std::string& path) {
  std::filesystem::remove(path);
  Database db = Database::Create(path);
  db.Execute("CREATE TABLE [Points] (" + ColumnList() +
             ", PRIMARY KEY ([NetworkID], [Node ID], [Loop ID], [Device ID], [Type]))");
  db.Execute("CREATE TABLE [Types] ([Type ID] SMALLINT PRIMARY KEY, [Description] VARCHAR(40), [Mnemonic] VARCHAR(8))");
  db.Execute("CREATE TABLE [Edited] (" + ColumnList() + ")");
  Transaction transaction(db);
  for (int t = 0; t <= 120; ++t)
    db.Execute("INSERT INTO [Types] VALUES (?, ?, ?)", {t, "Device type " + std::to_string(t), "T" + std::to_string(t)});
  const std::string insert = "INSERT INTO [Points] VALUES (" + Placeholders(kColumns.size()) + ")";
  for (const auto& row : MakeRows(kNodeRows * kNodes)) db.Execute(insert, row);
  db.Execute("INSERT INTO [Edited] SELECT * FROM [Points] LIMIT ?", {kEditRows});
  transaction.Commit();
}

// What reading a value costs the caller, the same for both sides of a pair.
int64_t Weigh(const Value& value) {
  switch (value.GetKind()) {
    case Value::Kind::Integer: return value.AsInt64();
    case Value::Kind::Real: return static_cast<int64_t>(value.AsDouble());
    case Value::Kind::Text: return static_cast<int64_t>(value.TextView().size());
    case Value::Kind::Null: return 1;
  }
  return 0;
}

int64_t WeighColumn(sqlite3_stmt* statement, int column) {
  switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER: return sqlite3_column_int64(statement, column);
    case SQLITE_FLOAT: return static_cast<int64_t>(sqlite3_column_double(statement, column));
    case SQLITE_TEXT: {
      const unsigned char* text = sqlite3_column_text(statement, column);
      return text ? sqlite3_column_bytes(statement, column) : 0;
    }
    default: return 1;
  }
}

void Check(bool ok, sqlite3* db) {
  if (ok) return;
  std::fprintf(stderr, "sqlite: %s\n", sqlite3_errmsg(db));
  std::abort();
}

sqlite3_stmt* Prepare(sqlite3* db, const std::string& sql) {
  sqlite3_stmt* statement = nullptr;
  Check(sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK, db);
  return statement;
}

void BindValue(sqlite3_stmt* statement, int index, const Value& value) {
  switch (value.GetKind()) {
    case Value::Kind::Integer: sqlite3_bind_int64(statement, index, value.AsInt64()); break;
    case Value::Kind::Real: sqlite3_bind_double(statement, index, value.AsDouble()); break;
    case Value::Kind::Text: {
      const std::string_view text = value.TextView();
      sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
      break;
    }
    case Value::Kind::Null: sqlite3_bind_null(statement, index); break;
  }
}

void Exec(sqlite3* db, const char* sql) { Check(sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK, db); }

volatile int64_t sink = 0;

int64_t LayerWalk(Database& db, const char* sql, RecordsetType type, int lastNode) {
  const std::vector<Value> parameters = {1, 1, lastNode};
  Recordset rs = db.OpenRecordset(sql, type, parameters);
  std::vector<std::string> names;
  for (const auto& field : rs.Fields()) names.push_back(field.name);
  int64_t weight = 0;
  for (; !rs.Eof(); rs.MoveNext())
    for (const auto& name : names) weight += Weigh(rs.Field(name));
  return weight;
}

int64_t RawWalk(sqlite3* db, const char* sql, int lastNode) {
  sqlite3_stmt* statement = Prepare(db, sql);
  sqlite3_bind_int64(statement, 1, 1);
  sqlite3_bind_int64(statement, 2, 1);
  sqlite3_bind_int64(statement, 3, lastNode);
  int64_t weight = 0;
  const int columns = sqlite3_column_count(statement);
  int rc;
  while ((rc = sqlite3_step(statement)) == SQLITE_ROW)
    for (int c = 0; c < columns; ++c) weight += WeighColumn(statement, c);
  Check(rc == SQLITE_DONE, db);
  sqlite3_finalize(statement);
  return weight;
}

void LayerInsert(Database& db, const std::vector<std::vector<Value>>& rows) {
  Recordset rs = db.OpenRecordset("Inserted");
  Transaction transaction(db);
  for (const auto& row : rows) {
    rs.AddNew();
    for (size_t c = 0; c < kColumns.size(); ++c) rs.SetField(kColumns[c].name, row[c]);
    rs.Update();
  }
  transaction.Commit();
}

void RawInsert(sqlite3* db, const std::vector<std::vector<Value>>& rows) {
  sqlite3_stmt* insert = Prepare(db, "INSERT INTO [Inserted] VALUES (" + Placeholders(kColumns.size()) + ")");
  Exec(db, "BEGIN IMMEDIATE");
  for (const auto& row : rows) {
    for (size_t c = 0; c < kColumns.size(); ++c) BindValue(insert, static_cast<int>(c + 1), row[c]);
    Check(sqlite3_step(insert) == SQLITE_DONE, db);
    sqlite3_reset(insert);
  }
  Exec(db, "COMMIT");
  sqlite3_finalize(insert);
}

void RecreateInserted(Database& db) {
  db.Execute("DROP TABLE IF EXISTS [Inserted]");
  db.Execute("CREATE TABLE [Inserted] (" + ColumnList() + ")");
}

void LayerEdit(Database& db, int run) {
  Recordset rs = db.OpenRecordset("Edited");
  Transaction transaction(db);
  for (int row = 0; !rs.Eof(); rs.MoveNext(), ++row) {
    rs.Edit();
    rs.SetField("Device Label", "Edited " + std::to_string(row % 1000));
    rs.SetField("Alarm Level", (row + run) % 256);
    rs.Update();
  }
  transaction.Commit();
}

void RawEdit(sqlite3* db, int run) {
  Exec(db, "BEGIN IMMEDIATE");
  std::vector<int64_t> rowids;
  sqlite3_stmt* keys = Prepare(db, "SELECT _rowid_ FROM [Edited]");
  while (sqlite3_step(keys) == SQLITE_ROW) rowids.push_back(sqlite3_column_int64(keys, 0));
  sqlite3_finalize(keys);
  sqlite3_stmt* update = Prepare(db, "UPDATE [Edited] SET [Device Label] = ?, [Alarm Level] = ? WHERE _rowid_ = ?");
  int row = 0;
  for (int64_t rowid : rowids) {
    const std::string label = "Edited " + std::to_string(row % 1000);
    sqlite3_bind_text(update, 1, label.data(), static_cast<int>(label.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int64(update, 2, (row + run) % 256);
    sqlite3_bind_int64(update, 3, rowid);
    Check(sqlite3_step(update) == SQLITE_DONE, db);
    sqlite3_reset(update);
    ++row;
  }
  sqlite3_finalize(update);
  Exec(db, "COMMIT");
}

// The device that run `i` of the action query changes: one point of node 1.
int ExecutedDevice(int i) { return i % 100 + 1; }
int ExecutedLoop(int i) { return i / 100 % 10 + 1; }

void LayerExecute(Database& db, int run) {
  Transaction transaction(db);
  QueryDef query = db.QueryDefByName("Bench Disable");
  for (int i = 0; i < kExecuteRuns; ++i) {
    query.SetParameter("flag", (i + run) % 2 == 0);
    query.SetParameter("level", (i + run) % 256);
    query.SetParameter("node", 1);
    query.SetParameter("loop", ExecutedLoop(i));
    query.SetParameter("device", ExecutedDevice(i));
    if (query.Execute() != 1) std::abort();
  }
  transaction.Commit();
}

void RawExecute(sqlite3* db, int run) {
  Exec(db, "BEGIN IMMEDIATE");
  sqlite3_stmt* statement = Prepare(db, kActionSql);
  for (int i = 0; i < kExecuteRuns; ++i) {
    sqlite3_bind_int64(statement, 1, (i + run) % 2 == 0 ? -1 : 0);
    sqlite3_bind_int64(statement, 2, (i + run) % 256);
    sqlite3_bind_int64(statement, 3, 1);
    sqlite3_bind_int64(statement, 4, ExecutedLoop(i));
    sqlite3_bind_int64(statement, 5, ExecutedDevice(i));
    Check(sqlite3_step(statement) == SQLITE_DONE && sqlite3_changes(db) == 1, db);
    sqlite3_reset(statement);
  }
  sqlite3_finalize(statement);
  Exec(db, "COMMIT");
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
  const std::string only = argc > 2 ? argv[2] : "";
  const auto folder = std::filesystem::temp_directory_path() / ("dao-layer-bench-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const std::string path = (folder / "bench.mdb").string();
  MakeDatabase(path);

  // Both sides: the layer's database, with the action query as the program's own, and a raw
  // connection to the same file.
  auto queries = std::make_shared<prolarch::dao::ProgramQueries>();
  queries->AddQuery({"Bench Disable", kActionSql, {"flag", "level", "node", "loop", "device"}});
  Database db = Database::Open(path, {.queries = queries});
  sqlite3* raw = nullptr;
  Check(sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK, raw);
  sqlite3_busy_timeout(raw, 2000);
  const auto insertRows = MakeRows(kInsertRows);

  std::printf("load average at the start: %s; %d runs of each side, medians\n", LoadAverage().c_str(), runs);
  std::printf("%-52s %7s %10s %10s %8s %8s\n", "pair (layer against raw SQLite), processor time", "rows", "layer ms",
              "raw ms", "ratio", "clock");
  std::vector<Pair> pairs;
  for (int nodes : {1, kNodes}) {
    const int rows = nodes * kNodeRows;
    pairs.push_back({"Snapshot walk of a joined query, every field", rows,
                     [&, nodes](int) { sink = LayerWalk(db, kJoinedQuery, RecordsetType::Snapshot, nodes); },
                     [&, nodes](int) { sink = RawWalk(raw, kJoinedQuery, nodes); }});
    pairs.push_back({"Dynaset walk of a joined query, every field", rows,
                     [&, nodes](int) { sink = LayerWalk(db, kJoinedQuery, RecordsetType::Dynaset, nodes); },
                     [&, nodes](int) { sink = RawWalk(raw, kJoinedQuery, nodes); }});
    pairs.push_back({"Dynaset walk of a table's rows, every field", rows,
                     [&, nodes](int) { sink = LayerWalk(db, kTableQuery, RecordsetType::Dynaset, nodes); },
                     [&, nodes](int) { sink = RawWalk(raw, kTableQuery, nodes); }});
    pairs.push_back({"the same inside a transaction", rows,
                     [&, nodes](int) {
                       Transaction transaction(db);
                       sink = LayerWalk(db, kTableQuery, RecordsetType::Dynaset, nodes);
                     },
                     [&, nodes](int) {
                       Exec(raw, "BEGIN");
                       sink = RawWalk(raw, kTableQuery, nodes);
                       Exec(raw, "COMMIT");
                     }});
  }
  pairs.push_back({"AddNew/Update in one transaction / prepared INSERT", kInsertRows,
                   [&](int) { LayerInsert(db, insertRows); }, [&](int) { RawInsert(raw, insertRows); },
                   [&] { RecreateInserted(db); }});
  pairs.push_back({"Edit/Update of every row / UPDATE by rowid", kEditRows, [&](int run) { LayerEdit(db, run); },
                   [&](int run) { RawEdit(raw, run); }});
  pairs.push_back({"Execute of a saved action query / raw statement", kExecuteRuns,
                   [&](int run) { LayerExecute(db, run); }, [&](int run) { RawExecute(raw, run); }});
  for (const auto& pair : pairs)
    if (pair.name.find(only) != std::string::npos) RunPair(pair, runs);
  std::printf("load average at the end: %s\n", LoadAverage().c_str());

  sqlite3_close(raw);
  db.Close();
  std::filesystem::remove_all(folder);
  return 0;
}
