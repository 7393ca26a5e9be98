#include <gtest/gtest.h>

#include <prolarch/dao/database.h>
#include <prolarch/dao/files.h>
#include <prolarch/dao/kill_at_step.h>
#include <prolarch/dao/recordset.h>
#include <prolarch/dao/scratch_folder.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>
#include <tuple>
#include <vector>

using namespace prolarch::dao;
using namespace prolarch::dao::test;

namespace {

class FilesTest : public ::testing::Test {
protected:
  ScratchFolder folder;
  std::string path = folder.File("site.mdb");
  // A copy of the database made elsewhere, for replacements to be written from: the file replaced
  // is held against every reader but its replacement's own hold.
  ScratchFolder elsewhere;
  std::string copy = elsewhere.File("copy.mdb");

  void SetUp() override {
    Database db = Database::Create(path);
    db.Execute("CREATE TABLE [Nodes] ([Node ID] SMALLINT PRIMARY KEY, [Notes] TEXT)");
    Transaction all(db);
    for (int16_t id = 1; id <= 200; ++id) db.Execute("INSERT INTO [Nodes] VALUES (?, ?)", {id, std::string(2000, 'n')});
    all.Commit();
    CopyDatabaseFile(path, copy, false);
  }

  size_t FilesInFolder() const { return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(folder.Path()), {})); }

  int32_t Rows(const std::string& file) { return Database::Open(file).OpenRecordset("Nodes").RecordCount(); }
};

}  // namespace

TEST_F(FilesTest, CompactingReclaimsSpaceAndKeepsTheRows) {
  Database::Open(path).Execute("DELETE FROM [Nodes] WHERE [Node ID] > 10");
  const auto before = std::filesystem::file_size(path);
  CompactDatabase(path);
  EXPECT_LT(std::filesystem::file_size(path), before / 4);
  EXPECT_EQ(Rows(path), 10);
  EXPECT_EQ(FilesInFolder(), 1u);
}

TEST_F(FilesTest, AFailedCompactLeavesTheFileAsItWas) {
  const std::string original = FileBytes(path);
  {
    Database user = Database::Open(path);
    user.BeginTrans();
    user.Execute("DELETE FROM [Nodes] WHERE [Node ID] = 1");
    EXPECT_EQ(JetErrorOf([&] { CompactDatabase(path); }), jet::kTableLocked);
    user.Rollback();
  }
  EXPECT_EQ(FileBytes(path), original);
  EXPECT_EQ(FilesInFolder(), 1u);

  WriteBytes(folder.File("notes.mdb"), std::string(512, 'x'));
  EXPECT_EQ(JetErrorOf([&] { CompactDatabase(folder.File("notes.mdb")); }), jet::kNotADatabase);
  EXPECT_EQ(FileBytes(folder.File("notes.mdb")), std::string(512, 'x'));
  EXPECT_EQ(JetErrorOf([&] { CompactDatabase(folder.File("missing.mdb")); }), jet::kFileNotFound);
  EXPECT_FALSE(std::filesystem::exists(folder.File("missing.mdb")));
}

TEST_F(FilesTest, CopyingATemplateNeverLosesTheTarget) {
  const std::string target = folder.File("new.mdb");
  CopyDatabaseFile(path, target, false);
  EXPECT_EQ(Rows(target), 200);

  Database::Open(target).Execute("DELETE FROM [Nodes] WHERE [Node ID] > 1");
  const std::string kept = FileBytes(target);
  EXPECT_EQ(JetErrorOf([&] { CopyDatabaseFile(path, target, false); }), jet::kDatabaseExists);
  EXPECT_EQ(FileBytes(target), kept);

  WriteBytes(folder.File("broken.dat"), "not a template");
  EXPECT_EQ(JetErrorOf([&] { CopyDatabaseFile(folder.File("broken.dat"), target, true); }), jet::kNotADatabase);
  EXPECT_EQ(JetErrorOf([&] { CopyDatabaseFile(folder.File("missing.dat"), target, true); }), jet::kFileNotFound);
  EXPECT_EQ(FileBytes(target), kept);

  CopyDatabaseFile(path, target, true);
  EXPECT_EQ(Rows(target), 200);
  EXPECT_EQ(FilesInFolder(), 3u) << "site.mdb, new.mdb and broken.dat only";
}

