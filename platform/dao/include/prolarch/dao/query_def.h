#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <prolarch/dao/recordset.h>
#include <prolarch/dao/value.h>

namespace prolarch::dao {

class Connection;

// A query by name (one of the program's saved queries the database was opened with) or made for
// the moment from the program's SQL text. Parameters are set by position (0 first, in the order
// the query declares them) or by name; running it with a parameter left unset gives 3061.
class QueryDef {
public:
  const std::string& Name() const noexcept { return name_; }
  const std::string& Sql() const noexcept { return sql_; }
  int32_t ParameterCount() const noexcept { return static_cast<int32_t>(parameters_.size()); }
  const std::vector<std::string>& ParameterNames() const noexcept { return parameters_; }

  // 3265 for a position or name the query does not declare.
  void SetParameter(int32_t position, const Value& value);
  void SetParameter(std::string_view name, const Value& value);

  // Runs an action query; returns the number of rows it inserted, changed or deleted.
  int32_t Execute();
  Recordset OpenRecordset(RecordsetType type = RecordsetType::Dynaset);

  // Internal: made by Database::QueryDefByName and Database::CreateQueryDef.
  QueryDef(std::shared_ptr<Connection> connection, std::string name, std::string sql,
           std::vector<std::string> parameterNames);

  // The values in the order of the statement's own parameters; 3061 when one is unset.
  std::vector<Value> BoundValues() const;

private:
  std::shared_ptr<Connection> connection_;
  std::string name_;
  std::string sql_;
  std::vector<std::string> parameters_;
  std::vector<size_t> sqlPositions_;  // per parameter of the statement: its declared position
  std::vector<Value> values_;
  std::vector<bool> set_;
};

}  // namespace prolarch::dao
