#include "report.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <system_error>

#include "definition.h"
#include "formula.h"
#include "names.h"
#include "output.h"
#include "report_data.h"

namespace pgmedit::reports {

namespace fs = std::filesystem;

std::string TemplateName(const std::string& fileText) {
  const size_t slash = fileText.find_last_of("\\/");
  return slash == std::string::npos ? fileText : fileText.substr(slash + 1);
}

std::optional<fs::path> FindTemplate(const fs::path& folder, const std::string& fileText) {
  const std::string name = TemplateName(fileText);
  if (name.empty()) return std::nullopt;
  std::optional<fs::path> found;
  std::error_code error;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const std::string candidate = it->path().filename().string();
    if (!SameName(candidate, name) || !it->is_regular_file(error)) continue;
    if (candidate == name) return it->path();
    if (!found || it->path() < *found) found = it->path();
  }
  return found;
}

namespace {

ReportStatus ReadDefinition(const fs::path& file, Definition& definition) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  if (!in)
    return ReportStatus::Failure(ReportError::BadTemplate, "The report file " + file.string() + " cannot be read.");
  LoadedDefinition loaded = ParseDefinition(text.str());
  if (!loaded.definition) {
    const std::string where = loaded.error.line > 0 ? ", line " + std::to_string(loaded.error.line) : std::string();
    return ReportStatus::Failure(ReportError::BadTemplate,
                                 "The report file " + file.string() + " is not valid" + where + ": " + loaded.error.reason + ".");
  }
  definition = std::move(*loaded.definition);
  return {};
}

ReportStatus FormulaFailure(const std::string& formula, const FormulaError& error) {
  return ReportStatus::Failure(ReportError::Formula, DescribeFormulaError(formula, error));
}

ReportStatus ParseSelectionFormula(const std::string& text, SelectionFormula& formula) {
  formula.text = text;
  Parsed<std::optional<Selection>> parsed = ParseSelection(text);
  if (!parsed.Ok()) return FormulaFailure(text, parsed.error);
  formula.selection = std::move(*parsed.value);
  return {};
}

}  // namespace

ReportStatus Report::Prepare(std::optional<PreparedReport>& prepared) const {
  const std::optional<fs::path> file = FindTemplate(templateFolder_, reportFile_);
  if (!file)
    return ReportStatus::Failure(ReportError::TemplateNotFound, "The report file " + TemplateName(reportFile_) +
                                                                    " is not in " + templateFolder_.string() + ".");
  Definition definition;
  if (ReportStatus status = ReadDefinition(*file, definition); !status.Ok()) return status;
  const std::string title = definition.title.empty() ? file->stem().string() : definition.title;

  std::map<std::string, std::string> formulaTexts;
  for (const FormulaDefault& formula : definition.formulas) formulaTexts[formula.name] = formula.text;
  for (const auto& [index, text] : formulas_) {
    if (text.empty()) continue;
    Parsed<NamedText> named = ParseNamedText(text);
    if (!named.Ok()) return FormulaFailure(text, named.error);
    const auto target = std::find_if(formulaTexts.begin(), formulaTexts.end(),
                                     [&](const auto& entry) { return SameName(entry.first, named.value->name); });
    if (target == formulaTexts.end())
      return FormulaFailure(text, {1, "the report has no formula named " + named.value->name});
    target->second = named.value->text;
  }

  SelectionFormula selection;
  SelectionFormula groupSelection;
  if (ReportStatus status = ParseSelectionFormula(selection_, selection); !status.Ok()) return status;
  if (ReportStatus status = ParseSelectionFormula(groupSelection_, groupSelection); !status.Ok()) return status;

  const auto dataFile = dataFiles_.find(definition.dataFile);
  if (dataFile == dataFiles_.end() || dataFile->second.empty())
    return ReportStatus::Failure(ReportError::DataFile,
                                 "No data file " + std::to_string(definition.dataFile) + " is set for the report " + title + ".");
  ReportData data;
  if (ReportStatus status = ReadRows(definition, dataFiles_, queries_, selection, groupSelection, data);
      !status.Ok())
    return status;
  prepared.emplace(PreparedReport{file->stem().string(), title, LayOut(definition, data, formulaTexts)});
  return {};
}

ReportStatus Report::Run(prolarch::ui::Services& ui) const {
  std::optional<PreparedReport> prepared;
  if (ReportStatus status = Prepare(prepared); !status.Ok()) return status;
  return Deliver(ui, prepared->document, prepared->name, prepared->title);
}

}  // namespace pgmedit::reports