TEST_F(FilesTest, AReplacementThatFailsHalfWayLeavesTheTarget) {
  const std::string original = FileBytes(path);
  EXPECT_EQ(JetErrorOf([&] {
              ReplaceDatabaseFile(path, [&](const std::string& temporary) {
                CopyDatabaseInto(copy, temporary);
                Database::Open(temporary).Execute("DELETE FROM [Nodes]");
                throw DaoError(jet::kDiskFull, "Not enough space on disk.");
              });
            }),
            jet::kDiskFull);
  EXPECT_EQ(FileBytes(path), original);
  EXPECT_EQ(FilesInFolder(), 1u);

  ReplaceDatabaseFile(path, [&](const std::string& temporary) {
    CopyDatabaseInto(copy, temporary);
    Database::Open(temporary).Execute("DELETE FROM [Nodes] WHERE [Node ID] > 5");
  });
  EXPECT_EQ(Rows(path), 5);
}

// A compaction killed before its rename leaves its temporary file (and perhaps its journal);
// the next replacement of the same file removes them, and nothing else.
TEST_F(FilesTest, TheNextCompactionRemovesWhatAKilledOneLeft) {
  const std::vector<std::string> others = {"site.mdb.tmp-short", "site.mdb.tmp-ABC+EF", "other.mdb.tmp-ABCDEF",
                                           "site.mdb.bak"};
  for (const std::string& name : others) WriteBytes(folder.File(name), "not ours");
  const size_t kept = FilesInFolder();
  // Compacting again and again, killed the moment a temporary file is seen.
  bool leftOver = false;
  for (int attempt = 0; attempt < 50 && !leftOver; ++attempt) {
    const pid_t child = ::fork();
    if (child == 0) {
      while (true) CompactDatabase(path);
    }
    while (FilesInFolder() == kept) std::this_thread::yield();
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    leftOver = FilesInFolder() > kept;
  }
  ASSERT_TRUE(leftOver);

  CompactDatabase(path);
  EXPECT_EQ(FilesInFolder(), kept);
  for (const std::string& name : others) EXPECT_EQ(FileBytes(folder.File(name)), "not ours") << name;
  EXPECT_EQ(Rows(path), 200);
}

// A temporary file that a living replacement holds is not a leftover, and the file it replaces is
// no other's to replace meanwhile.
TEST_F(FilesTest, ATemporaryFileInUseIsLeftAlone) {
  ReplaceDatabaseFile(path, [&](const std::string& temporary) {
    EXPECT_EQ(JetErrorOf([&] { CompactDatabase(path); }), jet::kTableLocked);
    ASSERT_TRUE(std::filesystem::exists(temporary));
    CopyDatabaseInto(copy, temporary);
    RemoveLeftoverWorkFiles(path);
    ASSERT_TRUE(std::filesystem::exists(temporary));
    Database::Open(temporary).Execute("DELETE FROM [Nodes] WHERE [Node ID] > 7");
  });
  EXPECT_EQ(Rows(path), 7);
  EXPECT_EQ(FilesInFolder(), 1u);
}

// A replacement killed part way leaves its work file beside the database, with a journal when it
// was killed inside a write. Another process tidying the folder while the replacement lives leaves
// them alone; once it is gone, the next tidying removes them and nothing else.
TEST_F(FilesTest, WhatAKilledReplacementLeftGoesAtTheNextTidyingOnly) {
  WriteBytes(folder.File("site.mdb.bak"), "not ours");
  for (const bool insideAWrite : {false, true}) {
    SCOPED_TRACE(insideAWrite ? "killed inside a write" : "killed after the copy");
    const size_t left = insideAWrite ? 4u : 3u;
    const std::string line = crash_test::RunAndKill(
        [&] {
          ReplaceDatabaseFile(path, [&](const std::string& temporary) {
            CopyDatabaseInto(copy, temporary);
            Database work = Database::Open(temporary);
            if (insideAWrite) {
              work.BeginTrans();
              work.Execute("DELETE FROM [Nodes] WHERE [Node ID] > 3");
            }
            crash_test::StopHere();
          });
        },
        [&] {
          EXPECT_EQ(FilesInFolder(), left);
          RemoveLeftoverWorkFiles(path);
          EXPECT_EQ(FilesInFolder(), left) << "the living replacement's files were removed";
        });
    ASSERT_EQ(line, "stopped");
    EXPECT_EQ(FilesInFolder(), left);
    RemoveLeftoverWorkFiles(path);
    EXPECT_EQ(FilesInFolder(), 2u);
    EXPECT_EQ(FileBytes(folder.File("site.mdb.bak")), "not ours");
    EXPECT_EQ(Rows(path), 200);
  }
}

