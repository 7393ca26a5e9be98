#pragma once
#include <cstdint>

#include <prolarch/dao/database.h>
#include <prolarch/dao/database_template.h>
#include <prolarch/dao/error.h>

// The row of a node that the rules of its columns refuse, named where a write of the node's rows
// (its backup, its copy) fails on one: the user learns which point to put right.
namespace pgmedit {

// `error`, a refusal by a rule of a column, told with the first row of the node (site, node) in the
// node tables of `db` that the rule refuses, as the template's tables define it: "<description> The
// node's row [QX7391 Device Data] [NetworkID] 1, ... breaks the rule." Any other failure, or one
// whose row cannot be found or read, comes back as it is.
prolarch::dao::DaoError WithRefusedRow(const prolarch::dao::DaoError& error, prolarch::dao::Database& db,
                                       const prolarch::dao::DatabaseTemplate* heldAgainst, int32_t site, int16_t node);

}  // namespace pgmedit
