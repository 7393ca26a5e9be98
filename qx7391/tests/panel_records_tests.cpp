// The panel's data records: start values and copies.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include <prolarch/qx7391_annunciator_data.h>
#include <prolarch/qx7391_device_data.h>
#include <prolarch/qx7391_system_data.h>
#include <prolarch/qx7391_zone_data.h>
#include <prolarch/qz700_records.h>

namespace {

TEST(PanelRecords, FreshSystemDataHasOnlyTheModelFlagSet) {
  const QX7391_SYSTEM_DATA system;
  EXPECT_EQ(system.pointType, DEVICE_INVALID);
  EXPECT_STREQ(system.jobName, "");
  // The one-byte settings and flags run from PWRX Installed to SignalSilenceInhibitMode.
  const uint8_t* first = &system.pwrxInstalled;
  const uint8_t* last = &system.signalSilenceInhibitMode;
  for (const uint8_t* byte = first; byte <= last; ++byte) {
    EXPECT_EQ(*byte, byte == &system.qx7391Database ? 1 : 0) << "byte " << (byte - first);
  }
  for (int loop = 0; loop <= 10; ++loop) {
    EXPECT_EQ(system.loopStyle[loop], 0);
    EXPECT_EQ(system.detectorMode[loop], 0);
    EXPECT_EQ(system.moduleMode[loop], 0);
  }
  for (uint8_t installed : system.annunciatorInstalled) EXPECT_EQ(installed, 0);
}

TEST(PanelRecords, FreshPointRecordsAreEmpty) {
  const QX7391_DEVICE_DATA device;
  EXPECT_EQ(device.pointType, DEVICE_INVALID);
  EXPECT_STREQ(device.label, "");
  EXPECT_STREQ(device.cbe, "");
  for (uint8_t byte : device.binaryCbe) EXPECT_EQ(byte, 0);
  EXPECT_EQ(device.typeId, 0);
  EXPECT_EQ(device.sensitivity, 0);
  const QX7391_ZONE_DATA zone;
  EXPECT_STREQ(zone.ccbe, "");
  for (uint8_t byte : zone.binaryCbe) EXPECT_EQ(byte, 0);
  const QX7391_ANNUNCIATOR_DATA annunciator;
  EXPECT_STREQ(annunciator.text, "");
  EXPECT_EQ(annunciator.redLed, 0);
  const QZ700_EVENT event;
  EXPECT_EQ(event.eventLevel, 5);
  EXPECT_EQ(event.preAlarm, 0);
  EXPECT_EQ(event.disabledDevice, 0);
}

QX7391_ZONE_DATA FilledZone() {
  QX7391_ZONE_DATA zone;
  zone.networkId = 4;
  zone.node = 17;
  zone.addr2 = 240;
  zone.pointType = DEVICE_ZONE;
  zone.nodeType = KELVA_NODE_QZ1190;
  std::strcpy(zone.label, "STAIRWELL 3");
  std::strcpy(zone.cbe, "OR(Z1 L1D1)");
  std::strcpy(zone.ccbe, "AND(N2Z6 N3Z7)");
  const uint8_t binary[CBE_RECORD_SIZE] = {0xFC, 0x01, 0xFE, 0xE5, 0xF0, 0xF9};
  std::memcpy(zone.binaryCbe, binary, sizeof binary);
  zone.annunciatorPointMap = 0x2042;
  zone.forwardActivated = 1;
  return zone;
}

void ExpectSameZone(const QX7391_ZONE_DATA& zone, const QX7391_ZONE_DATA& source) {
  EXPECT_EQ(zone.networkId, source.networkId);
  EXPECT_EQ(zone.node, source.node);
  EXPECT_EQ(zone.addr2, source.addr2);
  EXPECT_EQ(zone.pointType, source.pointType);
  EXPECT_EQ(zone.nodeType, source.nodeType);
  EXPECT_STREQ(zone.label, source.label);
  EXPECT_STREQ(zone.cbe, source.cbe);
  EXPECT_STREQ(zone.ccbe, source.ccbe);
  EXPECT_EQ(std::memcmp(zone.binaryCbe, source.binaryCbe, CBE_RECORD_SIZE), 0);
  EXPECT_EQ(zone.annunciatorPointMap, source.annunciatorPointMap);
  EXPECT_EQ(zone.forwardActivated, source.forwardActivated);
}

TEST(PanelRecords, ZoneCopiesCarryTheTextsAndTheBinary) {
  const QX7391_ZONE_DATA source = FilledZone();
  const QX7391_ZONE_DATA copy(source);
  ExpectSameZone(copy, source);
  QX7391_ZONE_DATA assigned;
  assigned = source;
  ExpectSameZone(assigned, source);
}

TEST(PanelRecords, SystemCopiesCarryTheArrays) {
  QX7391_SYSTEM_DATA source;
  source.loopStyle[10] = 6;
  source.detectorMode[3] = 1;
  source.annunciatorInstalled[32] = 1;
  std::strcpy(source.jobName, "NORTH WING");
  source.databaseIdentifier[3] = 0x12;
  source.qx7391Database = 0;
  source.signalSilenceInhibitMode = 1;
  QX7391_SYSTEM_DATA copy;
  copy = source;
  EXPECT_EQ(copy.loopStyle[10], 6);
  EXPECT_EQ(copy.detectorMode[3], 1);
  EXPECT_EQ(copy.annunciatorInstalled[32], 1);
  EXPECT_STREQ(copy.jobName, "NORTH WING");
  EXPECT_EQ(copy.databaseIdentifier[3], 0x12);
  EXPECT_EQ(copy.qx7391Database, 0);
  EXPECT_EQ(copy.signalSilenceInhibitMode, 1);
}

TEST(PanelRecords, RecordsAreReleasedThroughTheirBase) {
  std::unique_ptr<READ_STATUS_DATA> record = std::make_unique<QX7391_DEVICE_DATA>();
  record->addr1 = 2;
  std::unique_ptr<READ_STATUS_DATA> copy = std::make_unique<QX7391_DEVICE_DATA>(static_cast<QX7391_DEVICE_DATA&>(*record));
  EXPECT_EQ(copy->addr1, 2);
}

}  // namespace