TEST_F(FilesTest, AnotherFileIsReachedThroughAnAlias) {
  const std::string other = folder.File("other.mdb");
  Database::Create(other).Execute("CREATE TABLE [Nodes] ([Node ID] SMALLINT PRIMARY KEY, [Notes] TEXT)");
  Database db = Database::Open(path);
  db.Attach(other, "Destination");
  EXPECT_EQ(db.Execute("INSERT INTO [Destination].[Nodes] SELECT * FROM [Nodes] WHERE [Node ID] <= ?", {3}), 3);
  db.Detach("Destination");
  EXPECT_EQ(Rows(other), 3);

  EXPECT_EQ(JetErrorOf([&] { db.Attach(folder.File("missing.mdb"), "Destination"); }), jet::kFileNotFound);
  EXPECT_FALSE(std::filesystem::exists(folder.File("missing.mdb")));
  WriteBytes(folder.File("text.mdb"), std::string(1024, 't'));
  EXPECT_EQ(JetErrorOf([&] { db.Attach(folder.File("text.mdb"), "Destination"); }), jet::kNotADatabase);
  db.Attach(other, "Destination");
  EXPECT_EQ(db.Execute("DELETE FROM [Destination].[Nodes]"), 3);
}

// A shared site file stays shared after it is compacted, copied over or replaced; a new file
// gets what the user's umask gives.
TEST_F(FilesTest, ReplacedFilesKeepTheirModeAndNewFilesTakeTheUmasks) {
  const mode_t umaskBefore = ::umask(027);
  const auto modeOf = [](const std::string& file) {
    return std::filesystem::status(file).permissions() & std::filesystem::perms::all;
  };
  using std::filesystem::perms;
  for (const perms mode : {perms(0664), perms(0640), perms(0600)}) {
    std::filesystem::permissions(path, mode);
    CompactDatabase(path);
    EXPECT_EQ(modeOf(path), mode) << "compacted";
    CopyDatabaseFile(path, path + ".copy", true);
    CopyDatabaseFile(path + ".copy", path, true);
    EXPECT_EQ(modeOf(path), mode) << "copied over";
    ReplaceDatabaseFile(path, [&](const std::string& temporary) { CopyDatabaseInto(path + ".copy", temporary); });
    EXPECT_EQ(modeOf(path), mode) << "replaced";
    std::filesystem::remove(path + ".copy");
  }
  Database::Create(folder.File("new.mdb"));
  EXPECT_EQ(modeOf(folder.File("new.mdb")), perms(0640));
  CopyDatabaseFile(path, folder.File("copy.mdb"), false);
  EXPECT_EQ(modeOf(folder.File("copy.mdb")), perms(0640));
  ::umask(umaskBefore);
}

// A file with a damaged page in the middle: refused at an open that checks it, and any statement
// that reaches the damage says the file is damaged, never that it is no database.
TEST_F(FilesTest, ADamagedFileIsNamedDamaged) {
  {
    std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
    file.seekp(static_cast<std::streamoff>(std::filesystem::file_size(path) / 2 / 4096 * 4096));
    file << std::string(8192, 'x');
  }
  try {
    Database::Open(path, {.checkIntegrity = true});
    ADD_FAILURE() << "opened";
  } catch (const DaoError& error) {
    EXPECT_EQ(error.Number(), jet::kDatabaseCorrupt);
    EXPECT_EQ(error.Description(), "The database '" + path + "' is damaged: the file may be corrupt.");
  }
  Database db = Database::Open(path);
  EXPECT_EQ(JetErrorOf([&] { db.Execute("UPDATE [Nodes] SET [Notes] = 'n'"); }), jet::kDatabaseCorrupt);
  EXPECT_EQ(JetErrorOf([&] { CompactDatabase(path); }), jet::kDatabaseCorrupt);
  EXPECT_EQ(FilesInFolder(), 1u);
}

