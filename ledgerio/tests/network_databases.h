#pragma once
#include <prolarch/dao/database.h>

#include <algorithm>
#include <string>

#include "ledgerio_fixture.h"

// The databases of the network software, made small in each test with the tables that the
// library uses (no template of them is shipped): the administration database,
// the run-time database (the programming template with the statistics tables added), the
// upload/download database and the graphic-label database, each bound to its kind.
class NetworkDatabasesTest : public LedgerioTest {
protected:
  void SetUp() override {
    LedgerioTest::SetUp();
    admin = PathOf("admin.mdb");
    prolarch::dao::Database::Create(admin).ExecuteScript(
        "CREATE TABLE [Node] ([NetworkID] INTEGER, [Node] SMALLINT, [Type] SMALLINT, [State] SMALLINT, "
        "[Silence Status] SMALLINT DEFAULT 0);"
        "CREATE TABLE [LVQProgramming] ([TimeKeeper] TINYINT DEFAULT 0, [TimeKeeperID] SMALLINT DEFAULT 0, "
        "[Style4] TINYINT DEFAULT 0);"
        "CREATE TABLE [Network] ([NetworkID] INTEGER, [IpAddress] VARCHAR(15), [Name] VARCHAR(50));");
    runTime = FreshDatabase("runtime.mdb");
    prolarch::dao::Database::Open(runTime).ExecuteScript(
        "CREATE TABLE [Network Statistics] ([Node Address] INTEGER, [BFI Failures] INTEGER, [CRC Failures] INTEGER, "
        "[Reconns Initiated] INTEGER, [Messages Transmitted] INTEGER, [Messages Received] INTEGER, "
        "[Visible Nodes] INTEGER, [Off-Line Transitions] INTEGER, [Recons Seen] INTEGER, "
        "[Sleep Mode Entered] INTEGER, [Heartbeats Transferred] INTEGER, [Heartbeats Received] INTEGER, "
        "[Triple Broadcast] INTEGER, [Triple Broadcast Received] INTEGER, [Buffers Full] INTEGER);"
        "CREATE TABLE [QNP Port Statistics] ([Node Address] SMALLINT, [Port] VARCHAR(20), [NoCAckCounter] INTEGER, "
        "[BadCrcCounter] INTEGER, [ByteTimeoutCounter] INTEGER, [MaxXmitRetryCounter] INTEGER);");
    upload = FreshDatabase("upload.mdb");
    graphic = PathOf("graphic.mdb");
    auto labels = prolarch::dao::Database::Create(graphic);
    labels.Execute("CREATE TABLE [Labels] ([NetworkID] INTEGER, [NodeID] SMALLINT, [LoopID] SMALLINT, "
                   "[DeviceID] SMALLINT, [TypeID] SMALLINT, [Label] VARCHAR(100), [Full Display ID] VARCHAR(100))");
    labels.Close();
    ASSERT_EQ(BindDatabaseToLedgerioMgr(admin.c_str(), DATABASE_TYPE_ADMIN), LEDGERIO_MGR_BOUND_EXISTING);
    ASSERT_EQ(BindDatabaseToLedgerioMgr(runTime.c_str(), DATABASE_TYPE_RUN_TIME), LEDGERIO_MGR_BOUND_EXISTING);
    ASSERT_EQ(BindDatabaseToLedgerioMgr(upload.c_str(), DATABASE_TYPE_UPLOAD_DOWNLOAD), LEDGERIO_MGR_BOUND_EXISTING);
    ASSERT_EQ(BindDatabaseToLedgerioMgr(graphic.c_str(), DATABASE_TYPE_GRAPHIC_LABELS), LEDGERIO_MGR_BOUND_EXISTING);
  }

  const std::string& PathOfKind(DATABASE_TYPE kind) const {
    switch (kind) {
      case DATABASE_TYPE_ADMIN: return admin;
      case DATABASE_TYPE_RUN_TIME: return runTime;
      case DATABASE_TYPE_UPLOAD_DOWNLOAD: return upload;
      default: return graphic;
    }
  }

  // The lines that begin with the frame's "Database Error".
  size_t FrameErrorLines() const {
    return static_cast<size_t>(std::count_if(lines_.begin(), lines_.end(), [](const std::string& line) {
      return line.rfind("Database Error ", 0) == 0;
    }));
  }

  std::string admin, runTime, upload, graphic;
};

// Another connection in the middle of writing the database: it may be read, but not written.
class WritingConnection {
public:
  explicit WritingConnection(const std::string& path) : db_(prolarch::dao::Database::Open(path)) {
    db_.BeginTrans();
    db_.Execute("CREATE TABLE [Held] ([Id] INTEGER)");
  }
  ~WritingConnection() { db_.Rollback(); }

private:
  prolarch::dao::Database db_;
};
