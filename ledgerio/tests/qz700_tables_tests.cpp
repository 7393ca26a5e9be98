#include <gtest/gtest.h>

#include <prolarch/ledgerio/qz700_tables.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "ledgerio_fixture.h"
#include "qz700_record_at.h"

namespace {

class Qz700Tables : public LedgerioTest {
protected:
  void SetUp() override {
    LedgerioTest::SetUp();
    path = FreshDatabase("runtime.mdb");
    ASSERT_EQ(BindDatabaseToLedgerioMgr(path.c_str(), DATABASE_TYPE_RUN_TIME), LEDGERIO_MGR_BOUND_EXISTING);
  }
  // The columns of the rows that `where` selects, joined by commas, row after row.
  std::string Columns(const std::string& table, const std::vector<std::string>& columns, const std::string& where) {
    std::string joined;
    for (const std::string& c : columns) joined += (joined.empty() ? "[" : " || ',' || [") + c + "]";
    return QueryValue(path, "SELECT group_concat(" + joined + ", ';') FROM [" + table + "] WHERE " + where).AsTextOr("");
  }
  std::string path;
};

QZ700_DEVICE_DATA Device() {
  auto d = Qz700At<QZ700_DEVICE_DATA>(3, 12, DEVICE_DETECTOR);
  d.readRequestNumber = 13;
  d.typeId = 41;
  d.primaryEvent = 1;
  d.secondaryEvent = 2;
  const int32_t cbe[5] = {65536 + 3, 4, 5, 6, -7};  // an Integer column takes the low 16 bits
  std::memcpy(d.cbe, cbe, sizeof cbe);
  std::strcpy(d.label, "NORTH HALL");
  d.alarmSensitivity = 8;
  d.verificationCount = 9;
  d.alarmLevel = 10;
  d.preAlarmLevel = 11;
  d.multidetectorSetting = 12;
  d.disabledDevice = 1;
  d.walktest = 5;  // any byte but 0 is true
  d.switchInhibit = 1;
  return d;
}

QZ700_ZONE_DATA Zone(int32_t zone) {
  auto z = Qz700At<QZ700_ZONE_DATA>(0, zone, DEVICE_ZONE);
  z.typeId = 31;
  z.readRequestNumber = 32;
  z.primaryEvent = 33;
  z.secondaryEvent = 34;
  std::strcpy(z.specialZone, "SPECIAL");
  std::strcpy(z.label, "ZONE 5");
  z.ccbeNode = 35;
  z.ccbeZone = 36;
  z.delayTime = 37;
  z.soakTime = 38;
  z.abort = 39;
  z.cross = 40;
  z.disabledDevice = 1;
  return z;
}

struct ColumnsCase {
  const char* name;
  std::function<LEDGERIO_MGR_ERR()> write;
  const char* table;
  std::vector<std::string> columns;
  const char* row;  // the written row's columns
};

const char* const kPointKey = "[NetworkID] = 2 AND [Node ID] = 7";

TEST_F(Qz700Tables, EachRecordFieldLandsInItsColumn) {
  const ColumnsCase cases[] = {
      {"device", [] { return WriteDeviceToDatabase(Device(), true); }, "QZ700 Device Data",
       {"Loop ID", "Device ID", "Type", "ReadRequestNumber", "Primary Event", "Secondary Event", "Type ID",
        "Device Label", "CBE-1", "CBE-2", "CBE-3", "CBE-4", "CBE-5", "Alarm Sensitivity", "Verification Count",
        "Alarm Level", "Pre-Alarm Level", "Multidetector Setting", "Verification", "Walktest", "Disabled Device",
        "Silence", "Pre-Alarm", "Switch Inhibit"},
       "3,12,1,13,1,2,41,NORTH HALL,3,4,5,6,-7,8,9,10,11,12,0,-1,-1,0,0,-1"},
      {"event",
       [] {
         QZ700_EVENT e;
         e.systemNumber = 2;
         e.node = 7;
         e.addr1 = 3;
         e.addr2 = 14;
         e.pointType = DEVICE_MODULE;
         e.firstEventCode = 21;
         e.secondEventCode = 22;
         e.typeId = 23;
         std::strcpy(e.label, "EVENT LABEL");
         e.disabledDevice = 1;
         e.preAlarm = 2;
         e.reservedB = 1;  // the bytes between the flags are not stored
         return WriteDeviceToDatabase(e, true);
       },
       "QZ700 Device Data",
       {"Loop ID", "Device ID", "Type", "Primary Event", "Secondary Event", "Type ID", "Device Label",
        "Disabled Device", "Pre-Alarm", "Walktest", "ReadRequestNumber", "Silence"},
       "3,14,2,21,22,23,EVENT LABEL,-1,-1,0,0,0"},
      {"zone", [] { return WriteZoneToDatabase(Zone(5), true); }, "QZ700 Device Data",
       {"Loop ID", "Device ID", "Type", "Type ID", "ReadRequestNumber", "Primary Event", "Secondary Event",
        "Special Zone", "Device Label", "CCBE Node", "CCBE Zone", "Delay Time", "Soak Time", "Abort", "Cross",
        "Disabled Device"},
       "0,5,3,31,32,33,34,SPECIAL,ZONE 5,35,36,37,38,39,40,-1"},
      {"annunciator panel",
       [] {
         auto a = Qz700At<QZ700_ANNUNCIATOR_DATA>(4, 0, DEVICE_ANNUNCIATOR);
         a.readRequestNumber = 50;
         return WriteAnnunPanelToDatabase(a, true);
       },
       "QZ700 Annunciators", {"Annunciator ID", "ReadRequestNumber"}, "4,50"},
      {"annunciator point",
       [] {
         auto a = Qz700At<QZ700_ANNUNCIATOR_DATA>(4, 9, DEVICE_ANNUNCIATOR);
         a.offset = 51;
         std::strcpy(a.mappingAddress, "N7L3D12");
         a.unstoredFlag = 1;
         a.redLed = 1;
         a.outputPoint = 1;
         a.block[0] = a.block[2] = a.block[9] = 1;
         a.readRequestNumber = 52;
         return WriteAnnunPointToDatabase(a, true);
       },
       "QZ700 Annunciator Points",
       {"Annunciator ID", "Point ID", "Offset", "Mapping Address", "Red LED", "Yellow LED", "Output Point", "Block 0",
        "Block 1", "Block 2", "Block 3", "Block 4", "Block 5", "Block 6", "Block 7", "Block 8", "Block 9",
        "ReadRequestNumber"},
       "4,9,51,N7L3D12,-1,0,-1,-1,0,-1,0,0,0,0,0,0,-1,52"},
      {"system",
       [] {
         auto s = Qz700At<QZ700_SYSTEM_DATA>(0, 0, DEVICE_PANEL);
         std::strcpy(s.label, "EAST WING");
         s.silenceInhibit = 61;
         s.autoSilence = 62;
         s.verification = 63;
         s.deviceBlink = 1;
         s.globalEvac = 1;
         return WriteSystemInfoToDatabase(s, true);
       },
       "QZ700 System Data",
       {"Label", "Silence Inhibit", "Auto Silence", "Verification", "Device Blink", "SLC Device Loop", "Global Evac"},
       "EAST WING,61,62,63,-1,0,-1"},
  };
  for (const ColumnsCase& c : cases) {
    ASSERT_EQ(c.write(), LEDGERIO_MGR_SUCCESS) << c.name;
    EXPECT_EQ(Columns(c.table, c.columns, std::string(kPointKey) + " AND rowid = (SELECT max(rowid) FROM [" + c.table + "])"),
              c.row)
        << c.name;
  }
  EXPECT_TRUE(lines_.empty());
}

TEST_F(Qz700Tables, AZoneAndADeviceWithTheSameKeyAreOneRowEachWritingItsOwnColumns) {
  QZ700_ZONE_DATA zone = Zone(5);
  QZ700_DEVICE_DATA device = Device();
  device.addr1 = zone.addr1;
  device.addr2 = zone.addr2;
  device.pointType = zone.pointType;
  ASSERT_EQ(WriteZoneToDatabase(zone, true), LEDGERIO_MGR_SUCCESS);
  ASSERT_EQ(WriteDeviceToDatabase(device, true), LEDGERIO_MGR_SUCCESS);
  EXPECT_EQ(RowCount(path, "QZ700 Device Data"), 1);
  // The device's write replaces what both set and keeps the zone's own columns.
  EXPECT_EQ(Columns("QZ700 Device Data", {"Type ID", "Device Label", "Special Zone", "Delay Time", "Alarm Level"}, "1"),
            "41,NORTH HALL,SPECIAL,37,10");
  std::strcpy(zone.label, "ZONE AGAIN");
  ASSERT_EQ(WriteZoneToDatabase(zone, true), LEDGERIO_MGR_SUCCESS);
  EXPECT_EQ(RowCount(path, "QZ700 Device Data"), 1);
  EXPECT_EQ(Columns("QZ700 Device Data", {"Type ID", "Device Label", "Alarm Level"}, "1"), "31,ZONE AGAIN,10");
}

TEST_F(Qz700Tables, TheSystemWriterLeavesLoopsAndAnnunciatorsAlone) {
  Execute(path, "INSERT INTO [QZ700 Loop Data] VALUES (2, 7, 1), (2, 7, 2)");
  Execute(path, "INSERT INTO [QZ700 Annunciators] VALUES (2, 7, 1, 44)");
  auto system = Qz700At<QZ700_SYSTEM_DATA>(0, 0, DEVICE_PANEL);
  ASSERT_EQ(WriteSystemInfoToDatabase(system, true), LEDGERIO_MGR_SUCCESS);
  EXPECT_EQ(Columns("QZ700 Loop Data", {"NetworkID", "Node ID", "Loop ID"}, "1"), "2,7,1;2,7,2");
  EXPECT_EQ(Columns("QZ700 Annunciators", {"NetworkID", "Node ID", "Annunciator ID", "ReadRequestNumber"}, "1"),
            "2,7,1,44");
  EXPECT_EQ(RowCount(path, "QZ700 System Data"), 1);
}

// The device-type catalogue, with caller-owned objects and one guard object beyond.
class Qz700DeviceTypes : public Qz700Tables {
protected:
  void SetUp() override {
    Qz700Tables::SetUp();
    for (size_t i = 0; i <= LEDGERIO_QZ700_DEVICE_TYPE_CAPACITY; ++i) pointers[i] = &types[i];
  }
  QZ700_DEVICE types[LEDGERIO_QZ700_DEVICE_TYPE_CAPACITY + 1];
  QZ700_DEVICE* pointers[LEDGERIO_QZ700_DEVICE_TYPE_CAPACITY + 1];
};

TEST_F(Qz700DeviceTypes, ATypeNeverReadIsResetableAndNothingElse) {
  const QZ700_DEVICE type;
  EXPECT_EQ(std::make_tuple(type.displayable, type.detector, type.module, type.resetable, type.supervisory,
                            type.security, type.typeId),
            std::make_tuple(0, 0, 0, 1, 0, 0, 0));
}

TEST_F(Qz700DeviceTypes, RowsFillTheObjectsInTableOrderEachFlagIntoItsField) {
  using D = QZ700_DEVICE;
  const std::pair<const char*, uint8_t D::*> flags[] = {
      {"Displayable", &D::displayable}, {"Resetable", &D::resetable}, {"Detector", &D::detector},
      {"Module", &D::module},           {"Supervisory", &D::supervisory}, {"Security", &D::security}};
  // Row k sets flag k alone; a last row sets none and has Null texts.
  for (int k = 0; k <= 6; ++k) {
    std::string columns = "[Type ID], [Description], [Mnemonic]", values = std::to_string(-k) + ", 'TYPE " +
                                                                            std::to_string(k) + "', 'T" + std::to_string(k) + "'";
    if (k == 6) values = "-6, NULL, NULL";
    for (int f = 0; f < 6; ++f) {
      columns += std::string(", [") + flags[f].first + "]";
      values += f == k ? ", -1" : ", 0";
    }
    Execute(path, "INSERT INTO [QZ700 Device Type] (" + columns + ") VALUES (" + values + ")");
  }
  uint16_t count = 0;
  ASSERT_EQ(ReadDeviceTypes(count, pointers), LEDGERIO_MGR_SUCCESS);
  ASSERT_EQ(count, 7);
  for (int k = 0; k <= 6; ++k) {
    EXPECT_EQ(types[k].typeId, -k);
    for (int f = 0; f < 6; ++f) EXPECT_EQ(types[k].*flags[f].second, f == k ? 1 : 0) << "row " << k << " " << flags[f].first;
  }
  EXPECT_STREQ(types[2].description, "TYPE 2");
  EXPECT_STREQ(types[2].mnemonic, "T2");
  EXPECT_STREQ(types[6].description, "");
  EXPECT_STREQ(types[6].mnemonic, "");
  EXPECT_EQ(types[7].resetable, 1);  // untouched
}

TEST_F(Qz700DeviceTypes, LongTextsAreCutToTheirFieldsAndTerminated) {
  Execute(path, "DROP TABLE [QZ700 Device Type]");
  Execute(path, "CREATE TABLE [QZ700 Device Type] ([Type ID] SMALLINT, [Description] VARCHAR(60), [Mnemonic] VARCHAR(60), "
                "[Displayable] YESNO, [Resetable] YESNO, [Detector] YESNO, [Module] YESNO, [Supervisory] YESNO, "
                "[Security] YESNO)");
  Execute(path, "INSERT INTO [QZ700 Device Type] VALUES (9, ?, ?, 0, 0, 0, 0, 0, 0)",
          {std::string(50, 'D'), std::string(50, 'M')});
  uint16_t count = 0;
  ASSERT_EQ(ReadDeviceTypes(count, pointers), LEDGERIO_MGR_SUCCESS);
  ASSERT_EQ(count, 1);
  EXPECT_EQ(std::string(types[0].description), std::string(19, 'D'));
  EXPECT_EQ(std::string(types[0].mnemonic), std::string(9, 'M'));
  EXPECT_EQ(types[0].typeId, 9);  // the field after the mnemonic is its own
}

TEST_F(Qz700DeviceTypes, MoreRowsThanTheArrayHoldsGiveThreeWithTheArrayFull) {
  Execute(path, "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 256) "
                "INSERT INTO [QZ700 Device Type] ([Type ID]) SELECT i FROM n");
  uint16_t count = 0;
  EXPECT_EQ(ReadDeviceTypes(count, pointers), LEDGERIO_MGR_DATABASE_ERROR);
  EXPECT_EQ(count, LEDGERIO_QZ700_DEVICE_TYPE_CAPACITY);
  EXPECT_EQ(types[LEDGERIO_QZ700_DEVICE_TYPE_CAPACITY].resetable, 1);
  EXPECT_EQ(lines_, std::vector<std::string>{
                        "[QZ700 Device Type] has more rows than the 256 the caller holds; the rest are not read."});
}

}  // namespace
