#pragma once
#include <prolarch/dao/recordset.h>
#include <prolarch/dao/value.h>

#include <initializer_list>
#include <span>
#include <string>

namespace ledgerio {

// Puts the recordset in the edit of the first row that meets the key criteria, or in the
// adding of a new row when none does: a record with a key already stored overwrites that row
// in place, and a new key adds a row.
inline void EditOrAdd(prolarch::dao::Recordset& rs, const std::string& criteria,
                      std::span<const prolarch::dao::Value> key) {
  if (rs.FindFirst(criteria, key))
    rs.Edit();
  else
    rs.AddNew();
}
inline void EditOrAdd(prolarch::dao::Recordset& rs, const std::string& criteria,
                      std::initializer_list<prolarch::dao::Value> key) {
  EditOrAdd(rs, criteria, std::span<const prolarch::dao::Value>(key.begin(), key.size()));
}

}  // namespace ledgerio
