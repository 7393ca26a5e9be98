// The report engine from the command line, for trying templates and for scripts:
//   report-render [--data FILE] [--data1 FILE] [--formula TEXT]... [--selection TEXT]
//                 [--group-selection TEXT] [--pdf FILE] [--template FILE] DEFINITION
//   report-render --make-fixture FILE POINTS-PER-LOOP
// --data sets data file 0 (and 1, unless --data1 names another). Formulas take the indexes 0,
// 1, ... in the order given. With --pdf the pages go straight into that file; otherwise the
// output setting decides (the preview, or a new file in the PDF folder). The data files are read
// through the saved queries of the database template that --template names (the build's
// runtime.dat when it is not given).
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include <QApplication>

#include <prolarch/dao/database_template.h>
#include <prolarch/dao/error.h>

#include <prolarch/platform/qt_printing.h>
#include <prolarch/platform/qt_ui.h>

#include "reports/report.h"
#include "reports/tests/fixture.h"

namespace reports = pgmedit::reports;

namespace {

int Usage() {
  std::cerr << "usage: report-render [--data FILE] [--data1 FILE] [--formula TEXT]... [--selection TEXT]\n"
               "                     [--group-selection TEXT] [--pdf FILE] [--template FILE] DEFINITION\n"
               "       report-render --make-fixture FILE POINTS-PER-LOOP\n";
  return 2;
}

int Failed(const reports::ReportStatus& status) {
  std::cerr << "Error " << status.Number() << ": " << status.description << "\n";
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 3 && args[0] == "--make-fixture") {
    reports::fixture::MakeNodeDatabase(args[1], std::atoi(args[2].c_str()));
    return 0;
  }
  std::optional<std::string> data0, data1, pdf, definition;
  std::string databaseTemplate = reports::fixture::TemplateFile().string();
  std::vector<std::string> formulas;
  std::string selection, groupSelection;
  for (size_t i = 0; i < args.size(); ++i) {
    const bool hasValue = i + 1 < args.size();
    if (args[i] == "--data" && hasValue) data0 = args[++i];
    else if (args[i] == "--data1" && hasValue) data1 = args[++i];
    else if (args[i] == "--formula" && hasValue) formulas.push_back(args[++i]);
    else if (args[i] == "--selection" && hasValue) selection = args[++i];
    else if (args[i] == "--group-selection" && hasValue) groupSelection = args[++i];
    else if (args[i] == "--pdf" && hasValue) pdf = args[++i];
    else if (args[i] == "--template" && hasValue) databaseTemplate = args[++i];
    else if (!args[i].starts_with("--") && !definition) definition = args[i];
    else return Usage();
  }
  if (!definition) return Usage();

  QApplication app(argc, argv);
  prolarch::ui::QtUi qt;
  prolarch::ui::ScopedServices services(qt);

  std::shared_ptr<const prolarch::dao::ProgramQueries> queries;
  try {
    queries = prolarch::dao::DatabaseTemplate::Read(databaseTemplate)->Queries();
  } catch (const prolarch::dao::DaoError& error) {
    std::cerr << "Cannot read the database template " << databaseTemplate << ": " << error.Description() << "\n";
    return 1;
  }
  const std::filesystem::path file = std::filesystem::absolute(*definition);
  reports::Report report(file.parent_path(), queries);
  report.SetReportFile(file.filename().string());
  if (data0) report.SetDataFile(0, *data0);
  if (data1 || data0) report.SetDataFile(1, data1 ? *data1 : *data0);
  for (size_t i = 0; i < formulas.size(); ++i) report.SetFormula(static_cast<int32_t>(i), formulas[i]);
  report.SetSelectionFormula(selection);
  report.SetGroupSelectionFormula(groupSelection);

  if (!pdf) {
    const reports::ReportStatus status = report.Run(qt);
    return status.Ok() ? 0 : Failed(status);
  }
  std::optional<reports::PreparedReport> prepared;
  if (const reports::ReportStatus status = report.Prepare(prepared); !status.Ok()) return Failed(status);
  if (!prolarch::ui::WritePdf(prepared->document, *pdf)) {
    std::cerr << "Cannot write " << *pdf << "\n";
    return 1;
  }
  std::cout << prepared->document.PageCount() << " pages written to " << *pdf << "\n";
  return 0;
}
