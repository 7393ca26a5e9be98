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
#include "checks/program_check.h"

namespace {

namespace dao = prolarch::dao;

// Full ten-loop nodes `first` to `last` of site 1: 10 loops of 99 detectors and 99 modules, 240
// zones and 32 annunciators of 64 points; every detector and module shows on an annunciator point
// of its kind.
void WriteFullNodes(check_fixture::CheckDatabase& fixture, int first, int last) {
  const std::string nodes = "N(n) AS (SELECT " + std::to_string(first) + " UNION ALL SELECT n + 1 FROM N WHERE n < " +
                            std::to_string(last) + ")";
  fixture.Write("WITH RECURSIVE " + nodes + R"(
    INSERT INTO [QX7391 System Data] ([NetworkID], [Node ID], [High Detector Zone], [Low Detector Zone])
    SELECT 1, n, 239, 240 FROM N;
    WITH RECURSIVE )" + nodes + R"(, L(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM L WHERE n < 10)
    INSERT INTO [QX7391 Loop Data] ([NetworkID], [Node ID], [Loop ID]) SELECT 1, N.n, L.n FROM N, L;
    WITH RECURSIVE )" + nodes + R"(, L(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM L WHERE n < 10),
                   D(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM D WHERE n < 99)
    INSERT INTO [QX7391 Device Data] ([NetworkID], [Node ID], [Loop ID], [Device ID], [Type], [Type ID], [CBE],
                                      [Annunciator Panel Map], [Annunciator Point Map])
    SELECT 1, N.n, L.n, D.n, 1, 5, '(Z' || (((L.n - 1) * 99 + D.n) % 200 + 1) || ' Z239)',
           ((L.n - 1) * 99 + D.n - 1) / 64 + 1, ((L.n - 1) * 99 + D.n - 1) % 64 + 1
    FROM N, L, D;
    WITH RECURSIVE )" + nodes + R"(, L(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM L WHERE n < 10),
                   D(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM D WHERE n < 99)
    INSERT INTO [QX7391 Device Data] ([NetworkID], [Node ID], [Loop ID], [Device ID], [Type], [Type ID], [CBE],
                                      [Annunciator Panel Map], [Annunciator Point Map])
    SELECT 1, N.n, L.n, D.n, 2, 14, 'OR(Z' || (((L.n - 1) * 99 + D.n) % 240 + 1) || ' L' || L.n || 'D' || D.n || ')',
           (990 + (L.n - 1) * 99 + D.n - 1) / 64 + 1, (990 + (L.n - 1) * 99 + D.n - 1) % 64 + 1
    FROM N, L, D;
    WITH RECURSIVE )" + nodes + R"(, Z(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM Z WHERE n < 240)
    INSERT INTO [QX7391 Device Data] ([NetworkID], [Node ID], [Loop ID], [Device ID], [Type], [Type ID], [CBE])
    SELECT 1, N.n, 0, Z.n, 3, CASE WHEN Z.n <= 200 THEN 22 ELSE 23 END,
           CASE WHEN Z.n <= 200 THEN '(L' || (Z.n % 10 + 1) || 'M' || (Z.n % 99 + 1) || ')' ELSE 'OR(Z' || (Z.n - 200) || ')' END
    FROM N, Z;
    WITH RECURSIVE )" + nodes + R"(, A(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM A WHERE n < 32)
    INSERT INTO [QX7391 Annunciators] ([NetworkID], [Node ID], [Annunciator ID]) SELECT 1, N.n, A.n FROM N, A;
    WITH RECURSIVE )" + nodes + R"(, A(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM A WHERE n < 32),
                   P(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM P WHERE n < 64)
    INSERT INTO [QX7391 Annunciator Points] ([NetworkID], [Node ID], [Annunciator ID], [Point ID], [Type ID])
    SELECT 1, N.n, A.n, P.n, CASE WHEN (A.n - 1) * 64 + P.n <= 990 THEN 33 WHEN (A.n - 1) * 64 + P.n <= 1980 THEN 36 ELSE 32 END
    FROM N, A, P;
  )");
}

constexpr int16_t kNodeUnderCheck = 5;
constexpr int kSiteNodes = 240;

// The node under check alone in its file.
check_fixture::CheckDatabase& FullNode() {
  static check_fixture::CheckDatabase* fixture = [] {
    auto* made = new check_fixture::CheckDatabase;
    WriteFullNodes(*made, kNodeUnderCheck, kNodeUnderCheck);
    return made;
  }();
  return *fixture;
}

// The same node among 240 such nodes of one site.
check_fixture::CheckDatabase& FullSite() {
  static check_fixture::CheckDatabase* fixture = [] {
    auto* made = new check_fixture::CheckDatabase;
    WriteFullNodes(*made, 1, kSiteNodes);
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
