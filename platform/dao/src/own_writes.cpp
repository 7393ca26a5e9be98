#include <prolarch/dao/own_writes.h>

#include <strings.h>

#include <cstring>

#include "connection.h"

namespace prolarch::dao {

// SQLite calls the hook for each row that this connection writes, and only for those.
void OwnWrites::NoteWrite(void* log, int, const char* database, const char* table, sqlite3_int64 rowid) {
  static_cast<OwnWrites*>(log)->Note(database, table, rowid);
}

OwnWrites::OwnWrites(Database& db, std::vector<std::string> tables)
    : connection_(db.GetConnection()), tables_(std::move(tables)), written_(tables_.size()) {
  sqlite3_update_hook(connection_->Handle(), &OwnWrites::NoteWrite, this);
}

OwnWrites::~OwnWrites() {
  if (!connection_->IsOpen()) return;
  // A log made after this one keeps its hook.
  void* hooked = sqlite3_update_hook(connection_->Handle(), nullptr, nullptr);
  if (hooked != this) sqlite3_update_hook(connection_->Handle(), &OwnWrites::NoteWrite, hooked);
}

void OwnWrites::Note(const char* database, const char* table, int64_t rowid) noexcept {
  // Rows of attached files are not the file's own.
  if (std::strcmp(database, "main") != 0) return;
  for (size_t i = 0; i < tables_.size(); ++i)
    if (::strcasecmp(tables_[i].c_str(), table) == 0) written_[i].insert(rowid);
}

}  // namespace prolarch::dao
