// The edit lock of a database file: one holder at a time, seen by another connection and another
// process, ended by the holder's death; SQLite's own locks untouched by it; where the locked file
// went when it was moved, removed or replaced.
#include <gtest/gtest.h>

#include <prolarch/dao/database.h>
#include <prolarch/dao/edit_lock.h>
#include <prolarch/dao/files.h>
#include <prolarch/dao/kill_at_step.h>
#include <prolarch/dao/scratch_folder.h>

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

using namespace prolarch::dao;
using namespace prolarch::dao::test;

namespace {

const OpenOptions kQuick{.busyTimeoutMs = 50};

class EditLockTest : public ::testing::Test {
protected:
  ScratchFolder folder;
  std::string path = folder.File("site.mdb");

  void SetUp() override {
    Database db = Database::Create(path);
    db.Execute("CREATE TABLE [Nodes] ([Node ID] SMALLINT PRIMARY KEY, [Name] VARCHAR(20))");
    db.Execute("INSERT INTO [Nodes] VALUES (1, 'one')");
  }

  // What another process gets: `work` runs in a forked child, which reports one line.
  static std::string InAnotherProcess(const std::function<std::string()>& work) {
    return crash_test::RunAndKill([&] { crash_test::ReportLine(work()); });
  }
  std::string TakenInAnotherProcess() {
    return InAnotherProcess([&] { return EditLock::TryTake(Database::Open(path)) ? "taken" : "held"; });
  }
  // The engine's error number of a write by another process: 0 when it was let through.
  std::string WriteInAnotherProcess() {
    return InAnotherProcess([&] {
      return std::to_string(JetErrorOf([&] { Database::Open(path, kQuick).Execute("UPDATE [Nodes] SET [Name] = 'x'"); }));
    });
  }
  // Whether another process sees a lock of SQLite's on the file (its bytes from 1 GiB on), asked of
  // the system itself: a forked child's SQLite believes what its parent's believed.
  std::string SqliteLockSeenFromAnotherProcess() {
    return InAnotherProcess([&] {
      const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
      struct flock probe {};
      probe.l_type = F_WRLCK;
      probe.l_whence = SEEK_SET;
      probe.l_start = 0x40000000;
      probe.l_len = 512;
      const bool asked = ::fcntl(descriptor, F_GETLK, &probe) == 0;
      return !asked ? "not asked" : probe.l_type == F_UNLCK ? "none" : "held";
    });
  }
  static size_t OpenDescriptors() {
    return static_cast<size_t>(std::distance(std::filesystem::directory_iterator("/proc/self/fd"), {}));
  }
};

}  // namespace

TEST_F(EditLockTest, OneHolderAtATimeWhetherAnotherConnectionOrAnotherProcessAsks) {
  Database mine = Database::Open(path);
  Database other = Database::Open(path);
  std::optional<EditLock> lock = EditLock::TryTake(mine);
  ASSERT_TRUE(lock);
  EXPECT_FALSE(EditLock::TryTake(other));
  EXPECT_FALSE(EditLock::TryTake(mine)) << "a second edit through the same connection";
  EXPECT_EQ(TakenInAnotherProcess(), "held");
  // SQLite's own locking goes on beside it: others read and write the file.
  other.Execute("UPDATE [Nodes] SET [Name] = 'two'");
  EXPECT_EQ(WriteInAnotherProcess(), "0");

  lock.reset();
  EXPECT_EQ(TakenInAnotherProcess(), "taken");
  EXPECT_TRUE(EditLock::TryTake(other));
}

TEST_F(EditLockTest, AHolderKilledLeavesNeitherTheLockNorAFileBehind) {
  Database mine = Database::Open(path);
  const std::string taken = crash_test::RunAndKill(
      [&] {
        Database db = Database::Open(path);
        const std::optional<EditLock> lock = EditLock::TryTake(db);
        crash_test::ReportLine(lock ? "taken" : "held");
        crash_test::StopHere();
      },
      [&] { EXPECT_FALSE(EditLock::TryTake(mine)) << "while the holder lives"; });
  ASSERT_EQ(taken, "taken");
  EXPECT_TRUE(EditLock::TryTake(mine));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);
}