// From its hold to its rename a replaced file is no other connection's: one opened later is told
// that the file is in use, naming it; one opened before waits in vain; and once the new file is in
// place, what that earlier connection writes is refused, never written where no one will read it.
TEST_F(FilesTest, AReplacedFileIsHeldFromItsHoldToItsRenameAndNoWriteIsLost) {
  Database earlier = Database::Open(path, {.busyTimeoutMs = 50});
  int16_t next = 1;
  const auto write = [&](Database& db) {
    return JetErrorOf([&] { db.Execute("DELETE FROM [Nodes] WHERE [Node ID] = ?", {next++}); });
  };
  {
    HeldDatabase held(path);
    EXPECT_EQ(held.Db().OpenRecordset("Nodes").RecordCount(), 200) << "read through the hold";
    try {
      Database::Open(path, {.busyTimeoutMs = 50});
      ADD_FAILURE() << "opened while held";
    } catch (const DaoError& error) {
      EXPECT_EQ(error.Number(), jet::kTableLocked);
      EXPECT_EQ(error.Description(), "Could not lock the database '" + path + "'; it is in use by another connection.");
    }
    const int32_t refused = write(earlier);
    EXPECT_TRUE(refused == jet::kTableLocked || refused == jet::kRecordLocked) << refused;
    held.Replace([&](const std::string& temporary) {
      CopyDatabaseInto(copy, temporary);
      Database::Open(temporary).Execute("DELETE FROM [Nodes] WHERE [Node ID] > 100");
    });
  }
  try {
    earlier.Execute("DELETE FROM [Nodes] WHERE [Node ID] = 2");
    ADD_FAILURE() << "written to the file that was replaced";
  } catch (const DaoError& error) {
    EXPECT_EQ(error.Number(), jet::kDataChanged);
    EXPECT_NE(std::string(error.Description()).find("'" + path + "'"), std::string::npos) << error.Description();
  }
  EXPECT_EQ(Rows(path), 100);
  Database later = Database::Open(path);
  EXPECT_EQ(write(later), 0);
  EXPECT_EQ(Rows(path), 99);

  // Moved away, the file takes no more writes through a connection that still has it open.
  std::filesystem::rename(path, folder.File("moved.mdb"));
  EXPECT_EQ(write(later), jet::kDataChanged);
  EXPECT_EQ(Rows(folder.File("moved.mdb")), 99);
}

