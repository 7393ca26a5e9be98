#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <prolarch/dao/error.h>

#include "versions/table_copy.h"
#include "versions/version_context.h"

// The drivers of the conversion, the update and Save As run their copiers in order and stop at
// the first that fails, with that copier's message.
namespace pgmedit::versions {

struct CopyStep {
  std::function<CopyResult()> copy;
  std::string cancelled;
};

// True when every copier copied its table.
bool RunCopiers(const std::vector<CopyStep>& steps, const VersionContext& context);

// The box of a failure outside the copiers.
void TellUpdateFailed(const VersionContext& context, const prolarch::dao::DaoError& error);

}  // namespace pgmedit::versions
