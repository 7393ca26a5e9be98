#include "connection.h"

#include <prolarch/dao/error.h>

#include <utility>

#include "column_rules.h"
#include "row_set.h"
#include "sql_lexer.h"
#include "sqlite_error.h"

namespace prolarch::dao {
namespace {

// The CREATE statement of a view of the programs' own, made a temporary view of the connection.
std::string AsTemporary(const std::string& create) {
  const auto tokens = TokenizeSql(create);
  if (tokens.size() < 2 || !tokens[0].IsWord("CREATE") || !tokens[1].IsWord("VIEW"))
    throw DaoError(jet::kSyntaxError, "Not a view's statement: " + create);
  return create.substr(0, tokens[1].begin) + "TEMP " + create.substr(tokens[1].begin);
}

}  // namespace

// The options below came with SQLite 3.35: temporary views of the connection's own while the
// file's views stay off.
static_assert(SQLITE_VERSION_NUMBER >= 3035000, "the defensive connection needs SQLite 3.35 or later");

int Connection::SetOption(sqlite3* db, int option, int value, int* now) {
  return sqlite3_db_config(db, option, value, now);
}

Connection::Connection(sqlite3* db, std::string path, bool readOnly, OptionSetter setOption)
    : db_(db), path_(std::move(path)), readOnly_(readOnly) {
  if (!db_) return;
  try {
    MakeDefensive(setOption);
  } catch (const DaoError&) {
    sqlite3_close_v2(db_);
    db_ = nullptr;
    throw;
  }
  sqlite3_set_authorizer(db_, &Connection::Authorize, this);
  const char* file = sqlite3_db_filename(db_, "main");
  if (file && *file) file_ = open_files::IdOf(file);
  if (file_) open_files::ConnectionOpened(*file_);
}

void Connection::MakeDefensive(OptionSetter setOption) {
  if (sqlite3_libversion_number() < 3035000)
    throw DaoError(jet::kNoPermission, "The connection to '" + path_ + "' cannot be made defensive: SQLite " +
                                           sqlite3_libversion() + " is older than 3.35.");
  struct Setting {
    int option;
    int value;
    const char* name;
  };
  for (const Setting& setting :
       {Setting{SQLITE_DBCONFIG_DEFENSIVE, 1, "defensive"}, Setting{SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, "trusted schema"},
        Setting{SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, "extensions"},
        Setting{SQLITE_DBCONFIG_ENABLE_FKEY, 0, "foreign-key actions"},
        Setting{SQLITE_DBCONFIG_ENABLE_VIEW, 0, "the file's views"},
        Setting{SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, "the file's triggers"}}) {
    int now = -1;
    if (setOption(db_, setting.option, setting.value, &now) != SQLITE_OK || now != setting.value)
      throw DaoError(jet::kNoPermission, "The connection to '" + path_ + "' cannot be made defensive: the setting of " +
                                             setting.name + " did not take.");
  }
}

int Connection::Authorize(void* self, int action, const char* file, const char*, const char*, const char*) {
  if (action != SQLITE_ATTACH && action != SQLITE_DETACH) return SQLITE_OK;
  if (static_cast<const Connection*>(self)->fileOperations_ > 0) return SQLITE_OK;
  // A vacuum in place works through a temporary database without a name, which is no file.
  if (action == SQLITE_ATTACH && file != nullptr && *file == '\0') return SQLITE_OK;
  return SQLITE_DENY;
}

void Connection::UseQueries(std::shared_ptr<const ProgramQueries> queries) {
  queries_ = std::move(queries);
  if (queries_)
    for (const ProgramView& view : queries_->Views()) Run(AsTemporary(view.sql));
}

const ProgramQuery* Connection::QueryNamed(std::string_view name) const {
  return queries_ ? queries_->Query(name) : nullptr;
}

const ProgramView* Connection::ViewNamed(std::string_view name) const {
  return queries_ ? queries_->View(name) : nullptr;
}

std::string Connection::TableNamed(std::string_view name) const {
  Statement find(*this, "SELECT name FROM sqlite_schema WHERE type = 'table' AND name = ? COLLATE NOCASE");
  find.Bind(1, Value(name));
  return find.Step() ? find.Column(0).AsText() : std::string();
}

const std::vector<size_t>& Connection::ParameterPositions(const std::string& sql, const std::vector<std::string>& declared) {
  std::string key = sql;
  for (const std::string& name : declared) key += '\n' + name;
  const auto kept = parameterPositions_.find(key);
  if (kept != parameterPositions_.end()) return kept->second;
  // Texts made for the moment could fill it without end.
  if (parameterPositions_.size() >= kMostKeptPositions) parameterPositions_.clear();
  Statement statement = Prepare(sql);
  std::vector<size_t> positions;
  for (int i = 1; i <= statement.ParameterCount(); ++i) {
    if (declared.empty()) {
      positions.push_back(static_cast<size_t>(i - 1));
      continue;
    }
    const std::string name = statement.ParameterName(i);
    size_t p = 0;
    while (p < declared.size() && !SameName{}(declared[p], name)) ++p;
    if (p == declared.size())
      throw DaoError(jet::kInvalidArgument, "The query names a parameter that it does not declare: " + name + ".");
    positions.push_back(p);
  }
  return parameterPositions_.emplace(std::move(key), std::move(positions)).first->second;
}

Connection::~Connection() { Close(); }

sqlite3* Connection::Handle() const {
  if (!db_) throw DaoError(jet::kObjectClosed, "Object invalid or no longer set: the database is closed.");
  return db_;
}

void Connection::Close() {
  if (!db_) return;
  // The caller's open transaction is rolled back; what recordsets with deny options wrote
  // outside one is kept.
  if (!sqlite3_get_autocommit(db_))
    sqlite3_exec(db_, transactionLevel == 0 && lockTransaction_ ? "COMMIT" : "ROLLBACK", nullptr, nullptr, nullptr);
  lockTransaction_ = false;
  lockHolders_ = 0;
  failure_->Forget();
  actions_.Clear();
  parameterPositions_.clear();
  // Statements still held by recordsets keep the handle alive until they are finalised.
  sqlite3_close_v2(db_);
  db_ = nullptr;
  if (file_) open_files::ConnectionClosed(*file_);
  file_.reset();
  transactionLevel = 0;
}

Statement Connection::Prepare(std::string_view sql, std::string_view* rest) const {
  Statement first(*this, sql);
  if (rest) *rest = first.Tail();
  if (first.IsEmpty()) return first;
  const std::string withRules = WithDeclaredTypeRules(first.Sql());
  if (withRules == first.Sql()) return first;
  return Statement(*this, withRules);  // SQLite keeps its own copy of the text
}

void Connection::TakeRecordsetLock() {
  if (lockHolders_ == 0 && transactionLevel == 0 && !lockTransaction_) {
    // An exclusive lock: no other connection reads or writes until it ends, and its commit
    // never waits for a reader.
    Run("BEGIN EXCLUSIVE");
    lockTransaction_ = true;
  }
  ++lockHolders_;
}

void Connection::ReleaseRecordsetLock() {
  if (lockHolders_ > 0) --lockHolders_;
  EndRecordsetLockIfUnused();
}

void Connection::EndRecordsetLockIfUnused() {
  if (!db_ || transactionLevel > 0 || (lockTransaction_ && lockHolders_ > 0)) return;
  const bool commit = lockTransaction_ && !failure_->Failed();
  lockTransaction_ = false;
  if (!commit) {
    failure_->Forget();
    return;
  }
  try {
    Run("COMMIT");
  } catch (const DaoError&) {
    // The lock's transaction had no other owner: it ends here, failed or not.
    failure_->Forget();
    throw;
  }
}

void Connection::Run(std::string_view sql) const {
  Statement statement(*this, sql);
  while (statement.Step()) {
  }
}

}  // namespace prolarch::dao
