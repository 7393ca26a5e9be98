// Feeds arbitrary statements and values to the database layer: the statement is run with the
// values bound in order, a row query is walked as a recordset. Every failure must be a
// DaoError; the work is undone after each input. Input: the number of values (first byte,
// modulo 8), each value as a kind byte and its bytes, then the statement's text.
#include <prolarch/dao/database.h>
#include <prolarch/dao/error.h>
#include <prolarch/dao/recordset.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "connection.h"

using namespace prolarch::dao;

namespace {

// One table of every declared type, with rules, keys and a view.
constexpr const char* kSchema =
    "CREATE TABLE [Points] ([Node ID] SMALLINT NOT NULL, [Loop] TINYINT, [Count] INTEGER, [On] YESNO, "
    "[Label] VARCHAR(20), [Notes] TEXT, [Changed] DATETIME, [Gain] REAL, [Ratio] DOUBLE, "
    "PRIMARY KEY ([Node ID], [Loop]));"
    "CREATE VIEW [Labels] AS SELECT [Node ID], [Label] FROM [Points];";

class Reader {
public:
  Reader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  bool Empty() const { return at_ >= size_; }
  uint8_t Byte() { return Empty() ? 0 : data_[at_++]; }
  std::string Bytes(size_t count) {
    count = std::min(count, size_ - std::min(at_, size_));
    std::string text(reinterpret_cast<const char*>(data_ + at_), count);
    at_ += count;
    return text;
  }
  std::string Rest() { return Bytes(size_); }

private:
  const uint8_t* data_;
  size_t size_;
  size_t at_ = 0;
};

Value ReadValue(Reader& in) {
  switch (in.Byte() % 4) {
    case 0: return Value();
    case 1: {
      int64_t v = 0;
      const std::string bytes = in.Bytes(sizeof v);
      std::memcpy(&v, bytes.data(), bytes.size());
      return Value(v);
    }
    case 2: {
      double v = 0;
      const std::string bytes = in.Bytes(sizeof v);
      std::memcpy(&v, bytes.data(), bytes.size());
      return Value(v);
    }
    default: return Value(in.Bytes(in.Byte() % 32));
  }
}

const std::string& DatabasePath() {
  static const std::string path = "/tmp/dao_sql_values_fuzz_" + std::to_string(::getpid()) + ".mdb";
  static const bool removeAtExit = std::atexit([] {
    std::remove(path.c_str());
    std::remove((path + "-journal").c_str());
  }) == 0;
  (void)removeAtExit;
  return path;
}

// The database, made afresh when a statement left it without its table or inside a
// transaction of its own (a statement may COMMIT or DROP what it likes).
Database& TheDatabase(std::optional<Database>& db) {
  if (db && (db->TransactionLevel() != 0 || !db->TableExists("Points"))) db.reset();
  if (!db) {
    std::remove(DatabasePath().c_str());
    std::remove((DatabasePath() + "-journal").c_str());
    db.emplace(Database::Create(DatabasePath()));
    db->ExecuteScript(kSchema);
    // Statements reach no other file: no ATTACH, and so no VACUUM INTO either.
    sqlite3_limit(db->GetConnection()->Handle(), SQLITE_LIMIT_ATTACHED, 0);
  }
  return *db;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Reader in(data, size);
  std::vector<Value> values(in.Byte() % 8);
  for (Value& value : values) value = ReadValue(in);
  const std::string sql = in.Rest();
  static std::optional<Database> open;
  Database& db = TheDatabase(open);
  try {
    Transaction undone(db);
    try {
      db.Execute(sql, values);
    } catch (const DaoError& error) {
      if (error.Number() != jet::kCannotExecuteSelect) throw;
      Recordset rows = db.OpenRecordset(sql, RecordsetType::Snapshot, values);
      for (int walked = 0; !rows.Eof() && walked < 100; ++walked, rows.MoveNext()) rows.Field(0);
    }
  } catch (const DaoError&) {
  }
  return 0;
}
