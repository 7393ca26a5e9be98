// The whole program check (association pass and chain) on a full ten-loop node with an equation on
// every point, alone in its file and among 240 such nodes of one site, beside one pass over the
// node's points joined with their device types, read through the database layer and through the
// SQLite C API.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <prolarch/dao/recordset.h>

#include <string>
#include <string_view>

#include "../tests/check_fixture.h"
#include "full_node.h"
#include "checks/program_check.h"

namespace {

namespace dao = prolarch::dao;

constexpr int16_t kNodeUnderCheck = 5;
constexpr int kSiteNodes = 240;

// The node under check alone in its file.
check_fixture::CheckDatabase& FullNode() {
  static check_fixture::CheckDatabase* fixture = [] {
    auto* made = new check_fixture::CheckDatabase;
    prolarch::schema::test::WriteCheckedNodes(made->Db(), 1, kNodeUnderCheck, kNodeUnderCheck);
    return made;
  }();
  return *fixture;
}

// The same node among 240 such nodes of one site.
check_fixture::CheckDatabase& FullSite() {
  static check_fixture::CheckDatabase* fixture = [] {
    auto* made = new check_fixture::CheckDatabase;
    prolarch::schema::test::WriteCheckedNodes(made->Db(), 1, 1, kSiteNodes);
    return made;
  }();
  return *fixture;
}

void Check(benchmark::State& state, check_fixture::CheckDatabase& fixture) {
  const auto parse = check_fixture::PanelModelParser();
  check_fixture::RecordingDisplay display;
  pgmedit::checks::CheckOutcome outcome;
  for (auto _ : state) {
    display.calls.clear();
    outcome = pgmedit::checks::RunChecks(fixture.Db(), 1, kNodeUnderCheck, parse, display);
  }
  if (!outcome.Complete()) state.SkipWithError("the check is incomplete");
  state.counters["errors"] = outcome.errorCount;
  state.counters["associations"] = static_cast<double>(fixture.Db().OpenRecordset("SELECT * FROM Associations",
                                                                                  dao::RecordsetType::Snapshot).RecordCount());
}

void WholeCheck(benchmark::State& state) { Check(state, FullNode()); }
BENCHMARK(WholeCheck)->Unit(benchmark::kMillisecond);

// What the other nodes of a site add to the check of one: the goal is little or nothing.
void WholeCheckInSite(benchmark::State& state) { Check(state, FullSite()); }
BENCHMARK(WholeCheckInSite)->Unit(benchmark::kMillisecond);

const char* const kPointsWithTheirTypes =
    "SELECT * FROM [QX7391 Device Data] d JOIN [QX7391DeviceType] t ON t.[Type ID] = d.[Type ID] "
    "WHERE d.[NetworkID] = ? AND d.[Node ID] = ?";

void PointsWithTheirTypes(benchmark::State& state) {
  auto& fixture = FullNode();
  int64_t rows = 0;
  for (auto _ : state) {
    rows = 0;
    auto points = fixture.Db().OpenRecordset(kPointsWithTheirTypes, dao::RecordsetType::Snapshot,
                                             std::vector<dao::Value>{1, kNodeUnderCheck});
    for (; !points.Eof(); points.MoveNext()) {
      benchmark::DoNotOptimize(points.Field("CBE"));
      ++rows;
    }
  }
  state.counters["points"] = static_cast<double>(rows);
}
BENCHMARK(PointsWithTheirTypes)->Unit(benchmark::kMillisecond);

// The same pass through the SQLite C API on a connection of its own: what the check's figures are
// measured against.
void PointsWithTheirTypesRaw(benchmark::State& state) {
  auto& fixture = FullNode();
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(fixture.Db().Name().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    state.SkipWithError("the raw connection did not open");
    sqlite3_close(db);
    return;
  }
  int64_t rows = 0;
  for (auto _ : state) {
    rows = 0;
    sqlite3_stmt* points = nullptr;
    sqlite3_prepare_v2(db, kPointsWithTheirTypes, -1, &points, nullptr);
    sqlite3_bind_int(points, 1, 1);
    sqlite3_bind_int(points, 2, kNodeUnderCheck);
    // Every column is read, as the layer's snapshot copies every column.
    const int columns = sqlite3_column_count(points);
    while (sqlite3_step(points) == SQLITE_ROW) {
      for (int c = 0; c < columns; ++c) {
        if (sqlite3_column_type(points, c) == SQLITE_TEXT)
          benchmark::DoNotOptimize(std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(points, c)),
                                                    static_cast<size_t>(sqlite3_column_bytes(points, c))));
        else
          benchmark::DoNotOptimize(sqlite3_column_int64(points, c));
      }
      ++rows;
    }
    sqlite3_finalize(points);
  }
  sqlite3_close(db);
  state.counters["points"] = static_cast<double>(rows);
}
BENCHMARK(PointsWithTheirTypesRaw)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