// A program that takes no lock may still change a held file; the replacement then keeps the file as
// that program left it and says so, naming it.
TEST_F(FilesTest, AFileChangedUnderItsHoldIsKept) {
  const std::string other = elsewhere.File("other.mdb");
  CopyDatabaseFile(copy, other, false);
  Database::Open(other).Execute("DELETE FROM [Nodes] WHERE [Node ID] > 3");
  const struct {
    const char* how;
    std::function<void()> change;
  } changes[] = {
      {"written where it lies", [&] { std::ofstream(path, std::ios::binary | std::ios::app) << "appended"; }},
      {"another file put in its place", [&] {
         std::filesystem::copy_file(other, folder.File("other.mdb"));
         std::filesystem::rename(folder.File("other.mdb"), path);
       }},
      // As cp -p, rsync -t and touch -r leave a file: its size and times as they were.
      {"written at its size, its times set back", [&] {
         struct stat before {};
         ASSERT_EQ(::stat(path.c_str(), &before), 0);
         // The file system stamps times by clock ticks: the write falls in a tick after the file's
         // last change, as any write a while after the hold does.
         const std::string probe = folder.File("probe");
         const auto ticked = [&] {
           std::ofstream(probe) << "tick";
           struct stat now {};
           return ::stat(probe.c_str(), &now) == 0 && std::tie(now.st_ctim.tv_sec, now.st_ctim.tv_nsec) >
                                                           std::tie(before.st_ctim.tv_sec, before.st_ctim.tv_nsec);
         };
         while (!ticked()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
         std::filesystem::remove(probe);
         {
           std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
           file.seekp(static_cast<std::streamoff>(before.st_size / 2));
           file << "overwritten";
         }
         const timespec times[] = {before.st_atim, before.st_mtim};
         ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
         struct stat after {};
         ASSERT_EQ(::stat(path.c_str(), &after), 0);
         ASSERT_EQ(after.st_size, before.st_size);
         ASSERT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
         ASSERT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
       }},
  };
  for (const auto& c : changes) {
    SCOPED_TRACE(c.how);
    HeldDatabase held(path);
    std::string changed;
    try {
      held.Replace([&](const std::string& temporary) {
        CopyDatabaseInto(copy, temporary);
        c.change();
        changed = FileBytes(path);
      });
      ADD_FAILURE() << "replaced";
    } catch (const DaoError& error) {
      EXPECT_EQ(error.Number(), jet::kDataChanged);
      EXPECT_EQ(error.Description(),
                "The database '" + path + "' was changed by another program while it was copied; it is kept as it is.");
    }
    EXPECT_EQ(FileBytes(path), changed);
    EXPECT_EQ(FilesInFolder(), 1u);
  }
}

// A writer killed inside a large transaction leaves a hot journal beside its file. Whatever file
// is then put at that path (a replacement, or a new file where the old one was deleted), the
// journal is never played into it.
TEST_F(FilesTest, AJournalLeftByAKilledWriterIsNeverPlayedIntoANewFile) {
  Database::Open(copy).Execute("DELETE FROM [Nodes] WHERE [Node ID] > 50");
  const std::string journal = path + "-journal";
  for (const bool deletedFirst : {false, true}) {
    SCOPED_TRACE(deletedFirst ? "a new file where the old was deleted" : "a replacement");
    const std::string line = crash_test::RunAndKill([&] {
      crash_test::SpillChangesEarly();
      Database db = Database::Open(path);
      db.BeginTrans();
      db.Execute("UPDATE [Nodes] SET [Notes] = ?", {std::string(3000, 'u')});
      crash_test::StopHere();
    });
    ASSERT_EQ(line, "stopped");
    ASSERT_GT(std::filesystem::file_size(journal), 512u) << "no hot journal";
    if (deletedFirst) {
      std::filesystem::remove(path);
      CopyDatabaseFile(copy, path, false);
    } else {
      CopyDatabaseFile(copy, path, true);
    }
    EXPECT_FALSE(std::filesystem::exists(journal));
    EXPECT_NO_THROW(Database::Open(path, {.checkIntegrity = true}));
    EXPECT_EQ(Rows(path), 50);
  }
}

// Another program writes the file, each change in a transaction of its own, while it is compacted
// again and again: every change that was written is in the file at the end.
TEST_F(FilesTest, NoWriteIsLostToACompactionRunningMeanwhile) {
  const pid_t child = ::fork();
  if (child == 0) {
    int failures = 0;
    for (int compaction = 0; compaction < 20; ++compaction) {
      try {
        CompactDatabase(path);
      } catch (const DaoError&) {
        ++failures;  // the writer held it: the next one goes on
      }
      // The writer's turn: one that opened the file before this compaction is refused now, and
      // opens it again.
      std::this_thread::sleep_for(std::chrono::milliseconds(30));
    }
    ::_exit(failures == 20 ? 1 : 0);
  }
  std::vector<int16_t> written;
  int16_t next = 1000;
  int status = 0;
  while (::waitpid(child, &status, WNOHANG) == 0) {
    try {
      // One connection for several changes, as an editor keeps its database open; it waits for a
      // compaction to end, and is refused once one has replaced the file.
      Database db = Database::Open(path);
      for (int change = 0; change < 5; ++change) {
        const int16_t id = next++;
        db.Execute("INSERT INTO [Nodes] VALUES (?, 'w')", {id});
        written.push_back(id);
      }
    } catch (const DaoError&) {
      // Refused while compacted, or after: the change is not made, and the writer knows it.
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));  // the compaction's turn
  }
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "no compaction went through";
  Database db = Database::Open(path);
  for (const int16_t id : written)
    ASSERT_FALSE(db.OpenRecordset("SELECT * FROM [Nodes] WHERE [Node ID] = ?", RecordsetType::Snapshot,
                                  std::vector<Value>{Value(id)})
                     .Eof())
        << "change " << id << " was lost";
  EXPECT_FALSE(written.empty());
}
