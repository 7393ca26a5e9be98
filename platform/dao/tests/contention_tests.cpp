#include <gtest/gtest.h>

#include <prolarch/dao/database.h>
#include <prolarch/dao/recordset.h>
#include <prolarch/dao/scratch_folder.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

using namespace prolarch::dao;
using namespace prolarch::dao::test;

namespace {

// Short waits keep the tests quick; the refusal must come as an error, not as a hang.
const OpenOptions kShared{.mode = OpenMode::Shared, .readOnly = false, .busyTimeoutMs = 50};
const OpenOptions kExclusive{.mode = OpenMode::Exclusive, .readOnly = false, .busyTimeoutMs = 50};

class ContentionTest : public ::testing::Test {
protected:
  ScratchFolder folder;
  std::string path = folder.File("shared.mdb");

  void SetUp() override {
    Database db = Database::Create(path);
    db.Execute("CREATE TABLE [Nodes] ([Node ID] SMALLINT PRIMARY KEY, [Name] VARCHAR(20))");
    db.Execute("INSERT INTO [Nodes] VALUES (1, 'one')");
  }
};

// Another process that holds the file open exclusively until told to let go.
class ExclusiveHolder {
public:
  explicit ExclusiveHolder(const std::string& path) {
    int ready[2], release[2];
    if (::pipe(ready) != 0 || ::pipe(release) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      char status = 'n';
      try {
        Database db = Database::Open(path, {.mode = OpenMode::Exclusive});
        status = 'y';
        (void)::write(ready[1], &status, 1);
        (void)::read(release[0], &status, 1);
      } catch (...) {
        (void)::write(ready[1], &status, 1);
      }
      ::_exit(0);
    }
    releaseFd_ = release[1];
    char status = 'n';
    held_ = ::read(ready[0], &status, 1) == 1 && status == 'y';
    ::close(ready[0]);
    ::close(ready[1]);
    ::close(release[0]);
  }
  ~ExclusiveHolder() { Release(); }
  bool Held() const { return held_; }
  void Release() {
    if (pid_ <= 0) return;
    const char go = 'x';
    (void)::write(releaseFd_, &go, 1);
    ::close(releaseFd_);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

private:
  pid_t pid_ = -1;
  int releaseFd_ = -1;
  bool held_ = false;
};

}  // namespace

TEST_F(ContentionTest, AWriterWaitingOnAnotherWriterGetsTheLockedError) {
  Database first = Database::Open(path, kShared);
  Database second = Database::Open(path, kShared);
  first.BeginTrans();
  first.Execute("UPDATE [Nodes] SET [Name] = 'first'");

  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(JetErrorOf([&] { second.Execute("UPDATE [Nodes] SET [Name] = 'second'"); }), jet::kRecordLocked);
  EXPECT_EQ(JetErrorOf([&] { second.BeginTrans(); }), jet::kRecordLocked);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  EXPECT_EQ(second.TransactionLevel(), 0);

  first.CommitTrans();
  EXPECT_EQ(second.Execute("UPDATE [Nodes] SET [Name] = 'second' WHERE [Name] = 'first'"), 1);
}

TEST_F(ContentionTest, AnExclusiveConnectionShutsOutEveryOther) {
  {
    Database owner = Database::Open(path, kExclusive);
    EXPECT_EQ(JetErrorOf([&] { Database::Open(path, kShared); }), jet::kTableLocked);
    EXPECT_EQ(JetErrorOf([&] { Database::Open(path, kExclusive); }), jet::kTableLocked);
    EXPECT_EQ(JetErrorOf([&] { Database::Open(path, {.mode = OpenMode::Shared, .readOnly = true, .busyTimeoutMs = 50}); }),
              jet::kTableLocked);
    EXPECT_EQ(owner.Execute("UPDATE [Nodes] SET [Name] = 'mine'"), 1);
  }
  Database later = Database::Open(path, kShared);
  EXPECT_EQ(later.Execute("UPDATE [Nodes] SET [Name] = 'free again' WHERE [Name] = 'mine'"), 1);
}

TEST_F(ContentionTest, AnExclusiveOpenWaitsForNoOneAndFailsWhileAnotherWrites) {
  Database writer = Database::Open(path, kShared);
  writer.BeginTrans();
  writer.Execute("DELETE FROM [Nodes]");
  EXPECT_EQ(JetErrorOf([&] { Database::Open(path, kExclusive); }), jet::kTableLocked);
  writer.Rollback();
  EXPECT_NO_THROW(Database::Open(path, kExclusive));
}

TEST_F(ContentionTest, AnotherProcessHoldingTheFileExclusivelyLocksUsOut) {
  ExclusiveHolder holder(path);
  ASSERT_TRUE(holder.Held());
  EXPECT_EQ(JetErrorOf([&] { Database::Open(path, kShared); }), jet::kTableLocked);
  EXPECT_EQ(JetErrorOf([&] { Database::Open(path, kExclusive); }), jet::kTableLocked);
  holder.Release();
  Database db = Database::Open(path, kShared);
  EXPECT_EQ(db.Execute("UPDATE [Nodes] SET [Name] = 'ours'"), 1);
}

TEST_F(ContentionTest, ARecordsetThatDeniesOthersHoldsTheFileUntilItCloses) {
  Database mine = Database::Open(path, kShared);
  Database other = Database::Open(path, kShared);
  {
    Recordset rs = mine.OpenRecordset("Nodes", RecordsetType::Dynaset, {}, RecordsetOptions{.denyWrite = true, .denyRead = true});
    EXPECT_EQ(JetErrorOf([&] { other.OpenRecordset("Nodes", RecordsetType::Snapshot); }), jet::kTableLocked);
    EXPECT_EQ(JetErrorOf([&] { other.Execute("UPDATE [Nodes] SET [Name] = 'other'"); }), jet::kRecordLocked);
    EXPECT_EQ(JetErrorOf([&] {
                other.OpenRecordset("Nodes", RecordsetType::Dynaset, {}, RecordsetOptions{.denyWrite = true, .denyRead = true});
              }),
              jet::kTableLocked);
    rs.Edit();
    rs.SetField("Name", "mine");
    rs.Update();
    mine.BeginTrans();
    mine.Execute("INSERT INTO [Nodes] VALUES (2, 'rolled back')");
    mine.Rollback();
  }
  Recordset after = other.OpenRecordset("Nodes", RecordsetType::Snapshot);
  EXPECT_EQ(after.Field("Name").AsText(), "mine") << "closing the recordset commits what it wrote";
  EXPECT_EQ(after.RecordCount(), 1);

  {
    Recordset rs = mine.OpenRecordset("Nodes", RecordsetType::Dynaset, {}, RecordsetOptions{.denyWrite = true});
    rs.Edit();
    rs.SetField("Name", "kept at close");
    rs.Update();
    mine.Close();
  }
  EXPECT_EQ(other.OpenRecordset("Nodes", RecordsetType::Snapshot).Field("Name").AsText(), "kept at close");
}
