// The database's saved queries and the recordsets opened by name or SQL text.
#include <prolarch/dao/database.h>
#include <prolarch/dao/query_def.h>
#include <prolarch/dao/recordset.h>

#include "connection.h"
#include "execute.h"
#include "row_set.h"
#include "sql_lexer.h"

namespace prolarch::dao {
namespace {

constexpr const char* kSavedQueriesTable = "Saved Queries";
constexpr char kNameSeparator = ';';

[[noreturn]] void ThrowNotFound(std::string_view name) {
  throw DaoError(jet::kObjectNotFound,
                 "The database engine cannot find the table or query '" + std::string(name) + "'.");
}

// "table" or "view" for an object of that name, else empty; `name` gets its stored spelling.
std::string ObjectType(Connection& connection, std::string& name) {
  Statement find(connection.Handle(),
                 "SELECT type, name FROM sqlite_master WHERE type IN ('table','view') AND name = ? COLLATE NOCASE");
  find.Bind(1, Value(name));
  if (!find.Step()) return {};
  name = find.Column(1).AsText();
  return find.Column(0).AsText();
}

bool HasSavedQueriesTable(Connection& connection) {
  std::string name = kSavedQueriesTable;
  return ObjectType(connection, name) == "table";
}

std::vector<std::string> SplitNames(const std::string& joined) {
  std::vector<std::string> names;
  size_t start = 0;
  while (start < joined.size()) {
    size_t end = joined.find(kNameSeparator, start);
    if (end == std::string::npos) end = joined.size();
    if (end > start) names.push_back(joined.substr(start, end - start));
    start = end + 1;
  }
  return names;
}

// The saved query of that name: its stored name, SQL and parameter names.
bool FindSavedQuery(Connection& connection, std::string_view name, std::string& storedName, std::string& sql,
                    std::vector<std::string>& parameters) {
  if (!HasSavedQueriesTable(connection)) return false;
  Statement find(connection.Handle(), "SELECT [Name], [SQL], [Parameters] FROM [Saved Queries] WHERE [Name] = ? COLLATE NOCASE");
  find.Bind(1, Value(name));
  if (!find.Step()) return false;
  storedName = find.Column(0).AsText();
  sql = find.Column(1).AsText();
  parameters = SplitNames(find.Column(2).AsTextOr(""));
  return true;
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
    std::string name = NameOf(source);
    const std::string objectType = ObjectType(connection, name);
    if (objectType == "table") {
      resolved = {name, {}, {}, {}};
    } else if (objectType == "view") {
      resolved = {{}, "SELECT * FROM " + QuoteName(name), {}, {}};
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
  Connection& connection = Live();
  std::string objectName(name), storedName, sql;
  std::vector<std::string> parameters;
  return ObjectType(connection, objectName) == "view" || FindSavedQuery(connection, name, storedName, sql, parameters);
}

QueryDef Database::QueryDefByName(std::string_view name) {
  Connection& connection = Live();
  std::string objectName(name);
  if (ObjectType(connection, objectName) == "view")
    return QueryDef(connection_, objectName, "SELECT * FROM " + QuoteName(objectName), {});
  std::string storedName, sql;
  std::vector<std::string> parameters;
  if (!FindSavedQuery(connection, name, storedName, sql, parameters)) ThrowNotFound(name);
  return QueryDef(connection_, storedName, sql, parameters);
}

QueryDef Database::CreateQueryDef(std::string_view name, std::string_view sql,
                                  const std::vector<std::string>& parameterNames) {
  Connection& connection = Live();
  QueryDef query(connection_, std::string(name), std::string(sql), parameterNames);  // checks the text
  if (name.empty()) return query;
  if (QueryDefExists(name)) throw DaoError(jet::kTableExists, "The query '" + std::string(name) + "' already exists.");
  Statement probe = connection.Prepare(sql);
  if (probe.ColumnCount() > 0 && probe.IsReadOnly() && query.ParameterCount() == 0) {
    ExecuteStatement(connection, "CREATE VIEW " + QuoteName(name) + " AS " + std::string(sql), {});
    return query;
  }
  if (!HasSavedQueriesTable(connection))
    ExecuteStatement(connection,
                     "CREATE TABLE [Saved Queries] ([Name] VARCHAR(64) PRIMARY KEY, [SQL] TEXT NOT NULL, "
                     "[Parameters] VARCHAR(255))",
                     {});
  std::string joined;
  for (const auto& parameter : parameterNames) joined += (joined.empty() ? "" : std::string(1, kNameSeparator)) + parameter;
  ExecuteStatement(connection, "INSERT INTO [Saved Queries] ([Name], [SQL], [Parameters]) VALUES (?, ?, ?)",
                   std::vector<Value>{Value(name), Value(sql), joined.empty() ? Value() : Value(joined)});
  return query;
}

void Database::DeleteQueryDef(std::string_view name) {
  Connection& connection = Live();
  std::string objectName(name);
  if (ObjectType(connection, objectName) == "view") {
    ExecuteStatement(connection, "DROP VIEW " + QuoteName(objectName), {});
    return;
  }
  if (!HasSavedQueriesTable(connection) ||
      ExecuteStatement(connection, "DELETE FROM [Saved Queries] WHERE [Name] = ?", std::vector<Value>{Value(name)}) == 0)
    ThrowNotFound(name);
}

}  // namespace prolarch::dao
