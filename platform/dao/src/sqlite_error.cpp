#include "sqlite_error.h"

#include <prolarch/dao/error.h>

#include <charconv>
#include <optional>
#include <string>

#include "rule_names.h"
#include "unusable_index.h"

namespace prolarch::dao {
namespace {

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// A broken CHECK rule or a trigger's RAISE names the rule; our rules carry the engine's number
// in their names (rule_names.h). Any other rule is a validation rule of the table's own.
DaoError RuleError(std::string_view message) {
  for (std::string_view prefix : {"CHECK constraint failed: ", ""}) {
    if (!StartsWith(message, prefix)) continue;
    const std::string_view rule = message.substr(prefix.size());
    if (const auto number = RuleNumber(rule)) return DaoError(*number, RuleDescription(*number, rule), std::string(rule));
  }
  const std::string_view prefix = "CHECK constraint failed: ";
  return DaoError(jet::kValidationRule,
                  "One or more values are prohibited by the validation rule: " + std::string(message) + ".",
                  StartsWith(message, prefix) ? std::string(message.substr(prefix.size())) : std::string());
}

DaoError ConstraintError(int rc, std::string_view message) {
  switch (rc) {
    case SQLITE_CONSTRAINT_NOTNULL:
      return DaoError(jet::kRequiredValueMissing, "A required field cannot be Null (" +
                                                      std::string(message.substr(message.rfind(' ') + 1)) + ").");
    case SQLITE_CONSTRAINT_PRIMARYKEY:
    case SQLITE_CONSTRAINT_UNIQUE:
    case SQLITE_CONSTRAINT_ROWID:
      return DaoError(jet::kDuplicateKey,
                      "The change would create duplicate values in the index or primary key (" +
                          std::string(message.substr(message.rfind(' ') + 1)) + ").");
    case SQLITE_CONSTRAINT_FOREIGNKEY:
      return DaoError(jet::kRelatedRecordRequired, "A related record is required or still refers to this one.");
    default:
      return RuleError(message);
  }
}

DaoError GeneralError(sqlite3* db, std::string_view message) {
  if (std::optional<DaoError> index = UnusableIndexError(db, message)) return *index;
  const std::string text(message);
  // A view of the file, which no connection runs.
  if (StartsWith(message, "access to view"))
    return DaoError(jet::kNoPermission, "No permission: the database's own views are not run (" + text + ").");
  if (StartsWith(message, "no such table") || StartsWith(message, "no such view"))
    return DaoError(jet::kObjectNotFound, "The database engine cannot find the table or query: " + text + ".");
  if (StartsWith(message, "no such column"))
    return DaoError(jet::kTooFewParameters, "Too few parameters: " + text + ".");
  if (message.find("already exists") != std::string_view::npos)
    return DaoError(jet::kTableExists, "The object already exists: " + text + ".");
  return DaoError(jet::kSyntaxError, "Syntax error in the statement: " + text + ".");
}

// SQLite makes a change's journal beside the file: a file that may be written in a folder that may
// not cannot be changed either, and the folder is the cause.
DaoError FolderNotWritable(sqlite3* db) {
  const char* name = db ? sqlite3_db_filename(db, "main") : nullptr;
  const std::string file = name ? name : "";
  const size_t slash = file.rfind('/');
  if (slash == std::string::npos) return DaoError(jet::kReadOnly, "Cannot update: the database's folder cannot be written.");
  const std::string folder = slash == 0 ? "/" : file.substr(0, slash);
  return DaoError(jet::kReadOnly, "Cannot update: the folder '" + folder + "' of the database '" + file +
                                      "' cannot be written, and a change needs a journal file made beside the database.");
}

}  // namespace

DaoError DamagedDatabase(const char* path) {
  const std::string name = path && *path ? " '" + std::string(path) + "'" : std::string();
  return DaoError(jet::kDatabaseCorrupt, "The database" + name + " is damaged: the file may be corrupt.");
}

DaoError SqliteError(sqlite3* db, int rc, Access access) {
  const std::string_view message = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
  // SQLite writes no more to a file whose path has come to lead elsewhere: another program replaced
  // or moved it, and what was written would be seen by no one.
  if (rc == SQLITE_READONLY_DBMOVED) {
    const char* file = db ? sqlite3_db_filename(db, "main") : nullptr;
    return DaoError(jet::kDataChanged, "The database '" + std::string(file ? file : "") +
                                           "' has been replaced or moved by another program since it was opened; "
                                           "the change is not saved.");
  }
  switch (rc & 0xff) {
    case SQLITE_CONSTRAINT: return ConstraintError(rc, message);
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      if (access == Access::Write)
        return DaoError(jet::kRecordLocked, "Could not update; the database is locked by another connection.");
      return DaoError(jet::kTableLocked, "Could not lock the database; it is in use by another connection.");
    case SQLITE_NOTADB: return DaoError(jet::kNotADatabase, "Unrecognised database format.");
    case SQLITE_CORRUPT:
      // The file is named only when it is the connection's one file: an attached one may be the damaged one.
      return DamagedDatabase(db && sqlite3_db_name(db, 2) == nullptr ? sqlite3_db_filename(db, "main") : nullptr);
    case SQLITE_CANTOPEN: return DaoError(jet::kFileNotFound, "Could not open the database file.");
    case SQLITE_READONLY:
      if (rc == SQLITE_READONLY_DIRECTORY) return FolderNotWritable(db);
      return DaoError(jet::kReadOnly, "Cannot update: the database is read-only.");
    case SQLITE_FULL: return DaoError(jet::kDiskFull, "Not enough space on disk.");
    case SQLITE_IOERR: return DaoError(jet::kDiskError, "Disk or network error.");
    case SQLITE_NOMEM: return DaoError(jet::kOutOfMemory, "Out of memory.");
    case SQLITE_RANGE: return DaoError(jet::kInvalidArgument, "Invalid argument: " + std::string(message) + ".");
    case SQLITE_TOOBIG: return DaoError(jet::kTextTooLong, "The value is too large.");
    case SQLITE_AUTH:
      return DaoError(jet::kNoPermission, "No permission: a statement may not attach, detach or vacuum into a file.");
    default: return GeneralError(db, message);
  }
}

void ThrowSqliteError(sqlite3* db, int rc, Access access) { throw SqliteError(db, rc, access); }

}  // namespace prolarch::dao
