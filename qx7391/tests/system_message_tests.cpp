// The node's system block: the reply that reads it and the message that programs it.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <prolarch/qx7391/programming_messages.h>
#include <prolarch/qx7391/read_messages.h>

#include "message_bytes.h"

namespace {

QX7391_SYSTEM_DATA TowerA() {
  QX7391_SYSTEM_DATA s;
  s.nodeType = KELVA_NODE_QX7391;
  s.node = 17;
  std::strcpy(s.jobName, "TOWER A");
  s.loopStyle[1] = 4;
  s.loopStyle[2] = 6;
  s.loopStyle[9] = 6;
  s.loopStyle[10] = 4;
  s.detectorMode[1] = 1;
  s.detectorMode[3] = 1;  // loop 3 is not installed
  s.detectorMode[9] = 1;
  s.moduleMode[2] = 1;
  s.moduleMode[10] = 1;
  s.pwrxInstalled = 1;
  s.alarmVerificationTime = 30;
  s.libDet = 0;
  s.libMon = 2;
  s.libCtrl = 99;
  s.driftDilution = 3;
  s.preSignalDelay = 60;
  s.silenceInhibitTime = 5;
  s.cutOutTime = 10;
  s.zoneBoundary = 120;
  s.terminalSupervision = 1;
  s.printerSupervision = 2;  // not exactly 1: not set
  s.keyLock = 1;
  s.z8Devices = 1;
  s.nfpa72A = 1;
  s.eventReminder = 1;
  s.deviceBlink = 0;
  s.softwareControl = 7;
  s.txbChALowHigh = 1;
  s.qb5512Installed = 1;
  s.databaseIdentifier[0] = 1;  // the panel's own: never sent
  s.databaseIdentifier[3] = 4;
  s.annunciatorInstalled[1] = 1;
  s.annunciatorInstalled[8] = 2;  // the last of its byte counts when not 0
  s.annunciatorInstalled[9] = 1;
  s.annunciatorInstalled[16] = 1;
  s.annunciatorInstalled[17] = 2;  // the others only when 1
  s.annunciatorInstalled[32] = 255;
  s.batteryType = 2;
  s.batteryCapacity = 55;
  s.batteryStandby = 3;
  s.printerErrorContinue = 1;
  s.rapidPollingEnabled = 1;
  s.highDetectorZone = 200;
  s.lowDetectorZone = 1;
  s.screenSaverEnabled = 2;  // counts when not 0
  s.redirectReportsToCrt = 1;
  s.preAlarm = 1;
  s.asrLanFail = 1;
  s.dialcomAddress = 4;
  s.detectorVerificationCount = 3;
  s.internationalAlarm = 1;
  s.improvedDiagnosticsPresent = 1;
  return s;
}

const std::string kTowerAFrame =
    "40 22 00 00  54 4F 57 45 52 20 41 33x00  03 07 02 01  01 1E FF 64 C5  10x00  03 3C 05 0A 78"
    "  89 C1 07 22  11  4x00  81 81 00 80  02 37 03  81  C8 01  09  11  04 03  01 01 02 02  01 00  12x00  DD";

TEST(SystemProgramming, FramesOfRecords) {
  const QX7391_SYSTEM_DATA towerA = TowerA();
  EXPECT_EQ(HexOf(FrameOf(QX7391_PROGRAM_SYSTEM(&towerA))), HexOf(BytesOf(kTowerAFrame)));
  // The same record again gives the same frame: encoding changes nothing in it.
  EXPECT_EQ(HexOf(FrameOf(QX7391_PROGRAM_SYSTEM(&towerA))), HexOf(BytesOf(kTowerAFrame)));

  QX7391_SYSTEM_DATA fourLoop;
  fourLoop.nodeType = KELVA_NODE_QZ1190;
  EXPECT_EQ(HexOf(FrameOf(QX7391_PROGRAM_SYSTEM(&fourLoop))),
            HexOf(BytesOf("40 22 00 00  40x00  00 0C 00 00  00 00 FF FF FF  15x00  00 80  40x00")));

  EXPECT_TRUE(FrameOf(QX7391_PROGRAM_SYSTEM(nullptr)).empty());
}

QX7391_SYSTEM_DATA Decoded(const Bytes& frame) {
  QX7391_SYSTEM_DATA system;
  EXPECT_TRUE(QX7391_SYSTEM_MESSAGE::Decode(frame.data() + 2, static_cast<uint32_t>(frame.size()), &system));
  return system;
}

TEST(SystemReply, ReadsBackWhatWasProgrammed) {
  Bytes frame = BytesOf(kTowerAFrame);
  frame[1] = 0x52;
  // The reply has the module modes of loops 1-8 and the detector modes of loops 9-10 the
  // other way round.
  std::swap(frame[2 + 90], frame[2 + 91]);
  QX7391_SYSTEM_DATA system = Decoded(frame);
  EXPECT_EQ(system.pointType, DEVICE_PANEL);
  EXPECT_EQ(system.networkId, 0);
  EXPECT_EQ(system.node, 17);
  EXPECT_STREQ(system.jobName, "TOWER A");
  EXPECT_EQ(system.loopStyle[2], 6);
  EXPECT_EQ(system.loopStyle[10], 4);
  EXPECT_EQ(system.detectorMode[3], 0);
  EXPECT_EQ(system.detectorMode[1], 1);
  EXPECT_EQ(system.detectorMode[9], 1);
  EXPECT_EQ(system.moduleMode[2], 1);
  EXPECT_EQ(system.moduleMode[10], 1);
  EXPECT_EQ(system.moduleMode[1], 0);
  EXPECT_EQ(system.annunciatorInstalled[8], 1);
  EXPECT_EQ(system.annunciatorInstalled[17], 0);
  EXPECT_EQ(system.qx7391Database, 1);
  // Every field the block carries comes back as it went out.
  system.nodeType = KELVA_NODE_QX7391;
  frame[1] = 0x22;
  std::swap(frame[2 + 90], frame[2 + 91]);
  EXPECT_EQ(HexOf(FrameOf(QX7391_PROGRAM_SYSTEM(&system))), HexOf(frame));
}

struct FieldCase {
  std::string name;
  std::vector<std::pair<size_t, uint8_t>> payload;  // offset, byte; the rest 0
  std::function<int(const QX7391_SYSTEM_DATA&)> field;
  int expected;
};

TEST(SystemReply, FieldsOfTheBlock) {
  const std::vector<FieldCase> cases = {
      {"Lib Det 0", {{48, 0}}, [](auto& s) { return s.libDet; }, 1},
      {"Lib Det 98", {{48, 98}}, [](auto& s) { return s.libDet; }, 99},
      {"Lib Det 99: none", {{48, 99}}, [](auto& s) { return s.libDet; }, 0},
      {"Lib Det 255: none", {{48, 255}}, [](auto& s) { return s.libDet; }, 0},
      {"Lib Mon 100", {{49, 100}}, [](auto& s) { return s.libMon; }, 2},
      {"Lib Mon 197", {{49, 197}}, [](auto& s) { return s.libMon; }, 99},
      {"Lib Mon 198: none", {{49, 198}}, [](auto& s) { return s.libMon; }, 0},
      {"Lib Mon 50 has no limit, not a wrapped one", {{49, 50}}, [](auto& s) { return s.libMon; }, 0},
      {"Lib Ctrl 99", {{50, 99}}, [](auto& s) { return s.libCtrl; }, 1},
      {"Device Blink: bit 7 set", {{67, 0x80}}, [](auto& s) { return s.deviceBlink; }, 0},
      {"Device Blink: bit 7 clear", {{67, 0x7F}}, [](auto& s) { return s.deviceBlink; }, 1},
      {"Event Reminder", {{67, 0x40}}, [](auto& s) { return s.eventReminder; }, 1},
      {"QX7391 Database: bit 3 clear", {{43, 0xF7}}, [](auto& s) { return s.qx7391Database; }, 1},
      {"QX7391 Database: bit 3 set", {{43, 0x08}}, [](auto& s) { return s.qx7391Database; }, 0},
      {"improved diagnostics 0xDD", {{107, 0xDD}}, [](auto& s) { return s.improvedDiagnosticsPresent; }, 1},
      {"improved diagnostics 0xDC", {{107, 0xDC}}, [](auto& s) { return s.improvedDiagnosticsPresent; }, 0},
      {"node", {{70, 240}}, [](auto& s) { return s.node; }, 240},
      {"Database Identifier as it stands", {{71, 0x01}, {72, 0x02}, {73, 0x03}, {74, 0x84}},
       [](auto& s) { return static_cast<int>(s.databaseIdentifier[0] | s.databaseIdentifier[1] << 8 |
                                             s.databaseIdentifier[2] << 16 | s.databaseIdentifier[3] << 24); },
       static_cast<int>(0x84030201)},
      {"style 6 of an installed loop", {{42, 0x02}, {44, 0x02}}, [](auto& s) { return s.loopStyle[2]; }, 6},
      {"style 4 of an installed loop", {{43, 0x02}}, [](auto& s) { return s.loopStyle[10]; }, 4},
      {"a loop not installed has no style", {{44, 0xFF}, {45, 0x03}}, [](auto& s) { return s.loopStyle[9]; }, 0},
      {"detector mode of loop 1 in [89]", {{42, 0x01}, {89, 0x01}}, [](auto& s) { return s.detectorMode[1]; }, 1},
      {"[90] holds no detector mode", {{42, 0x01}, {90, 0x01}}, [](auto& s) { return s.detectorMode[1]; }, 0},
      {"module mode of loop 1 in [90]", {{42, 0x01}, {90, 0x01}}, [](auto& s) { return s.moduleMode[1]; }, 1},
      {"[91] holds no module mode", {{42, 0x01}, {91, 0x01}}, [](auto& s) { return s.moduleMode[1]; }, 0},
      {"detector mode of loop 9 in [91]", {{43, 0x01}, {91, 0x01}}, [](auto& s) { return s.detectorMode[9]; }, 1},
      {"module mode of loop 10 in [92]", {{43, 0x02}, {92, 0x02}}, [](auto& s) { return s.moduleMode[10]; }, 1},
      {"no mode on a loop not installed", {{89, 0xFF}}, [](auto& s) { return s.detectorMode[1]; }, 0},
      {"annunciator 32", {{78, 0x80}}, [](auto& s) { return s.annunciatorInstalled[32]; }, 1},
      {"annunciator 1", {{75, 0x01}}, [](auto& s) { return s.annunciatorInstalled[1]; }, 1},
      {"QB 5512 installed", {{69, 0x20}}, [](auto& s) { return s.qb5512Installed; }, 1},
      {"TXB bits start at bit 1", {{69, 0x01}}, [](auto& s) { return s.txbChALowHigh; }, 0},
      {"Rapid Polling Enabled", {{82, 0x80}}, [](auto& s) { return s.rapidPollingEnabled; }, 1},
      {"AsrLanFail", {{86, 0x10}}, [](auto& s) { return s.asrLanFail; }, 1},
      {"InternationalAlarm: bit 0 only", {{93, 0xFE}}, [](auto& s) { return s.internationalAlarm; }, 0},
      {"SignalSilenceInhibitMode", {{94, 0x01}}, [](auto& s) { return s.signalSilenceInhibitMode; }, 1},
      {"Zone Boundary", {{65, 96}}, [](auto& s) { return s.zoneBoundary; }, 96},
      {"Detector Verification Count", {{88, 9}}, [](auto& s) { return s.detectorVerificationCount; }, 9},
  };
  for (const FieldCase& c : cases) {
    Bytes frame = BytesOf("40 52 108x00");
    for (auto [offset, byte] : c.payload) frame[2 + offset] = byte;
    EXPECT_EQ(c.field(Decoded(frame)), c.expected) << c.name;
  }
}

TEST(SystemReply, JobNameIsCutAtFortyCharactersOrItsTerminator) {
  Bytes frame = BytesOf("40 52 108x00");
  std::memset(&frame[4], 'J', 41);  // one byte more than the name
  EXPECT_EQ(std::string(Decoded(frame).jobName), std::string(40, 'J'));
  frame[4 + 5] = 0;
  EXPECT_STREQ(Decoded(frame).jobName, "JJJJJ");
}

}  // namespace
