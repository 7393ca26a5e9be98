#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <prolarch/dao/database.h>

namespace pgmedit {

// One row of the saved query NodeSort: the node list of a database, in site and node order.
struct NodeListRow {
  int32_t network = 0;
  int16_t node = 0;
  std::string jobName;
};

// The rows of NodeSort. Raises DaoError.
std::vector<NodeListRow> ReadNodeList(prolarch::dao::Database& db);

}  // namespace pgmedit
