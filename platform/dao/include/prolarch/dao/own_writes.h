#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include <prolarch/dao/database.h>

namespace prolarch::dao {

// The rows of some tables of a database's file that the database itself inserts, changes or deletes
// while the log lives, by table and row id: what tells its own writes from those that other
// connections, of this program or another, make meanwhile. A database keeps one log at a time: a
// log made while another lives takes over from it.
class OwnWrites {
public:
  // Notes from now on the writes into `tables` (names as the file spells them, without regard to
  // case).
  OwnWrites(Database& db, std::vector<std::string> tables);
  ~OwnWrites();
  OwnWrites(const OwnWrites&) = delete;
  OwnWrites& operator=(const OwnWrites&) = delete;

  // Whether the database wrote the row `rowid` of tables[table].
  bool Wrote(size_t table, int64_t rowid) const { return written_[table].contains(rowid); }

private:
  static void NoteWrite(void* log, int operation, const char* database, const char* table, long long rowid);
  void Note(const char* database, const char* table, int64_t rowid) noexcept;

  std::shared_ptr<Connection> connection_;
  std::vector<std::string> tables_;
  std::vector<std::unordered_set<int64_t>> written_;
};

}  // namespace prolarch::dao
