#include <gtest/gtest.h>

#include <prolarch/ledgerio/device_tables.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <tuple>

#include "ledgerio_fixture.h"

namespace {

using prolarch::dao::Value;

// A detector or module whose every stored field has a value of its own.
QX7391_DEVICE_DATA Device(int32_t site, int32_t node, int32_t loop, int32_t address, deviceType type) {
  QX7391_DEVICE_DATA d;
  d.networkId = site;
  d.node = node;
  d.addr1 = loop;
  d.addr2 = address;
  d.pointType = type;
  d.readRequestNumber = 4321;
  d.typeId = 17;
  d.primaryEvent = -3;
  d.secondaryEvent = 300;
  std::strcpy(d.label, "MAIN LOBBY SMOKE");
  std::strcpy(d.cbe, "(Z1 Z2 L1M3)");
  d.annunciatorPanelMap = 0x2041;
  d.annunciatorPointMap = -2;
  d.verificationCount = 5;
  d.alarmLevel = 120;
  d.clearAirLevel = 33;
  d.sensitivity = 2;
  d.forwardActivated = 1;
  d.verificationOrSilence = 0;
  d.dayNightOrWalktest = 7;  // any byte that is not 0 is true
  d.disabled = 1;
  d.tracking = 0;
  return d;
}

QX7391_ZONE_DATA Zone(int32_t site, int32_t node, int32_t zone) {
  QX7391_ZONE_DATA z;
  z.networkId = site;
  z.node = node;
  z.addr2 = zone;
  z.pointType = DEVICE_ZONE;
  z.readRequestNumber = 12;
  z.typeId = 22;
  z.primaryEvent = 4;
  z.secondaryEvent = -5;
  std::strcpy(z.label, "ZONE LABEL");
  std::strcpy(z.cbe, "()");
  std::strcpy(z.ccbe, "OR(Z1 Z2)");
  z.annunciatorPanelMap = 3;
  z.annunciatorPointMap = 4;
  z.forwardActivated = 1;
  z.disabled = 0;
  return z;
}

void ExpectSameDevice(const QX7391_DEVICE_DATA& read, const QX7391_DEVICE_DATA& written) {
  EXPECT_EQ(read.node, written.node);
  EXPECT_EQ(read.addr1, written.addr1);
  EXPECT_EQ(read.addr2, written.addr2);
  EXPECT_EQ(read.pointType, written.pointType);
  EXPECT_EQ(read.typeId, written.typeId);
  EXPECT_EQ(read.primaryEvent, written.primaryEvent);
  EXPECT_EQ(read.secondaryEvent, written.secondaryEvent);
  EXPECT_STREQ(read.label, written.label);
  EXPECT_STREQ(read.cbe, written.cbe);
  EXPECT_EQ(read.annunciatorPanelMap, written.annunciatorPanelMap);
  EXPECT_EQ(read.annunciatorPointMap, written.annunciatorPointMap);
  EXPECT_EQ(read.verificationCount, written.verificationCount);
  EXPECT_EQ(read.alarmLevel, written.alarmLevel);
  EXPECT_EQ(read.clearAirLevel, written.clearAirLevel);
  EXPECT_EQ(read.sensitivity, written.sensitivity);
  EXPECT_EQ(read.forwardActivated, written.forwardActivated != 0);
  EXPECT_EQ(read.verificationOrSilence, written.verificationOrSilence != 0);
  EXPECT_EQ(read.dayNightOrWalktest, written.dayNightOrWalktest != 0);
  EXPECT_EQ(read.disabled, written.disabled != 0);
  EXPECT_EQ(read.tracking, written.tracking != 0);
}

class DeviceTables : public LedgerioTest {
protected:
  void SetUp() override {
    LedgerioTest::SetUp();
    path = FreshDatabase();
  }
  std::string path;
};

TEST_F(DeviceTables, EveryColumnOfADeviceGoesAndComesBack) {
  const QX7391_DEVICE_DATA written[] = {Device(4, 7, 2, 5, DEVICE_DETECTOR), Device(4, 7, 2, 5, DEVICE_MODULE)};
  ASSERT_EQ(WriteDeviceToDatabase(written, 2, path.c_str()), LEDGERIO_MGR_SUCCESS);
  EXPECT_EQ(QueryValue(path, "SELECT [NetworkID] FROM [QX7391 Device Data] WHERE [Type] = 1").AsInt64(), 4);
  EXPECT_EQ(QueryValue(path, "SELECT [ReadRequestNumber] FROM [QX7391 Device Data] WHERE [Type] = 1").AsInt64(), 4321);
  EXPECT_EQ(QueryValue(path, "SELECT [Day/Night Setting or Walktest] FROM [QX7391 Device Data] WHERE [Type] = 1").AsInt64(), -1);

  for (const QX7391_DEVICE_DATA& w : written) {
    QX7391_DEVICE_DATA read[LEDGERIO_DEVICES_PER_LOOP];
    read[0].networkId = 99;
    uint16_t count = 0;
    ASSERT_EQ(ReadDevicesFromDatabase(7, 2, w.pointType, read, count, path.c_str()), LEDGERIO_MGR_SUCCESS);
    ASSERT_EQ(count, 1);
    ExpectSameDevice(read[0], w);
    EXPECT_EQ(read[0].networkId, 99);  // the site is not read
  }
  EXPECT_TRUE(lines_.empty());
}

TEST_F(DeviceTables, EveryColumnOfAZoneGoesAndComesBack) {
  const QX7391_ZONE_DATA written = Zone(4, 7, 200);
  ASSERT_EQ(WriteZoneToDatabase(&written, 1, path.c_str()), LEDGERIO_MGR_SUCCESS);
  EXPECT_EQ(QueryValue(path, "SELECT [ReadRequestNumber] FROM [QX7391 Device Data]").AsInt64(), 12);
  QX7391_ZONE_DATA read[LEDGERIO_ZONES];
  uint16_t count = 0;
  ASSERT_EQ(ReadZonesFromDatabase(7, 0, read, count, path.c_str()), LEDGERIO_MGR_SUCCESS);
  ASSERT_EQ(count, 1);
  const QX7391_ZONE_DATA& r = read[0];
  EXPECT_EQ(std::tie(r.node, r.addr1, r.addr2, r.pointType, r.typeId, r.primaryEvent, r.secondaryEvent),
            std::tie(written.node, written.addr1, written.addr2, written.pointType, written.typeId,
                     written.primaryEvent, written.secondaryEvent));
  EXPECT_STREQ(r.label, written.label);
  EXPECT_STREQ(r.cbe, written.cbe);
  EXPECT_STREQ(r.ccbe, written.ccbe);
  EXPECT_EQ(std::tie(r.annunciatorPanelMap, r.annunciatorPointMap, r.forwardActivated, r.disabled),
            std::tie(written.annunciatorPanelMap, written.annunciatorPointMap, written.forwardActivated,
                     written.disabled));
}

TEST_F(DeviceTables, ASingleRecordGoesToTheKindItNames) {
  const std::string runTime = FreshDatabase("runtime.mdb");
  ASSERT_EQ(BindDatabaseToLedgerioMgr(runTime.c_str(), DATABASE_TYPE_RUN_TIME), LEDGERIO_MGR_BOUND_EXISTING);
  ASSERT_EQ(BindDatabaseToLedgerioMgr(path.c_str(), DATABASE_TYPE_UPLOAD_DOWNLOAD), LEDGERIO_MGR_BOUND_EXISTING);
  EXPECT_EQ(WriteDeviceToDatabase(Device(1, 7, 1, 1, DEVICE_DETECTOR), true), LEDGERIO_MGR_SUCCESS);
  EXPECT_EQ(WriteZoneToDatabase(Zone(1, 7, 1), false), LEDGERIO_MGR_SUCCESS);
  EXPECT_EQ(RowCount(runTime, "QX7391 Device Data", "[Type] = 1"), 1);
  EXPECT_EQ(RowCount(path, "QX7391 Device Data", "[Type] = 3"), 1);
  EXPECT_EQ(RowCount(path, "QX7391 Device Data"), 1);
}

TEST_F(DeviceTables, AStoredKeyIsOverwrittenInPlaceKeepingTheColumnsNotWritten) {
  Execute(path, "INSERT INTO [QX7391 Device Data] ([NetworkID], [Node ID], [Loop ID], [Device ID], [Type], "
                "[Trouble Type], [CCBE], [CompareDiff]) VALUES (1, 7, 1, 1, 1, 9, 'OR(Z9)', 1), (1, 7, 0, 1, 3, 8, 'OR()', 1)");
  QX7391_DEVICE_DATA devices[] = {Device(1, 7, 1, 1, DEVICE_DETECTOR), Device(1, 7, 1, 1, DEVICE_DETECTOR)};
  std::strcpy(devices[1].label, "LATER");
  ASSERT_EQ(WriteDeviceToDatabase(devices, 2, path.c_str()), LEDGERIO_MGR_SUCCESS);
  const QX7391_ZONE_DATA zone = Zone(1, 7, 1);
  ASSERT_EQ(WriteZoneToDatabase(&zone, 1, path.c_str()), LEDGERIO_MGR_SUCCESS);

  EXPECT_EQ(RowCount(path, "QX7391 Device Data"), 2);
  EXPECT_EQ(QueryValue(path, "SELECT [Device Label] FROM [QX7391 Device Data] WHERE [Type] = 1").AsText(), "LATER");
  EXPECT_EQ(QueryValue(path, "SELECT [Trouble Type] FROM [QX7391 Device Data] WHERE [Type] = 1").AsInt64(), 9);
  EXPECT_EQ(QueryValue(path, "SELECT [CCBE] FROM [QX7391 Device Data] WHERE [Type] = 1").AsText(), "OR(Z9)");
  EXPECT_EQ(QueryValue(path, "SELECT [Trouble Type] FROM [QX7391 Device Data] WHERE [Type] = 3").AsInt64(), 8);
  EXPECT_EQ(QueryValue(path, "SELECT [CCBE] FROM [QX7391 Device Data] WHERE [Type] = 3").AsText(), "OR(Z1 Z2)");
  EXPECT_EQ(QueryValue(path, "SELECT [Alarm Level] FROM [QX7391 Device Data] WHERE [Type] = 3").AsInt64(), 0);
  EXPECT_EQ(RowCount(path, "QX7391 Device Data", "[CompareDiff] = 1"), 2);
}

TEST_F(DeviceTables, NoRecordsStoreNothingAndSucceed) {
  EXPECT_EQ(WriteDeviceToDatabase(static_cast<const QX7391_DEVICE_DATA*>(nullptr), 0, path.c_str()),
            LEDGERIO_MGR_SUCCESS);
  EXPECT_EQ(WriteZoneToDatabase(static_cast<const QX7391_ZONE_DATA*>(nullptr), 3, path.c_str()),
            LEDGERIO_MGR_DATABASE_ERROR);
  EXPECT_EQ(RowCount(path, "QX7391 Device Data"), 0);
}

struct FailedRecordCase {
  const char* name;
  deviceType type;  // DEVICE_ZONE for the zone writer
  const char* line;
};

void PrintTo(const FailedRecordCase& c, std::ostream* out) { *out << c.name; }

const FailedRecordCase kFailedRecordCases[] = {
    {"Detector", DEVICE_DETECTOR, "Error caught saving device S1N7L2D5."},
    {"Module", DEVICE_MODULE, "Error caught saving device S1N7L2M5."},
    {"OtherPoint", DEVICE_PANEL, "Error caught saving device S1N7L2Device5, type 9."},
    {"Zone", DEVICE_ZONE, "Error caught in device try for S1N7Z5."},
};

class FailedRecord : public DeviceTables, public ::testing::WithParamInterface<FailedRecordCase> {};

// A label over the column's 20 characters fails its record alone.
TEST_P(FailedRecord, IsReportedAndLeftOutWhileTheOthersAreStored) {
  const deviceType type = GetParam().type;
  LEDGERIO_MGR_ERR result;
  if (type == DEVICE_ZONE) {
    QX7391_ZONE_DATA zones[] = {Zone(1, 7, 4), Zone(1, 7, 5), Zone(1, 7, 6)};
    std::strcpy(zones[1].label, "A LABEL OF 21 LETTERS");
    result = WriteZoneToDatabase(zones, 3, path.c_str());
  } else {
    QX7391_DEVICE_DATA devices[] = {Device(1, 7, 2, 4, type), Device(1, 7, 2, 5, type), Device(1, 7, 2, 6, type)};
    std::strcpy(devices[1].label, "A LABEL OF 21 LETTERS");
    result = WriteDeviceToDatabase(devices, 3, path.c_str());
  }
  EXPECT_EQ(result, LEDGERIO_MGR_DATABASE_ERROR);
  EXPECT_EQ(lines_, (std::vector<std::string>{"Database Error 3163.", GetParam().line}));
  EXPECT_EQ(RowCount(path, "QX7391 Device Data", "[Device ID] IN (4, 6)"), 2);
  EXPECT_EQ(RowCount(path, "QX7391 Device Data", "[Device ID] = 5"), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, FailedRecord, ::testing::ValuesIn(kFailedRecordCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DeviceTables, AnErrorOutsideTheRecordsStoresNothingAndIsNamedByTheFirstRecord) {
  Execute(path, "DROP TABLE [QX7391 Device Data]");
  const QX7391_DEVICE_DATA devices[] = {Device(3, 7, 2, 5, DEVICE_DETECTOR)};
  EXPECT_EQ(WriteDeviceToDatabase(devices, 1, path.c_str()), LEDGERIO_MGR_DATABASE_ERROR);
  const QX7391_ZONE_DATA zones[] = {Zone(3, 8, 1)};
  EXPECT_EQ(WriteZoneToDatabase(zones, 1, path.c_str()), LEDGERIO_MGR_DATABASE_ERROR);
  EXPECT_EQ(lines_, (std::vector<std::string>{"Database Error 3078.", "Error caught in outside try for S3N7.",
                                              "Database Error 3078.", "Error caught in outside try for S3N8."}));
}

TEST_F(DeviceTables, TheDeviceWriterNamesTheRecordItCouldNotOpenTheDatabaseFor) {
  const QX7391_DEVICE_DATA devices[] = {Device(3, 7, 2, 5, DEVICE_MODULE)};
  EXPECT_EQ(WriteDeviceToDatabase(devices, 1, PathOf("missing.mdb").c_str()), LEDGERIO_MGR_OPEN_FAILED);
  EXPECT_EQ(lines_, (std::vector<std::string>{"Database Error 3024.", "Error opening database for N7L2D5, type 2."}));
}

// Node 7: detectors and modules on loops 1 and 2, zones 1, 120, 121 and 240; node 8 alike.
class Selection : public DeviceTables {
protected:
  void SetUp() override {
    DeviceTables::SetUp();
    for (int32_t node : {7, 8}) {
      std::vector<QX7391_DEVICE_DATA> devices;
      for (int32_t loop : {1, 2})
        for (deviceType type : {DEVICE_DETECTOR, DEVICE_MODULE})
          for (int32_t address : {1, 99}) devices.push_back(Device(0, node, loop, address, type));
      ASSERT_EQ(WriteDeviceToDatabase(devices.data(), static_cast<uint16_t>(devices.size()), path.c_str()),
                LEDGERIO_MGR_SUCCESS);
      std::vector<QX7391_ZONE_DATA> zones;
      for (int32_t zone : {1, 120, 121, 240}) zones.push_back(Zone(0, node, zone));
      ASSERT_EQ(WriteZoneToDatabase(zones.data(), static_cast<uint16_t>(zones.size()), path.c_str()),
                LEDGERIO_MGR_SUCCESS);
    }
  }

  using Point = std::tuple<int32_t, int32_t, int32_t>;  // loop, type, address
  std::set<Point> ReadDevices(uint8_t loop, deviceType type) {
    QX7391_DEVICE_DATA read[LEDGERIO_DEVICES_PER_LOOP * LEDGERIO_LOOPS * 2];
    uint16_t count = 0;
    EXPECT_EQ(ReadDevicesFromDatabase(7, loop, type, read, count, path.c_str()), LEDGERIO_MGR_SUCCESS);
    std::set<Point> points;
    for (uint16_t i = 0; i < count; ++i) {
      EXPECT_EQ(read[i].node, 7);
      points.emplace(read[i].addr1, read[i].pointType, read[i].addr2);
    }
    EXPECT_EQ(points.size(), count);
    return points;
  }
  std::set<int32_t> ReadZones(uint8_t selector) {
    QX7391_ZONE_DATA read[LEDGERIO_ZONES];
    uint16_t count = 0;
    EXPECT_EQ(ReadZonesFromDatabase(7, selector, read, count, path.c_str()), LEDGERIO_MGR_SUCCESS);
    std::set<int32_t> zones;
    for (uint16_t i = 0; i < count; ++i) zones.insert(read[i].addr2);
    return zones;
  }
};

TEST_F(Selection, DevicesAreChosenByNodeLoopAndKind) {
  EXPECT_EQ(ReadDevices(2, DEVICE_DETECTOR), (std::set<Point>{{2, 1, 1}, {2, 1, 99}}));
  EXPECT_EQ(ReadDevices(1, DEVICE_MODULE), (std::set<Point>{{1, 2, 1}, {1, 2, 99}}));
  EXPECT_EQ(ReadDevices(0, DEVICE_MODULE), (std::set<Point>{{1, 2, 1}, {1, 2, 99}, {2, 2, 1}, {2, 2, 99}}));
  EXPECT_EQ(ReadDevices(1, DEVICE_ZONE), (std::set<Point>{{1, 1, 1}, {1, 1, 99}, {1, 2, 1}, {1, 2, 99}}));
  EXPECT_EQ(ReadDevices(0, static_cast<deviceType>(0)).size(), 8u);
  EXPECT_TRUE(ReadDevices(3, DEVICE_DETECTOR).empty());
}

TEST_F(Selection, ZonesAreChosenByHalf) {
  EXPECT_EQ(ReadZones(1), (std::set<int32_t>{1, 120}));
  EXPECT_EQ(ReadZones(2), (std::set<int32_t>{121, 240}));
  EXPECT_EQ(ReadZones(0), (std::set<int32_t>{1, 120, 121, 240}));
  EXPECT_EQ(ReadZones(3), (std::set<int32_t>{1, 120, 121, 240}));
}

TEST_F(Selection, RowsOfTheNodeInTwoSitesAreNotMixed) {
  const QX7391_DEVICE_DATA other[] = {Device(5, 7, 2, 50, DEVICE_DETECTOR)};
  ASSERT_EQ(WriteDeviceToDatabase(other, 1, path.c_str()), LEDGERIO_MGR_SUCCESS);
  QX7391_DEVICE_DATA read[LEDGERIO_DEVICES_PER_LOOP];
  uint16_t count = 5;
  EXPECT_EQ(ReadDevicesFromDatabase(7, 2, DEVICE_DETECTOR, read, count, path.c_str()), LEDGERIO_MGR_DATABASE_ERROR);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(lines_, std::vector<std::string>{
                        "Rows of node N7 in [QX7391 Device Data] belong to more than one site; none are read."});
  // Another loop of the node holds one site only.
  EXPECT_EQ(ReadDevicesFromDatabase(7, 1, DEVICE_DETECTOR, read, count, path.c_str()), LEDGERIO_MGR_SUCCESS);
  EXPECT_EQ(count, 2);
}

TEST_F(Selection, ARowThatCannotBeReadIsSkippedAndTheWalkGoesOn) {
  Execute(path, "UPDATE [QX7391 Device Data] SET [Alarm Level] = NULL WHERE [Node ID] = 7 AND [Loop ID] = 1 "
                "AND [Type] = 1 AND [Device ID] = 1");
  QX7391_DEVICE_DATA read[LEDGERIO_DEVICES_PER_LOOP];
  uint16_t count = 0;
  EXPECT_EQ(ReadDevicesFromDatabase(7, 1, DEVICE_DETECTOR, read, count, path.c_str()), LEDGERIO_MGR_DATABASE_ERROR);
  ASSERT_EQ(count, 1);
  EXPECT_EQ(read[0].addr2, 99);
  EXPECT_EQ(lines_, std::vector<std::string>{"Database Error 94."});
}

TEST_F(DeviceTables, TextsAreCutToTheirFieldsAndNullsReadEmpty) {
  const std::string longCbe(200, 'Z');
  Execute(path, "INSERT INTO [QX7391 Device Data] ([NetworkID], [Node ID], [Loop ID], [Device ID], [Type], "
                "[Device Label], [CBE], [Forward Activated]) VALUES (0, 7, 0, 9, 3, NULL, ?, -1)",
          {Value(longCbe)});
  Execute(path, "UPDATE [QX7391 Device Data] SET [CCBE] = NULL");
  QX7391_ZONE_DATA read[LEDGERIO_ZONES];
  std::strcpy(read[0].label, "stale");
  uint16_t count = 0;
  ASSERT_EQ(ReadZonesFromDatabase(7, 0, read, count, path.c_str()), LEDGERIO_MGR_SUCCESS);
  ASSERT_EQ(count, 1);
  EXPECT_STREQ(read[0].label, "");
  EXPECT_EQ(std::string(read[0].cbe), longCbe.substr(0, sizeof read[0].cbe - 1));
  EXPECT_STREQ(read[0].ccbe, "");
  EXPECT_EQ(read[0].forwardActivated, 1);
}

// Texts reach the panel one byte per character of its set (printable ASCII) and an upload gives
// them back the same. A character outside the set, stored by another program, goes as one "?"
// (never cut inside), with one debug line; an upload stores only valid text.
TEST_F(DeviceTables, LabelsGoToThePanelOneByteACharacterAndComeBackTheSame) {
  struct Case {
    const char* what;
    std::string stored;
    std::string panel;  // the label's bytes, and the text an upload stores again
  };
  const Case cases[] = {
      {"the first and the last character of the set", " ~", " ~"},
      {"a letter with an accent", "CAF\xC3\x89", "CAF?"},
      {"an ideograph", "\xE7\x81\xAB", "?"},
      {"a symbol of four bytes", "A\xF0\x9F\x94\xA5", "A?"},
      {"a last character that would be cut", std::string(19, 'Y') + "\xE7\x81\xBD", std::string(19, 'Y') + "?"},
      {"a byte that begins no character", "A\xFF" "B\xC3", "A?B?"},
      {"control characters", "A\tB\x7F", "A?B?"},
  };
  const std::string copy = PathOf("copy.mdb");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    lines_.clear();
    const QX7391_DEVICE_DATA written[] = {Device(4, 7, 2, 5, DEVICE_DETECTOR)};
    ASSERT_EQ(WriteDeviceToDatabase(written, 1, path.c_str()), LEDGERIO_MGR_SUCCESS);
    Execute(path, "UPDATE [QX7391 Device Data] SET [Device Label] = ?", {Value(c.stored)});
    QX7391_DEVICE_DATA read[LEDGERIO_DEVICES_PER_LOOP];
    uint16_t count = 0;
    ASSERT_EQ(ReadDevicesFromDatabase(7, 2, DEVICE_DETECTOR, read, count, path.c_str()), LEDGERIO_MGR_SUCCESS);
    ASSERT_EQ(count, 1);
    EXPECT_EQ(std::string(read[0].label), c.panel);
    EXPECT_EQ(std::count_if(lines_.begin(), lines_.end(),
                            [](const std::string& line) { return line.find("the panel cannot show") != std::string::npos; }),
              c.stored == c.panel ? 0 : 1);
    fs::remove(copy);
    fs::copy_file(TemplatePath(), copy);
    ASSERT_EQ(WriteDeviceToDatabase(read, 1, copy.c_str()), LEDGERIO_MGR_SUCCESS);
    EXPECT_EQ(QueryValue(copy, "SELECT [Device Label] FROM [QX7391 Device Data]").AsText(), c.panel);
    Execute(path, "DELETE FROM [QX7391 Device Data]");
  }

  // Every character of the set, twenty to a label, there and back.
  std::string set;
  for (char c = 0x20; c <= 0x7E; ++c) set += c;
  for (size_t from = 0; from < set.size(); from += 20) {
    const std::string label = set.substr(from, 20);
    QX7391_DEVICE_DATA written[] = {Device(4, 7, 2, 5, DEVICE_DETECTOR)};
    std::strcpy(written[0].label, label.c_str());
    fs::remove(copy);
    fs::copy_file(TemplatePath(), copy);
    ASSERT_EQ(WriteDeviceToDatabase(written, 1, copy.c_str()), LEDGERIO_MGR_SUCCESS);
    QX7391_DEVICE_DATA read[LEDGERIO_DEVICES_PER_LOOP];
    uint16_t count = 0;
    ASSERT_EQ(ReadDevicesFromDatabase(7, 2, DEVICE_DETECTOR, read, count, copy.c_str()), LEDGERIO_MGR_SUCCESS);
    EXPECT_EQ(std::string(read[0].label), label);
    EXPECT_EQ(QueryValue(copy, "SELECT [Device Label] FROM [QX7391 Device Data]").AsText(), label);
  }

  // A panel that holds bytes outside the set: the upload stores valid text all the same.
  QX7391_DEVICE_DATA uploaded[] = {Device(4, 7, 2, 5, DEVICE_DETECTOR)};
  std::strcpy(uploaded[0].label, "\xC9T\xE9\x01");
  fs::remove(copy);
  fs::copy_file(TemplatePath(), copy);
  ASSERT_EQ(WriteDeviceToDatabase(uploaded, 1, copy.c_str()), LEDGERIO_MGR_SUCCESS);
  EXPECT_EQ(QueryValue(copy, "SELECT [Device Label] FROM [QX7391 Device Data]").AsText(), "?T??");
}

}  // namespace
