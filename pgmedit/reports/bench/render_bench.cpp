// The time to produce the sample report over a node of 2,000 points: reading the rows and
// laying out the pages (Prepare), and the whole run into a PDF file through the PDF folder.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include <benchmark/benchmark.h>
#include <QGuiApplication>

#include <prolarch/platform/ui.h>

#include "reports/output.h"
#include "reports/report.h"
#include "reports/tests/fixture.h"

namespace reports = pgmedit::reports;
namespace fs = std::filesystem;

namespace {

const fs::path& Folder() {
  static const fs::path folder = [] {
    const fs::path path = fs::temp_directory_path() / ("report-bench-" + std::to_string(::getpid()));
    fs::create_directories(path);
    reports::fixture::MakeNodeDatabase(path / "node.mdb", 100);
    return path;
  }();
  return folder;
}

reports::Report SampleReport() {
  reports::Report report(PGMEDIT_REPORTS_SAMPLES, reports::fixture::TemplateQueries());
  report.SetDataFile(0, (Folder() / "node.mdb").string());
  report.SetReportFile("devices.rpt");
  report.SetFormula(0, "DbNameA = \"Compare File A: node.mdb Site: 1  Node: 5\"");
  report.SetSelectionFormula("{Device_Query.Node ID} = 5And {Device_Query.NetworkID} =  1 And {Device_Query.Loop ID} <> 0");
  return report;
}

void PrepareSample(benchmark::State& state) {
  const reports::Report report = SampleReport();
  int32_t pages = 0;
  for (auto _ : state) {
    std::optional<reports::PreparedReport> prepared;
    if (!report.Prepare(prepared).Ok()) state.SkipWithError("the sample did not prepare");
    pages = prepared ? prepared->document.PageCount() : 0;
  }
  state.counters["pages"] = pages;
}

void RenderSampleToPdf(benchmark::State& state) {
  const reports::Report report = SampleReport();
  const fs::path out = Folder() / "pdf";
  ::setenv(reports::kPdfFolderVariable, out.c_str(), 1);
  // The PDF folder setting sends every run to a file: no dialog opens.
  for (auto _ : state) {
    if (!report.Run(prolarch::ui::Current()).Ok()) state.SkipWithError("the sample did not render");
    state.PauseTiming();
    fs::remove_all(out);
    state.ResumeTiming();
  }
  ::unsetenv(reports::kPdfFolderVariable);
}

}  // namespace

BENCHMARK(PrepareSample)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(RenderSampleToPdf)->Unit(benchmark::kMillisecond)->MinTime(2.0);

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  fs::remove_all(Folder());
  return 0;
}
