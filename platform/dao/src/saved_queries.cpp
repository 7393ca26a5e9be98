// The saved queries of the programs and the recordsets opened by name or SQL text.
#include <prolarch/dao/database.h>
#include <prolarch/dao/program_queries.h>
#include <prolarch/dao/query_def.h>
#include <prolarch/dao/recordset.h>

#include "connection.h"
#include "execute.h"
#include "row_set.h"
#include "sql_lexer.h"

namespace prolarch::dao {
namespace {

[[noreturn]] void ThrowNotFound(std::string_view name) {
  throw DaoError(jet::kObjectNotFound,
                 "The database engine cannot find the table or query '" + std::string(name) + "'.");
}

// A source is SQL when it starts as a row query does; anything else names a table or query,
// with or without brackets ("QX7391 Device Data", "[QX7391 Device Data]").
bool IsSql(std::string_view text) {
  const auto tokens = TokenizeSql(text);
  return !tokens.empty() && (tokens[0].IsWord("SELECT") || tokens[0].IsWord("WITH") || tokens[0].IsWord("VALUES"));
}

std::string NameOf(std::string_view text) {
  const auto tokens = TokenizeSql(text);
  if (tokens.size() == 1 && tokens[0].kind == SqlToken::Kind::QuotedName) return tokens[0].Name();
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1));
}

}  // namespace

Recordset Database::OpenRecordset(std::string_view source) { return OpenRecordset(source, RecordsetType::Dynaset); }

Recordset Database::OpenRecordset(std::string_view source, RecordsetType type, std::span<const Value> parameters) {
  return OpenRecordset(source, type, parameters, RecordsetOptions{});
}

Recordset Database::OpenRecordset(std::string_view source, RecordsetType type, std::span<const Value> parameters,
                                  const RecordsetOptions& options) {
  Connection& connection = Live();
  RecordsetSource resolved;
  if (IsSql(source)) {
    resolved = SourceFor(connection, source, parameters);
  } else {
    const std::string name = NameOf(source);
    // The programs' own views come first: the file may hold a table of the same name.
    if (const ProgramView* view = connection.ViewNamed(name)) {
      resolved = {{}, "SELECT * FROM " + QuoteName(view->name), {}, {}};
    } else if (std::string table = connection.TableNamed(name); !table.empty()) {
      resolved = {std::move(table), {}, {}, {}};
    } else {
      QueryDef query = QueryDefByName(name);
      for (size_t p = 0; p < parameters.size(); ++p) query.SetParameter(static_cast<int32_t>(p), parameters[p]);
      const auto bound = query.BoundValues();
      resolved = SourceFor(connection, query.Sql(), bound);
    }
  }
  // The lock comes first, so that the rows are read under it.
  if (options.denyRead || options.denyWrite) resolved.lock = std::make_shared<RecordsetLock>(connection_);
  return Recordset(RowSet::Open(connection_, std::move(resolved), type), type);
}

bool Database::QueryDefExists(std::string_view name) const {
  const Connection& connection = Live();
  return connection.ViewNamed(name) != nullptr || connection.QueryNamed(name) != nullptr;
}

QueryDef Database::QueryDefByName(std::string_view name) {
  Connection& connection = Live();
  if (const ProgramView* view = connection.ViewNamed(name))
    return QueryDef(connection_, view->name, "SELECT * FROM " + QuoteName(view->name), {});
  if (const ProgramQuery* query = connection.QueryNamed(name))
    return QueryDef(connection_, query->name, query->sql, query->parameters);
  ThrowNotFound(name);
}

QueryDef Database::CreateQueryDef(std::string_view sql, const std::vector<std::string>& parameterNames) {
  Live();
  return QueryDef(connection_, std::string(), std::string(sql), parameterNames);
}

}  // namespace prolarch::dao
