#include <prolarch/ledgerio/ledgerio_mgr.h>
#include <prolarch/utility/file_paths.h>

#include <sys/stat.h>

#include "manager_state.h"
#include "template_copy.h"
#include "templates.h"

namespace ledgerio {

std::string PanelTemplatePath() {
  FILE_PATHS paths;
  return AppType() == 1 ? paths.GetBrimlineXldrAndLedgerioTemplateName() : paths.GetXldrAndLedgerioTemplateName();
}

namespace {

bool FileExists(const char* path) {
  struct stat info {};
  return ::lstat(path, &info) == 0;
}

// The template a missing database of the kind is made from; empty when the kind is not made.
std::string TemplateForKind(DATABASE_TYPE type) {
  switch (type) {
    case DATABASE_TYPE_RUN_TIME:
    case DATABASE_TYPE_UPLOAD_DOWNLOAD: return PanelTemplatePath();
    case DATABASE_TYPE_HISTORY: return AppType() == 1 ? std::string() : FILE_PATHS().GetHistoryDbTemplateName();
    default: return {};
  }
}

}  // namespace
}  // namespace ledgerio

using namespace ledgerio;

LEDGERIO_MGR_ERR BindDatabaseToLedgerioMgr(const char* path, DATABASE_TYPE type) {
  // An empty path names no file; opening one would make a database out of nothing.
  if (path == nullptr || *path == '\0') return LEDGERIO_MGR_NO_PATH;
  if (!IsBindableType(type)) return LEDGERIO_MGR_TYPE_OUT_OF_RANGE;
  if (FileExists(path)) {
    SetBoundPath(type, path);
    return LEDGERIO_MGR_BOUND_EXISTING;
  }
  const std::string templatePath = TemplateForKind(type);
  if (templatePath.empty()) return LEDGERIO_MGR_FILE_NOT_CREATED;
  if (!CreateFromTemplate(templatePath, path)) return LEDGERIO_MGR_TEMPLATE_FAILED;
  SetBoundPath(type, path);
  return LEDGERIO_MGR_BOUND_CREATED;
}

LEDGERIO_MGR_ERR SetAppType(uint8_t appType) {
  StoreAppType(appType);
  return LEDGERIO_MGR_SUCCESS;
}

LEDGERIO_MGR_ERR SetOEMBrandType(KELVA_NODE brandType) {
  StoreBrandType(brandType);
  return LEDGERIO_MGR_SUCCESS;
}

void ReleaseLedgerioMgrResources() {}