// A process's classic locks on a file all go when it closes any descriptor of that file: letting
// the edit lock go must not end the locks through which SQLite keeps other programs out.
TEST_F(EditLockTest, LettingTheLockGoKeepsSqlitesLocksOnTheFile) {
  const struct {
    const char* what;
    std::function<std::optional<Database>(Database& mine)> holdSqliteLock;
  } cases[] = {
      {"a transaction of the lock's own connection",
       [](Database& mine) {
         mine.BeginTrans();
         mine.Execute("INSERT INTO [Nodes] VALUES (2, 'two')");
         return std::optional<Database>();
       }},
      {"a transaction of another connection",
       [&](Database&) {
         std::optional<Database> other = Database::Open(path);
         other->BeginTrans();
         other->Execute("INSERT INTO [Nodes] VALUES (2, 'two')");
         return other;
       }},
      {"an exclusive connection",
       [&](Database&) { return std::optional<Database>(Database::Open(path, {.mode = OpenMode::Exclusive})); }},
  };
  const size_t descriptorsBefore = OpenDescriptors();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    {
      Database mine = Database::Open(path);
      std::optional<Database> other = c.holdSqliteLock(mine);
      ASSERT_EQ(SqliteLockSeenFromAnotherProcess(), "held");
      ASSERT_TRUE(EditLock::TryTake(mine));  // taken and let go
      EXPECT_EQ(SqliteLockSeenFromAnotherProcess(), "held");
      if (mine.TransactionLevel() > 0) mine.Rollback();
    }
    // The lock's descriptor went with the file's last connection.
    EXPECT_EQ(OpenDescriptors(), descriptorsBefore);
    EXPECT_EQ(SqliteLockSeenFromAnotherProcess(), "none");
    EXPECT_EQ(WriteInAnotherProcess(), "0");
  }
}

// A file whose node is being edited is not replaced: compaction, conversion and the like are
// refused as for a file in use, and the file stays as it was.
TEST_F(EditLockTest, AFileWhoseNodeIsEditedIsNotReplaced) {
  Database editor = Database::Open(path);
  std::optional<EditLock> lock = EditLock::TryTake(editor);
  ASSERT_TRUE(lock);
  const std::string bytes = FileBytes(path);
  EXPECT_EQ(JetErrorOf([&] { CompactDatabase(path); }), jet::kTableLocked);
  EXPECT_EQ(JetErrorOf([&] { HeldDatabase held(path); }), jet::kTableLocked);
  EXPECT_EQ(FileBytes(path), bytes);
  lock.reset();
  EXPECT_EQ(JetErrorOf([&] { CompactDatabase(path); }), 0);
}

TEST_F(EditLockTest, TheLockTellsWhereItsFileWent) {
  using W = EditLock::Whereabouts;
  const std::string away = folder.File("away.mdb");
  const std::string another = folder.File("another.mdb");
  const struct {
    const char* what;
    std::function<void()> change;
    W where;
  } cases[] = {
      {"left alone", [] {}, W::AtItsPath},
      {"moved away", [&] { std::filesystem::rename(path, away); }, W::Elsewhere},
      {"moved away, another copy put in its place",
       [&] {
         std::filesystem::rename(path, away);
         std::filesystem::copy_file(another, path);
       },
       W::Elsewhere},
      {"moved away and back",
       [&] {
         std::filesystem::rename(path, away);
         std::filesystem::rename(away, path);
       },
       W::AtItsPath},
      {"removed", [&] { std::filesystem::remove(path); }, W::Removed},
      {"another copy renamed over it", [&] { std::filesystem::rename(another, path); }, W::Removed},
  };
  const std::string original = folder.File("original.mdb");
  std::filesystem::copy_file(path, original);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::copy_file(original, path, std::filesystem::copy_options::overwrite_existing);
    std::filesystem::copy_file(original, another, std::filesystem::copy_options::overwrite_existing);
    std::filesystem::remove(away);
    Database db = Database::Open(path);
    const std::optional<EditLock> lock = EditLock::TryTake(db);
    ASSERT_TRUE(lock);
    c.change();
    EXPECT_EQ(lock->FileNow(), c.where);
    EXPECT_EQ(lock->Path(), path);
    if (c.where != W::AtItsPath) {
      EXPECT_EQ(JetErrorOf([&] { (void)EditLock::TryTake(db); }), jet::kDataChanged);
    }
  }
}
