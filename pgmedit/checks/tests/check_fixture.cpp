#include "check_fixture.h"

#include <unistd.h>

#include <prolarch/dao/database_template.h>
#include <prolarch/dao/recordset.h>
#include <prolarch/platform/scripted_ui.h>

#include "engine/library_loader.h"

#include <stdexcept>

namespace check_fixture {
namespace {

namespace dao = prolarch::dao;

std::filesystem::path MakeFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "pgmedit-checks-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary folder");
  return pattern;
}

std::filesystem::path DatabasePath(const std::filesystem::path& folder) { return folder / "check.mdb"; }
std::filesystem::path TemplateCopy(const std::filesystem::path& folder) { return folder / "runtime.dat"; }

dao::Database OpenWithTemplateQueries(const std::filesystem::path& folder) {
  return dao::Database::Open(DatabasePath(folder).string(),
                             {.queries = dao::DatabaseTemplate::Read(TemplateCopy(folder).string())->Queries()});
}

dao::Database OpenCopy(const std::filesystem::path& folder) {
  std::filesystem::copy_file(PROLARCH_TEMPLATE, DatabasePath(folder));
  std::filesystem::copy_file(PROLARCH_TEMPLATE, TemplateCopy(folder));
  return OpenWithTemplateQueries(folder);
}

}  // namespace

CheckDatabase::CheckDatabase() : folder_(MakeFolder()), db_(OpenCopy(folder_)) {}

void CheckDatabase::ChangeTemplate(const std::function<void(dao::Database& templateCopy)>& change) {
  {
    dao::Database copy = dao::Database::Open(TemplateCopy(folder_).string());
    change(copy);
  }
  db_ = OpenWithTemplateQueries(folder_);
}

dao::Database CheckDatabase::OpenAgain() const { return OpenWithTemplateQueries(folder_); }

std::shared_ptr<const dao::DatabaseTemplate> CheckDatabase::HeldAgainst() const {
  return dao::DatabaseTemplate::Read(TemplateCopy(folder_).string());
}

CheckDatabase::~CheckDatabase() {
  db_.Close();
  std::filesystem::remove_all(folder_);
}

Rows CheckDatabase::Read(const std::string& sql) {
  auto rows = db_.OpenRecordset(sql, dao::RecordsetType::Snapshot);
  Rows result;
  for (; !rows.Eof(); rows.MoveNext()) {
    auto& row = result.emplace_back();
    for (int32_t i = 0; i < static_cast<int32_t>(rows.Fields().size()); ++i) row.push_back(rows.Field(i).AsTextOr(""));
  }
  return result;
}

pgmedit::checks::CbeParser PanelModelParser() {
  // The library is there: nothing is ever told.
  static prolarch::ui::ScriptedUi nobody;
  static pgmedit::LibraryLoader loader(nobody, QX7391_FOLDER);
  return pgmedit::checks::PanelModelParser(loader);
}

}  // namespace check_fixture
