// Inserting rows through a recordset against the same rows through one raw prepared statement.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <prolarch/dao/database.h>
#include <prolarch/dao/recordset.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

using namespace prolarch::dao;

namespace {

constexpr int kRows = 100000;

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

Value ValueFor(size_t column, int row) {
  switch (column) {
    case 10: case 11: case 12: return Value(row % 2 == 0);
    case 13: return Value("Label " + std::to_string(row % 1000));
    case 14: return Value("(L1D" + std::to_string(row % 99 + 1) + ")");
    case 15: return Value("OR()");
    case 16: return Value("Note");
    case 17: case 18: return Value(row * 0.5);
    case 19: return Value("2024-05-01 12:30:00");
    case 8: case 9: return Value(row % 256);
    case 0: return Value(row);
    default: return Value(row % 30000);
  }
}

std::string MakeDatabase() {
  const std::string path = (std::filesystem::temp_directory_path() / "dao-bench.mdb").string();
  std::filesystem::remove(path);
  std::string sql = "CREATE TABLE [Bench] (";
  for (size_t c = 0; c < kColumns.size(); ++c) sql += (c ? ", [" : "[") + std::string(kColumns[c].name) + "] " + kColumns[c].type;
  Database::Create(path).Execute(sql + ")");
  return path;
}

void ThroughRecordset(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    const std::string path = MakeDatabase();
    state.ResumeTiming();
    Database db = Database::Open(path);
    Recordset rs = db.OpenRecordset("Bench");
    db.BeginTrans();
    for (int row = 0; row < kRows; ++row) {
      rs.AddNew();
      for (size_t c = 0; c < kColumns.size(); ++c) rs.SetField(kColumns[c].name, ValueFor(c, row));
      rs.Update();
    }
    db.CommitTrans();
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}

void ThroughRawStatement(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    const std::string path = MakeDatabase();
    state.ResumeTiming();
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    std::string sql = "INSERT INTO [Bench] VALUES (?";
    for (size_t c = 1; c < kColumns.size(); ++c) sql += ", ?";
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, (sql + ")").c_str(), -1, &insert, nullptr);
    sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    for (int row = 0; row < kRows; ++row) {
      for (size_t c = 0; c < kColumns.size(); ++c) {
        const Value value = ValueFor(c, row);
        const int index = static_cast<int>(c + 1);
        switch (value.GetKind()) {
          case Value::Kind::Integer: sqlite3_bind_int64(insert, index, value.AsInt64()); break;
          case Value::Kind::Real: sqlite3_bind_double(insert, index, value.AsDouble()); break;
          case Value::Kind::Text: {
            const std::string text = value.AsText();
            sqlite3_bind_text(insert, index, text.c_str(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
            break;
          }
          case Value::Kind::Null: sqlite3_bind_null(insert, index); break;
        }
      }
      if (sqlite3_step(insert) != SQLITE_DONE) std::abort();
      sqlite3_reset(insert);
    }
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_finalize(insert);
    sqlite3_close(db);
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}

}  // namespace

BENCHMARK(ThroughRecordset)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(ThroughRawStatement)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_MAIN();
