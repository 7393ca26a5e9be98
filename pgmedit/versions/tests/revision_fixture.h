#pragma once
#include <string>
#include <vector>

#include <prolarch/dao/database.h>
#include <prolarch/dao/value.h>

// A database of an earlier template revision, made from the current template: another
// [Last Update], [QX7391 System Data] without some optional settings, two nodes of site 1 (NFPA
// 72A on node 1), a scratch row of site 3's node 2, loops with their modes, points with tracking
// on a fire-alarm type and another, and diagnostics of both nodes with empty stamps and without
// [CpuOverflowPacketType].
namespace revision_fixture {

// The settings that the earlier revision lacks, with what the update writes in their place.
struct MissingSetting {
  const char* column;
  prolarch::dao::Value written;
};
const std::vector<MissingSetting>& MissingSettings();

void MakeEarlierRevision(const std::string& templatePath, const std::string& path);

// A setting of node 5 of site 2 in a database of the current schema, and the old release from
// which on an old database holds it (0: none does).
struct Setting {
  const char* column;
  prolarch::dao::Value written;
  double heldFrom;
  prolarch::dao::Value afterLoss;  // what converting back gives where the release lost it
};
const std::vector<Setting>& NodeFiveSettings();

// A database of the current schema: node 5 of site 2 with NodeFiveSettings, node 6 of site 2, the
// scratch row, a loop, a module at 99, a zone at 240, points of every sensitivity, an annunciator
// with a point.
void MakeCurrentDatabase(const std::string& templatePath, const std::string& path);

// Every row of `table`, in stored order, as the values of `columns`.
std::vector<std::vector<prolarch::dao::Value>> Rows(prolarch::dao::Database& db, const std::string& table,
                                                    const std::vector<std::string>& columns);
// The names of a table's columns.
std::vector<std::string> ColumnNames(prolarch::dao::Database& db, const std::string& table);

}  // namespace revision_fixture
