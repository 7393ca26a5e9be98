#pragma once
#include <optional>
#include <string>
#include <vector>

#include <prolarch/dao/database.h>

#include "session/session.h"

namespace pgmedit::checks {

// One row of the point error grid, as the check left it in "DaErrors_Query".
struct PointErrorRow {
  std::string point;  // the point's text: Z012, L01D07, L01M07
  std::string message;
};

// One row of the annunciator error grid, as the check left it in "AnnunciatorErrors_Query".
struct AnnunciatorErrorRow {
  std::string node;
  std::string panel;
  std::string point;
  std::string number;
  std::string message;
};

// The rows read of one query, and what stopped the reading when it stopped early; the rows read
// before it stay.
template <typename Row>
struct ErrorRead {
  std::vector<Row> rows;
  std::optional<std::string> failure;
};

// The node's point and annunciator errors that the last check left, in the queries' order.
ErrorRead<PointErrorRow> ReadPointErrors(prolarch::dao::Database& db, const NodeRef& node);
ErrorRead<AnnunciatorErrorRow> ReadAnnunciatorErrors(prolarch::dao::Database& db, const NodeRef& node);

}  // namespace pgmedit::checks
