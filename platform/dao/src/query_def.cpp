#include <prolarch/dao/query_def.h>

#include <prolarch/dao/error.h>

#include "connection.h"
#include "execute.h"
#include "row_set.h"

namespace prolarch::dao {

QueryDef::QueryDef(std::shared_ptr<Connection> connection, std::string name, std::string sql,
                   std::vector<std::string> parameterNames)
    : connection_(std::move(connection)), name_(std::move(name)), sql_(std::move(sql)),
      parameters_(std::move(parameterNames)) {
  // Without declared names the positions are those of the statement's own parameters.
  sqlPositions_ = connection_->ParameterPositions(sql_, parameters_);
  if (parameters_.empty()) parameters_.resize(sqlPositions_.size());
  values_.resize(parameters_.size());
  set_.assign(parameters_.size(), false);
}

void QueryDef::SetParameter(int32_t position, const Value& value) {
  if (position < 0 || position >= ParameterCount())
    throw DaoError(jet::kItemNotFound, "Item not found in this collection: parameter " + std::to_string(position) + ".");
  values_[static_cast<size_t>(position)] = value;
  set_[static_cast<size_t>(position)] = true;
}

void QueryDef::SetParameter(std::string_view name, const Value& value) {
  for (size_t p = 0; p < parameters_.size(); ++p)
    if (!parameters_[p].empty() && SameName{}(parameters_[p], name)) return SetParameter(static_cast<int32_t>(p), value);
  throw DaoError(jet::kItemNotFound, "Item not found in this collection: parameter " + std::string(name) + ".");
}

std::vector<Value> QueryDef::BoundValues() const {
  for (bool set : set_)
    if (!set) throw DaoError(jet::kTooFewParameters, "Too few parameters. Expected " + std::to_string(set_.size()) + ".");
  std::vector<Value> bound;
  for (size_t p : sqlPositions_) bound.push_back(values_[p]);
  return bound;
}

int32_t QueryDef::Execute() { return ExecuteStatement(*connection_, sql_, BoundValues()); }

Recordset QueryDef::OpenRecordset(RecordsetType type) {
  const auto bound = BoundValues();
  return Recordset(RowSet::Open(connection_, SourceFor(*connection_, sql_, bound), type), type);
}

}  // namespace prolarch::dao
