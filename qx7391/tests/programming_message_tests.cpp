// Programming messages and commands: the frames they send, built from records.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <prolarch/qx7391/programming_messages.h>
#include <prolarch/qx7391/read_messages.h>

#include "message_bytes.h"

namespace {

template <size_t N>
void SetText(char (&field)[N], const std::string& text) {
  std::memset(field, 0, N);
  std::memcpy(field, text.data(), std::min(text.size(), N - 1));
}

QX7391_DEVICE_DATA Detector() {
  QX7391_DEVICE_DATA d;
  d.nodeType = KELVA_NODE_QX7391;
  d.pointType = DEVICE_DETECTOR;
  d.addr1 = 3;
  d.addr2 = 12;
  d.typeId = 5;
  d.forwardActivated = 1;
  d.sensitivity = 2;
  d.optionBit5 = 1;
  d.verificationOrSilence = 1;
  d.dayNightOrWalktest = 1;
  d.tracking = 1;
  SetText(d.cbe, "(z1 l1d1)");
  SetText(d.label, "LOBBY SMOKE");
  d.annunciatorPanelMap = 2;
  d.annunciatorPointMap = 5;
  return d;
}

QX7391_DEVICE_DATA Module() {
  QX7391_DEVICE_DATA d;
  d.nodeType = KELVA_NODE_QX7391;
  d.pointType = DEVICE_MODULE;
  d.addr1 = 10;
  d.addr2 = 99;
  d.typeId = 42;
  d.forwardActivated = 0;
  d.sensitivity = 2;  // no effect without a forward equation
  d.verificationOrSilence = 1;
  d.dayNightOrWalktest = 255;  // "set" is any non-zero value here
  SetText(d.cbe, "AND(OR(Z1)Z2)");
  SetText(d.label, "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
  return d;
}

QX7391_ZONE_DATA Zone() {
  QX7391_ZONE_DATA z;
  z.nodeType = KELVA_NODE_QZ1190;
  z.pointType = DEVICE_ZONE;
  z.addr2 = 240;
  z.typeId = 23;
  z.optionBit5 = 1;
  SetText(z.cbe, "OR(Z1 Z2)");
  SetText(z.ccbe, "OR(N1 Z5)");
  SetText(z.label, "ZONE");
  z.annunciatorPanelMap = 32;
  z.annunciatorPointMap = 64;
  return z;
}

QX7391_ANNUNCIATOR_DATA Annunciator(int32_t annunciator, int32_t point) {
  QX7391_ANNUNCIATOR_DATA a;
  a.nodeType = KELVA_NODE_QX7391;
  a.pointType = DEVICE_ANNUNCIATOR;
  a.addr1 = annunciator;
  a.addr2 = point;
  a.typeId = 31;
  SetText(a.text, "EAST WING");
  return a;
}

// A message built from a record the case owns.
struct FrameCase {
  std::string name;
  std::function<std::unique_ptr<USER_DATA>()> make;
  std::string frame;  // expected bytes; empty: the message refuses
};

template <typename Message, typename Record>
std::function<std::unique_ptr<USER_DATA>()> Programming(std::function<void(Record&)> change = {},
                                                        std::function<Record()> base = {}) {
  return [=] {
    auto record = std::make_shared<Record>(base ? base() : Record{});
    if (change) change(*record);
    // The message keeps a pointer; the record lives as long as the message.
    struct Owning : Message {
      Owning(std::shared_ptr<Record> r) : Message(r.get()), record(std::move(r)) {}
      std::shared_ptr<Record> record;
    };
    return std::unique_ptr<USER_DATA>(std::make_unique<Owning>(record));
  };
}

const std::string kLobbySmoke = "4C 4F 42 42 59 20 53 4D 4F 4B 45 9x00";

const std::vector<FrameCase> kFrames = {
    {"detector, forward with sensitivity 2",
     Programming<QX7391_PROGRAM_DEVICE, QX7391_DEVICE_DATA>({}, Detector),
     "40 21 22 0B 6C C0 05  04 01 FE E5 F0 9x00  " + kLobbySmoke + " 41 01"},
    {"detector, sensitivity 1",
     Programming<QX7391_PROGRAM_DEVICE, QX7391_DEVICE_DATA>([](auto& d) { d.sensitivity = 1; d.optionBit5 = 0; }, Detector),
     "40 21 22 0B 1C C0 05  04 01 FE E5 F0 9x00  " + kLobbySmoke + " 41 01"},
    {"detector whose forward text does not convert sends ()",
     Programming<QX7391_PROGRAM_DEVICE, QX7391_DEVICE_DATA>([](auto& d) { SetText(d.cbe, "(Z241)"); }, Detector),
     "40 21 22 0B 6C C0 05  00 13xF9  " + kLobbySmoke + " 41 01"},
    {"module, reverse: no sensitivity bits",
     Programming<QX7391_PROGRAM_DEVICE, QX7391_DEVICE_DATA>({}, Module),
     "40 21 29 C5 08 40 2A  FD FC 01 F9 02 F9 8x00  41 42 43 44 45 46 47 48 49 4A 4B 4C 4D 4E 4F 50 51 52 53 54  00 00"},
    {"module whose reverse text does not convert sends OR()",
     Programming<QX7391_PROGRAM_DEVICE, QX7391_DEVICE_DATA>([](auto& d) { SetText(d.cbe, "OR(Z241)"); d.tracking = 1; }, Module),
     "40 21 29 C5 08 C0 2A  FC F9 12x00  41 42 43 44 45 46 47 48 49 4A 4B 4C 4D 4E 4F 50 51 52 53 54  00 00"},
    {"zone, reverse, four-loop node",
     Programming<QX7391_PROGRAM_ZONE, QX7391_ZONE_DATA>({}, Zone),
     "40 23 10 F0 20 00 17  FC 01 02 F9 10x00  5A 4F 4E 45 16x00  4F DF"},
    {"zone, forward, sensitivity and verification never sent",
     Programming<QX7391_PROGRAM_ZONE, QX7391_ZONE_DATA>([](auto& z) {
       z.forwardActivated = 1; z.optionBit5 = 0; SetText(z.cbe, "(Z5)"); }, Zone),
     "40 23 10 F0 04 00 17  01 05 12x00  5A 4F 4E 45 16x00  4F DF"},
    {"zone whose reverse text does not convert sends OR()",
     Programming<QX7391_PROGRAM_ZONE, QX7391_ZONE_DATA>([](auto& z) { SetText(z.cbe, "()Z1"); z.cbe[0] = 'Q'; }, Zone),
     "40 23 10 F0 20 00 17  FC F9 12x00  5A 4F 4E 45 16x00  4F DF"},
    {"zone CCBE",
     Programming<QX7391_PROGRAM_CCBE, QX7391_ZONE_DATA>({}, Zone),
     "40 25 10 F0 17 06  01 04 84 01 05 03"},
    {"zone with an empty CCBE sends OR()",
     Programming<QX7391_PROGRAM_CCBE, QX7391_ZONE_DATA>([](auto& z) { SetText(z.ccbe, ""); }, Zone),
     "40 25 10 F0 17 03  01 04 03"},
    {"zone with an invalid CCBE sends OR()",
     Programming<QX7391_PROGRAM_CCBE, QX7391_ZONE_DATA>([](auto& z) { SetText(z.ccbe, "OR(N1Z241)"); }, Zone),
     "40 25 10 F0 17 03  01 04 03"},
    {"annunciator panel",
     Programming<QX7391_PROGRAM_ANX_PANEL, QX7391_ANNUNCIATOR_DATA>([](auto& a) { a.optionBit5 = 1; },
                                                                    [] { return Annunciator(5, 0); }),
     "40 24 40 04 20 00 00  45 41 53 54 20 57 49 4E 47 11x00"},
    {"annunciator point",
     Programming<QX7391_PROGRAM_ANX_POINT, QX7391_ANNUNCIATOR_DATA>({}, [] { return Annunciator(5, 6); }),
     "40 20 41 44 00 00 1F"},
    {"annunciator point 64 of annunciator 32 with option bit 5",
     Programming<QX7391_PROGRAM_ANX_POINT, QX7391_ANNUNCIATOR_DATA>([](auto& a) { a.optionBit5 = 1; },
                                                                    [] { return Annunciator(32, 64); }),
     "40 20 4F DF 20 00 1F"},
    {"point command", [] {
       auto command = std::make_unique<QX7391_POINT_COMMAND>();
       command->SetCommand(0x01, 0x22, 0xFF);
       return std::unique_ptr<USER_DATA>(std::move(command)); },
     "40 60 01 22 FF"},
    {"system command: end of download",
     [] { return std::unique_ptr<USER_DATA>(std::make_unique<QX7391_SYSTEM_COMMAND>(QX7391_SYSTEM_COMMAND::kEndDownload)); },
     "40 61 01"},
    {"system command: reset diagnostics",
     [] { return std::unique_ptr<USER_DATA>(std::make_unique<QX7391_SYSTEM_COMMAND>(QX7391_SYSTEM_COMMAND::kResetDiagnostics)); },
     "40 61 02"},

    // Records that cannot be programmed as they stand are refused, not sent as another point.
    {"no record", [] { return std::unique_ptr<USER_DATA>(std::make_unique<QX7391_PROGRAM_DEVICE>(nullptr)); }, ""},
    {"detector on loop 11",
     Programming<QX7391_PROGRAM_DEVICE, QX7391_DEVICE_DATA>([](auto& d) { d.addr1 = 11; }, Detector), ""},
    {"device with no point type",
     Programming<QX7391_PROGRAM_DEVICE, QX7391_DEVICE_DATA>([](auto& d) { d.pointType = DEVICE_INVALID; }, Detector), ""},
    {"device whose node type has no layout",
     Programming<QX7391_PROGRAM_DEVICE, QX7391_DEVICE_DATA>([](auto& d) { d.nodeType = KELVA_NODE_NONE; }, Detector), ""},
    {"device mapped to annunciator 33",
     Programming<QX7391_PROGRAM_DEVICE, QX7391_DEVICE_DATA>([](auto& d) { d.annunciatorPanelMap = 33; }, Detector), ""},
    {"zone 256",
     Programming<QX7391_PROGRAM_ZONE, QX7391_ZONE_DATA>([](auto& z) { z.addr2 = 256; }, Zone), ""},
    {"CCBE of a zone whose node type has no layout",
     Programming<QX7391_PROGRAM_CCBE, QX7391_ZONE_DATA>([](auto& z) { z.nodeType = KELVA_NODE_NONE; }, Zone), ""},
    {"annunciator panel 0",
     Programming<QX7391_PROGRAM_ANX_PANEL, QX7391_ANNUNCIATOR_DATA>({}, [] { return Annunciator(0, 0); }), ""},
    {"annunciator point 0",
     Programming<QX7391_PROGRAM_ANX_POINT, QX7391_ANNUNCIATOR_DATA>({}, [] { return Annunciator(5, 0); }), ""},
    {"annunciator point 65",
     Programming<QX7391_PROGRAM_ANX_POINT, QX7391_ANNUNCIATOR_DATA>({}, [] { return Annunciator(5, 65); }), ""},
    {"point command never set",
     [] { return std::unique_ptr<USER_DATA>(std::make_unique<QX7391_POINT_COMMAND>()); }, ""},
};

TEST(ProgrammingMessages, FramesOfRecords) {
  for (const FrameCase& c : kFrames) {
    EXPECT_EQ(HexOf(FrameOf(*c.make())), HexOf(BytesOf(c.frame))) << c.name;
  }
}

TEST(ProgrammingMessages, TextsWithoutTerminatorAreReadNoFurtherThanTheirField) {
  QX7391_DEVICE_DATA device = Detector();
  std::memset(device.label, 'L', sizeof device.label);
  std::memset(device.cbe, ' ', sizeof device.cbe);
  device.cbe[0] = '(';
  const Bytes frame = FrameOf(QX7391_PROGRAM_DEVICE(&device));
  ASSERT_EQ(frame.size(), QX7391_PROGRAM_DEVICE::kLength);
  EXPECT_EQ(HexOf(Bytes(frame.begin() + 7, frame.begin() + 41)), HexOf(BytesOf("00 13xF9 20x4C")));

  QX7391_ZONE_DATA zone = Zone();
  std::memset(zone.ccbe, 'N', sizeof zone.ccbe);
  EXPECT_EQ(HexOf(FrameOf(QX7391_PROGRAM_CCBE(&zone))), HexOf(BytesOf("40 25 10 F0 17 03 01 04 03")));
}

}  // namespace
