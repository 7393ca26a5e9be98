#include "row_set.h"

#include <prolarch/dao/error.h>

#include <algorithm>
#include <atomic>
#include <cctype>

#include "sql_lexer.h"

namespace prolarch::dao {
namespace {

std::atomic<uint64_t> nextRowSetId{1};

[[noreturn]] void ThrowDeleted() { throw DaoError(jet::kRecordDeleted, "Record is deleted."); }

void BindAll(Statement& statement, std::span<const Value> values, int first = 1) {
  for (size_t i = 0; i < values.size(); ++i) statement.Bind(first + static_cast<int>(i), values[i]);
}

void AddField(RowSet& rows, FieldInfo info, std::string baseColumn) {
  rows.fieldByName.emplace(info.name, rows.fields.size());
  rows.types.push_back(ParseDeclaredType(info.declaredType));
  rows.fields.push_back(std::move(info));
  rows.baseColumns.push_back(std::move(baseColumn));
}

std::vector<FieldInfo> TableFields(const Connection& connection, const std::string& table) {
  Statement statement(connection, "SELECT name, type, \"notnull\", pk FROM pragma_table_info(?)");
  statement.Bind(1, Value(table));
  std::vector<FieldInfo> fields;
  while (statement.Step())
    fields.push_back({statement.Column(0).AsText(), statement.Column(1).AsTextOr(""), statement.Column(2).AsBool(),
                      statement.Column(3).AsInt64() > 0});
  return fields;
}

// A table opened whole, or through "SELECT * FROM table ...", keeps its rows in the table and
// reads each when it becomes current.
void OpenTableMode(RowSet& rows) {
  rows.tableMode = true;
  rows.baseTable = rows.alias = rows.source.table;
  for (auto& field : TableFields(*rows.connection, rows.source.table)) {
    std::string column = field.name;
    AddField(rows, std::move(field), std::move(column));
  }
  // The keyset: the same statement asking for the rowid alone.
  std::string keyset = "SELECT _rowid_ FROM " + QuoteName(rows.source.table);
  if (!rows.source.sql.empty()) {
    const auto tokens = TokenizeSql(rows.source.sql);
    const auto from = std::find_if(tokens.begin(), tokens.end(), [](const SqlToken& t) { return t.IsWord("FROM"); });
    keyset = "SELECT _rowid_ " + rows.source.sql.substr(from->begin);
  }
  Statement statement = rows.connection->Prepare(keyset);
  statement.BindAll(rows.source.parameters);
  while (statement.Step()) {
    rows.rowids.push_back(statement.Column(0).AsInt64());
    rows.deleted.push_back(false);
  }
  rows.liveCount = rows.rowids.size();
}

// Any other source: the rows are copied at the open. A dynaset whose columns include the whole
// primary key of the table its first column comes from writes through that table.
void OpenQueryMode(RowSet& rows) {
  Statement statement = rows.connection->Prepare(rows.source.sql);
  if (statement.IsEmpty()) throw DaoError(jet::kSyntaxError, "Syntax error: the query is empty.");
  if (statement.ColumnCount() == 0)
    throw DaoError(jet::kInvalidArgument, "The statement gives no rows; run it with Execute.");
  statement.BindAll(rows.source.parameters);
  const int columns = statement.ColumnCount();
  // The origin of each column, through views, to its table.
  std::vector<std::pair<std::string, std::string>> origins;  // table, column
  for (int c = 0; c < columns; ++c) origins.push_back(statement.ColumnOrigin(c));
  const auto first = std::find_if(origins.begin(), origins.end(), [](const auto& o) { return !o.first.empty(); });
  rows.alias = first == origins.end() ? std::string() : first->first;

  std::vector<int> keyColumns;  // result columns holding the base table's primary key, in key order
  if (rows.type == RecordsetType::Dynaset && first != origins.end()) {
    std::vector<FieldInfo> tableFields = TableFields(*rows.connection, first->first);
    bool complete = std::any_of(tableFields.begin(), tableFields.end(), [](const FieldInfo& f) { return f.primaryKey; });
    for (const auto& f : tableFields) {
      if (!f.primaryKey) continue;
      const auto at = std::find_if(origins.begin(), origins.end(), [&](const auto& o) {
        return SameName{}(o.first, first->first) && SameName{}(o.second, f.name);
      });
      if (at == origins.end()) complete = false;
      else keyColumns.push_back(static_cast<int>(at - origins.begin()));
    }
    if (complete) rows.baseTable = first->first;
  }
  for (int c = 0; c < columns; ++c) {
    const bool fromBase = !rows.baseTable.empty() && SameName{}(origins[static_cast<size_t>(c)].first, rows.baseTable);
    AddField(rows, {statement.ColumnName(c), statement.ColumnDeclaredType(c), false, false},
             fromBase ? origins[static_cast<size_t>(c)].second : std::string());
  }
  std::optional<Statement> lookup;  // the base table's rowid of a row, by its key
  if (!rows.baseTable.empty()) {
    std::string sql = "SELECT _rowid_ FROM " + QuoteName(rows.baseTable) + " WHERE ";
    for (size_t k = 0; k < keyColumns.size(); ++k)
      sql += (k ? " AND " : "") + QuoteName(rows.baseColumns[static_cast<size_t>(keyColumns[k])]) + " IS ?";
    lookup.emplace(rows.connection->Prepare(sql));
  }
  rows.values.SetWidth(static_cast<size_t>(columns));
  while (statement.Step()) {
    rows.values.AddRow(statement);
    int64_t rowid = 0;
    if (lookup) {
      lookup->Reset();
      for (size_t k = 0; k < keyColumns.size(); ++k) lookup->BindColumn(static_cast<int>(k + 1), statement, keyColumns[k]);
      if (lookup->Step()) rowid = lookup->ColumnInt64(0);
    }
    rows.rowids.push_back(rowid);
    rows.deleted.push_back(false);
  }
  rows.liveCount = rows.rowids.size();
}

}  // namespace

namespace {
// Names compare as SQLite compares them: ASCII letters without regard to case.
unsigned char AsciiLower(char c) {
  const auto u = static_cast<unsigned char>(c);
  return u >= 'A' && u <= 'Z' ? static_cast<unsigned char>(u + ('a' - 'A')) : u;
}
}  // namespace

size_t NameHash::operator()(std::string_view name) const noexcept {
  size_t hash = 14695981039346656037ull;
  for (char c : name) hash = (hash ^ AsciiLower(c)) * 1099511628211ull;
  return hash;
}

bool SameName::operator()(std::string_view a, std::string_view b) const noexcept { return SameSqlName(a, b); }

RecordsetLock::RecordsetLock(std::shared_ptr<Connection> connection) : connection_(std::move(connection)) {
  connection_->TakeRecordsetLock();
}

RecordsetLock::~RecordsetLock() {
  try {
    connection_->ReleaseRecordsetLock();
  } catch (const DaoError&) {
    // A commit that fails here has already left the file as it was before the lock.
  }
}

std::shared_ptr<RowSet> RowSet::Open(std::shared_ptr<Connection> connection, RecordsetSource source,
                                     RecordsetType type) {
  auto rows = std::make_shared<RowSet>();
  rows->connection = std::move(connection);
  rows->id = nextRowSetId++;
  rows->source = std::move(source);
  rows->type = type;
  if (!rows->source.table.empty() && type == RecordsetType::Dynaset) {
    OpenTableMode(*rows);
  } else {
    if (rows->source.sql.empty()) rows->source.sql = "SELECT * FROM " + QuoteName(rows->source.table);
    OpenQueryMode(*rows);
  }
  return rows;
}

std::shared_ptr<RowSet> RowSet::Reopen() const { return Open(connection, source, type); }

Statement& RowSet::Cached(const std::string& sql) {
  constexpr size_t kMostStatements = 32;  // criteria texts vary; keep the cache small
  auto it = statements_.find(sql);
  if (it == statements_.end()) {
    if (statements_.size() >= kMostStatements) statements_.clear();
    it = statements_.emplace(sql, connection->Prepare(sql)).first;
  }
  it->second.Reset();
  return it->second;
}

void RowSet::ReadBaseValues(int64_t rowid, std::span<Value> into) {
  if (!readRow_) {
    // The columns by name, so that a column added to the table since the open shifts nothing.
    std::string columns;
    for (const auto& column : baseColumns)
      if (!column.empty()) columns += (columns.empty() ? "" : ", ") + QuoteName(column);
    readRow_.emplace(connection->Prepare("SELECT " + columns + " FROM " + QuoteName(baseTable) + " WHERE _rowid_ = ?"));
  }
  Statement& read = *readRow_;
  read.Reset();
  read.Bind(1, Value(rowid));
  if (!read.Step()) ThrowDeleted();
  int c = 0;
  for (size_t f = 0; f < fields.size(); ++f)
    if (!baseColumns[f].empty()) into[f] = read.Column(c++);
  // Done with the row: the file's lock is not held while the recordset rests on it.
  read.Reset();
}

void RowSet::ReadRow(size_t position, std::vector<Value>& into) {
  if (deleted[position]) ThrowDeleted();
  if (!tableMode) {
    into = values.GetRow(position);
    return;
  }
  into.resize(fields.size());
  ReadBaseValues(rowids[position], into);
}

Value RowSet::ReadCopiedValue(size_t position, size_t field) const {
  if (deleted[position]) ThrowDeleted();
  return values.Get(position, field);
}

int64_t RowSet::FindFrom(std::string_view criteria, std::span<const Value> criteriaValues, int64_t from, int step) {
  if (tableMode) {
    Statement& find = Cached("SELECT _rowid_ FROM " + QuoteName(baseTable) + " WHERE (" + std::string(criteria) + ")");
    BindAll(find, criteriaValues);
    if (positionOfRowid_.size() != rowids.size())
      for (size_t p = 0; p < rowids.size(); ++p) positionOfRowid_.emplace(rowids[p], p);
    int64_t best = -1;
    while (find.Step()) {
      const auto it = positionOfRowid_.find(find.Column(0).AsInt64());
      if (it == positionOfRowid_.end() || deleted[it->second]) continue;
      const auto p = static_cast<int64_t>(it->second);
      if ((step > 0 && p >= from && (best < 0 || p < best)) || (step < 0 && p <= from && p > best)) best = p;
    }
    return best;
  }
  // Each row's values stand in a one-row table named like the recordset's source, comparing
  // text without regard to case as the tables do.
  std::string sql = "SELECT 1 FROM (SELECT ";
  for (size_t f = 0; f < fields.size(); ++f) sql += (f ? ", ? COLLATE NOCASE AS " : "? COLLATE NOCASE AS ") + QuoteName(fields[f].name);
  sql += ") AS " + QuoteName(alias.empty() ? "source" : alias) + " WHERE (" + std::string(criteria) + ")";
  Statement& test = Cached(sql);
  for (int64_t p = from; p >= 0 && p < static_cast<int64_t>(Size()); p += step) {
    if (deleted[static_cast<size_t>(p)]) continue;
    test.Reset();
    BindAll(test, values.GetRow(static_cast<size_t>(p)));
    BindAll(test, criteriaValues, static_cast<int>(fields.size()) + 1);
    const bool match = test.Step();
    test.Reset();
    if (match) return p;
  }
  return -1;
}

void RowSet::Append(int64_t rowid, std::vector<Value> row) {
  rowids.push_back(rowid);
  deleted.push_back(false);
  if (!tableMode) values.AddRow(row);
  if (!positionOfRowid_.empty()) positionOfRowid_.emplace(rowid, rowids.size() - 1);
  ++liveCount;
}

size_t RowSet::Insert(const std::vector<Value>& buffer, const std::vector<bool>& changed) {
  // Rows added one after another set the same fields: their statement is prepared once.
  auto insert = inserts_.find(changed);
  if (insert == inserts_.end()) {
    std::string columns, placeholders;
    for (size_t f = 0; f < fields.size(); ++f) {
      if (!changed[f]) continue;
      columns += (columns.empty() ? "" : ", ") + QuoteName(baseColumns[f]);
      placeholders += placeholders.empty() ? "?" : ", ?";
    }
    const std::string sql = columns.empty() ? "INSERT INTO " + QuoteName(baseTable) + " DEFAULT VALUES"
                                            : "INSERT INTO " + QuoteName(baseTable) + " (" + columns + ") VALUES (" +
                                                  placeholders + ")";
    insert = inserts_.emplace(changed, connection->Prepare(sql)).first;
  }
  Statement& statement = insert->second;
  statement.Reset();
  int index = 1;
  for (size_t f = 0; f < fields.size(); ++f)
    if (changed[f]) statement.BindKept(index++, buffer[f]);
  statement.Step();
  const int64_t rowid = sqlite3_last_insert_rowid(connection->Handle());
  std::vector<Value> row(tableMode ? 0 : fields.size());
  if (!tableMode) ReadBaseValues(rowid, row);
  Append(rowid, std::move(row));
  return rowids.size() - 1;
}

void RowSet::UpdateRow(size_t position, const std::vector<Value>& buffer, const std::vector<bool>& changed) {
  if (std::find(changed.begin(), changed.end(), true) == changed.end()) return;
  // Rows edited one after another set the same fields: their statement is prepared once.
  auto update = updates_.find(changed);
  if (update == updates_.end()) {
    std::string assignments;
    for (size_t f = 0; f < fields.size(); ++f)
      if (changed[f]) assignments += (assignments.empty() ? "" : ", ") + QuoteName(baseColumns[f]) + " = ?";
    update = updates_.emplace(changed, connection->Prepare("UPDATE " + QuoteName(baseTable) + " SET " + assignments +
                                                           " WHERE _rowid_ = ?")).first;
  }
  Statement& statement = update->second;
  statement.Reset();
  int index = 1;
  for (size_t f = 0; f < fields.size(); ++f)
    if (changed[f]) statement.BindKept(index++, buffer[f]);
  statement.Bind(index, Value(rowids[position]));
  statement.Step();
  if (sqlite3_changes(connection->Handle()) == 0) ThrowDeleted();
  // Fields from other tables of a join keep the values they had.
  if (tableMode) return;
  std::vector<Value> fresh(fields.size());
  ReadBaseValues(rowids[position], fresh);
  for (size_t f = 0; f < fields.size(); ++f)
    if (!baseColumns[f].empty()) values.Set(position, f, fresh[f]);
}

void RowSet::DeleteRow(size_t position) {
  if (!deleteRow_) deleteRow_.emplace(connection->Prepare("DELETE FROM " + QuoteName(baseTable) + " WHERE _rowid_ = ?"));
  Statement& remove = *deleteRow_;
  remove.Reset();
  remove.Bind(1, Value(rowids[position]));
  remove.Step();
  if (sqlite3_changes(connection->Handle()) == 0) ThrowDeleted();
  deleted[position] = true;
  --liveCount;
}

Value RowSet::ConvertForField(size_t index, const Value& value) const {
  if (value.IsNull()) return value;
  using Kind = DeclaredType::Kind;
  // A value already of the field's kind is taken as it is.
  switch (types[index].kind) {
    case Kind::Integer:
    case Kind::Long:
    case Kind::Byte: return value.GetKind() == Value::Kind::Integer ? value : Value(value.AsInt64());
    case Kind::YesNo: return Value(value.AsBool());
    case Kind::Text:
    case Kind::Memo: return value.GetKind() == Value::Kind::Text ? value : Value(value.AsText());
    case Kind::Single:
    case Kind::Double: return value.GetKind() == Value::Kind::Real ? value : Value(value.AsDouble());
    case Kind::DateTime:
      if (value.GetKind() != Value::Kind::Text)
        throw DaoError(jet::kTypeConversion, "Data type conversion error in the field '" + fields[index].name + "'.");
      return value;
    case Kind::Other: return value;
  }
  return value;
}

}  // namespace prolarch::dao
