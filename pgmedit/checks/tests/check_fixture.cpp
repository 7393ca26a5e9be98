#include "check_fixture.h"

#include <dlfcn.h>
#include <unistd.h>

#include <prolarch/dao/recordset.h>

#include <stdexcept>

namespace check_fixture {
namespace {

namespace dao = prolarch::dao;

std::filesystem::path MakeFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "pgmedit-checks-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary folder");
  return pattern;
}

dao::Database OpenCopy(const std::filesystem::path& folder) {
  const auto path = folder / "check.mdb";
  std::filesystem::copy_file(PROLARCH_TEMPLATE, path);
  return dao::Database::Open(path.string());
}

}  // namespace

CheckDatabase::CheckDatabase() : folder_(MakeFolder()), db_(OpenCopy(folder_)) {}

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
  using Entry = int32_t(const char*, int16_t*, int32_t);
  static void* library = dlopen(QX7391_LIBRARY, RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) throw std::runtime_error(dlerror());
  auto* entry = reinterpret_cast<Entry*>(dlsym(library, "ParseAsciiCBEBounded"));
  if (entry == nullptr) throw std::runtime_error("no ParseAsciiCBEBounded");
  return [entry](const char* text, int16_t* list, int32_t capacity) -> std::optional<int32_t> {
    return entry(text, list, capacity);
  };
}

}  // namespace check_fixture
