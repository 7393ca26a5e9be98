#include <gtest/gtest.h>

#include <prolarch/ledgerio/annunciator_tables.h>
#include <prolarch/ledgerio/catalogues.h>
#include <prolarch/ledgerio/device_tables.h>
#include <prolarch/ledgerio/node_tables.h>
#include <prolarch/ledgerio/system_tables.h>

#include <functional>

#include "ledgerio_fixture.h"

namespace {

// One operation on the database at a path, with the count it reports (readers) or none.
struct Operation {
  const char* name;
  std::function<LEDGERIO_MGR_ERR(const char* path, uint16_t& count)> run;
  bool reads;
};

QX7391_DEVICE_DATA devices[LEDGERIO_DEVICES_PER_LOOP];
QX7391_ZONE_DATA zones[LEDGERIO_ZONES];
QX7391_ANNUNCIATOR_DATA annunciators[LEDGERIO_POINTS_PER_ANNUNCIATOR];
QX7391_SYSTEM_DATA systemRecord;
uint8_t nodes[LEDGERIO_NODE_LIST_CAPACITY];

const std::vector<Operation>& Operations() {
  static const std::vector<Operation> operations = {
      {"ReadDevices", [](const char* p, uint16_t& n) { return ReadDevicesFromDatabase(7, 1, DEVICE_DETECTOR, devices, n, p); }, true},
      {"ReadZones", [](const char* p, uint16_t& n) { return ReadZonesFromDatabase(7, 1, zones, n, p); }, true},
      {"ReadAnnunPanels", [](const char* p, uint16_t& n) { return ReadAnnunPanelsFromDatabase(7, annunciators, n, p); }, true},
      {"ReadAnnunPoints", [](const char* p, uint16_t& n) { return ReadAnnunPointsFromDatabase(7, 1, annunciators, n, p); }, true},
      {"NodeList", [](const char* p, uint16_t& n) { return GetQx7391NodesInXldrDatabase(n, nodes, p); }, true},
      {"WriteDevices", [](const char* p, uint16_t&) { return WriteDeviceToDatabase(devices, 1, p); }, false},
      {"WriteZones", [](const char* p, uint16_t&) { return WriteZoneToDatabase(zones, 1, p); }, false},
      {"WriteAnnunPanels", [](const char* p, uint16_t&) { return WriteAnnunPanelToDatabase(annunciators, 1, p); }, false},
      {"WriteAnnunPoints", [](const char* p, uint16_t&) { return WriteAnnunPointToDatabase(annunciators, 1, p); }, false},
      {"WriteSystem", [](const char* p, uint16_t&) { return WriteSystemInfoToDatabase(systemRecord, p); }, false},
      {"ReadSystem", [](const char* p, uint16_t&) { return ReadSystemInfoFromDatabase(7, systemRecord, p); }, false},
      {"WriteMisc", [](const char* p, uint16_t&) { return WriteMiscXldrInfoToDatabase(7, 255, p); }, false},
      {"ReadMisc", [](const char* p, uint16_t&) {
         uint8_t timeSync = 0;
         return ReadMiscXldrInfoFromDatabase(7, timeSync, p);
       }, false},
      {"Version", [](const char* p, uint16_t&) {
         int16_t version = 0;
         return GetXldrDatabaseVersion(version, p);
       }, false},
      {"WriteNodeNumAndType", [](const char* p, uint16_t&) { return WriteNodeNumAndType(7, 1, p); }, false},
      {"RemoveNode", [](const char* p, uint16_t&) { return RemoveXldrDbEntries(7, p); }, false},
  };
  return operations;
}

TEST(ManagerLock, WaitsTenSecondsInTheProduct) {
  ResetLedgerioForTesting();
  EXPECT_EQ(LEDGERIO_LOCK_WAIT_MS, 10000u);
  EXPECT_EQ(GetLedgerioLockWaitMs(), 10000u);
}

TEST_F(LedgerioTest, EveryOperationGivesSixAndTouchesNothingWhileAnotherThreadHoldsTheLock) {
  SetLedgerioLockWaitMsForTesting(20);
  const std::string path = FreshDatabase();
  const std::string bytes = FileBytes(path);
  LockHolder other;  // no bind has happened: the lock exists all the same
  for (const Operation& op : Operations()) {
    uint16_t count = 77;
    EXPECT_EQ(op.run(path.c_str(), count), LEDGERIO_MGR_LOCK_TIMEOUT) << op.name;
    if (op.reads) {
      EXPECT_EQ(count, 0) << op.name;
    }
  }
  EXPECT_EQ(FileBytes(path), bytes);
  EXPECT_EQ(lines_, std::vector<std::string>{"FAILURE_IN_USE_BY_ANOTHER_THREAD for N0."});
}

TEST_F(LedgerioTest, TheLockOutlivesTheReleaseOfResources) {
  SetLedgerioLockWaitMsForTesting(20);
  const std::string path = FreshDatabase();
  ASSERT_EQ(BindDatabaseToLedgerioMgr(path.c_str(), DATABASE_TYPE_UPLOAD_DOWNLOAD), LEDGERIO_MGR_BOUND_EXISTING);
  ReleaseLedgerioMgrResources();
  {
    LockHolder other;
    int16_t version = 0;
    EXPECT_EQ(GetXldrDatabaseVersion(version, path.c_str()), LEDGERIO_MGR_LOCK_TIMEOUT);
  }
  int16_t version = 0;
  EXPECT_EQ(GetXldrDatabaseVersion(version, path.c_str()), LEDGERIO_MGR_SUCCESS);
}

TEST_F(LedgerioTest, TheThreadThatHoldsTheLockMayCallIn) {
  SetLedgerioLockWaitMsForTesting(20);
  const std::string path = FreshDatabase();
  HoldLedgerioLockForTesting();
  int16_t version = 0;
  EXPECT_EQ(GetXldrDatabaseVersion(version, path.c_str()), LEDGERIO_MGR_SUCCESS);
  ReleaseLedgerioLockForTesting();
}

TEST_F(LedgerioTest, AFileThatIsNoDatabaseGivesTenWithOneLineAndTheNextCallWorks) {
  const std::string notADatabase = PathOf("notes.mdb");
  WriteFile(notADatabase, std::string(4096, 'x'));
  const std::string database = FreshDatabase();
  for (const Operation& op : Operations()) {
    lines_.clear();
    uint16_t count = 77;
    EXPECT_EQ(op.run(notADatabase.c_str(), count), LEDGERIO_MGR_OPEN_FAILED) << op.name;
    if (op.reads) {
      EXPECT_EQ(count, 0) << op.name;
    }
    ASSERT_FALSE(lines_.empty()) << op.name;
    EXPECT_EQ(lines_[0], "Database Error 3343.") << op.name;
    // The device writer names the record it could not store.
    EXPECT_EQ(lines_.size(), std::string(op.name) == "WriteDevices" ? 2u : 1u) << op.name;
    const LEDGERIO_MGR_ERR next = op.run(database.c_str(), count);
    EXPECT_TRUE(next == LEDGERIO_MGR_SUCCESS || next == LEDGERIO_MGR_ROW_MISSING) << op.name << " " << next;
  }
}

TEST_F(LedgerioTest, AMissingOrEmptyPathIsNeverMadeIntoADatabase) {
  for (const char* name : {"missing.mdb", ""}) {
    const std::string path = *name ? PathOf(name) : std::string();
    for (const Operation& op : Operations()) {
      uint16_t count = 0;
      EXPECT_EQ(op.run(path.c_str(), count), LEDGERIO_MGR_OPEN_FAILED) << op.name << " '" << name << "'";
    }
    uint16_t count = 0;
    EXPECT_EQ(GetQx7391NodesInXldrDatabase(count, nodes, nullptr), LEDGERIO_MGR_OPEN_FAILED);
  }
  EXPECT_FALSE(fs::exists(folder_ / "missing.mdb"));
}

TEST_F(LedgerioTest, AnUnboundKindGivesFifteen) {
  uint16_t count = 77;
  QX7391_DEVICE* types[1] = {};
  EXPECT_EQ(ReadDeviceTypes(count, types), LEDGERIO_MGR_NOT_BOUND);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(WriteDeviceToDatabase(devices[0], false), LEDGERIO_MGR_NOT_BOUND);
  EXPECT_EQ(WriteSystemInfoToDatabase(systemRecord, true), LEDGERIO_MGR_NOT_BOUND);
  EXPECT_EQ(RemoveQX7391DatabaseNodeEntries(7, false), LEDGERIO_MGR_NOT_BOUND);
  EXPECT_TRUE(lines_.empty());
}

}  // namespace
