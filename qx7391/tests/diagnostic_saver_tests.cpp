// The diagnostics of an upload: every value of the ten tables from its own place in the image.
#include <gtest/gtest.h>

#include <prolarch/qx7391/nonvol_image.h>

#include <string>
#include <vector>

#include "image_io_fixture.h"

namespace {

// A byte that differs from its neighbours' and from the same address in another space.
uint8_t Pattern(uint8_t type, uint16_t address) { return static_cast<uint8_t>(address * 37 + (address >> 8) + type * 101); }

struct Place {
  uint8_t type, bank;
  uint16_t address;
};
constexpr Place Cpu(uint32_t a) { return {3, 0, static_cast<uint16_t>(a)}; }
constexpr Place Qb(uint32_t a) { return {2, 1, static_cast<uint16_t>(a)}; }
constexpr Place Board(uint32_t a) { return {4, 0, static_cast<uint16_t>(a)}; }

int64_t ByteAt(Place p) { return Pattern(p.type, p.address); }
int64_t AddressAt(Place p) { return ByteAt(p) << 8 | ByteAt({p.type, p.bank, static_cast<uint16_t>(p.address + 1)}); }
// An Integer column keeps the low 16 bits, with their sign.
int64_t AsInteger(int64_t value) { return static_cast<int16_t>(value); }

struct Expected {
  std::string table;
  std::string column;
  std::string where;
  prolarch::dao::Value value;
};

class DiagnosticSaver : public ImageIoTest {
protected:
  void SetUp() override {
    ImageIoTest::SetUp();
    path_ = FreshDatabase("upload.mdb");
    NewImage(12, KELVA_NODE_QX7391);
    for (const Place area : {Cpu(0x8200), Qb(0x0200), Board(0x7800)}) {
      const uint32_t size = area.type == 3 ? 0x4A5 : area.type == 2 ? 0x18 : 0x38;
      for (uint32_t i = 0; i < size; ++i) {
        const auto address = static_cast<uint16_t>(area.address + i);
        image_->SetByte(area.type, area.bank, address, Pattern(area.type, address));
      }
    }
  }
  void SetStamp(uint16_t address, std::vector<uint8_t> bytes) {
    for (size_t i = 0; i < bytes.size(); ++i) image_->SetByte(3, 0, static_cast<uint16_t>(address + i), bytes[i]);
  }
  std::string path_;
};

TEST_F(DiagnosticSaver, EveryColumnComesFromItsPlace) {
  SetStamp(0x8200, {7, 6, 5, 99, 4, 3, 21});        // last clear: 2021-03-04 05:06:07
  SetStamp(0x8210, {0, 0, 0, 0, 0, 0, 0});          // software reboot 1: no time
  SetStamp(0x8256, {0, 0, 0, 0, 0, 0, 0});          // power-on reboot 1: no time
  SetStamp(0x8256 + 7, {59, 59, 23, 0, 31, 12, 99});  // power-on reboot 2: 2099-12-31 23:59:59
  SetStamp(0x829C + 5, {0, 0, 0, 0, 0, 0, 0});      // software clear 1: patterns, no stamp: the stand-in
  SetStamp(0x8309, {0, 0, 0, 0, 0, 0, 0});          // module type-id error of loop 1: address and
  SetStamp(0x8309 + 7, {1, 2});                     //   stamp empty up to its day: no time
  ASSERT_EQ(image_->SaveDiagnosticInfoToMdb(path_.c_str()), XLDR_SUCCESS);

  const std::string standIn = "1911-01-01 01:11:11";
  std::vector<Expected> expected = {
      {"QX7391DiagMain", "DiagnosticAreaLastClear", "1", "2021-03-04 05:06:07"},
      {"QX7391DiagMain", "HighestStackLevel", "1", ByteAt(Cpu(0x8207))},
      {"QX7391DiagMain", "SoftwareClearIdx", "1", ByteAt(Cpu(0x820F))},
      {"QX7391DiagMain", "CommDownRebootCounter", "1", ByteAt(Cpu(0x8466))},
      {"QX7391DiagMain", "CommDownRebootIdx", "1", ByteAt(Cpu(0x8467))},
      {"QX7391DiagMain", "ValidPatternAllCountCpu", "1", ByteAt(Cpu(0x848C))},
      {"QX7391DiagMain", "ValidPatternNewCountCpu", "1", ByteAt(Cpu(0x848D))},
      {"QX7391DiagMain", "CcbeBufferErrCount", "1", ByteAt(Qb(0x0200))},
      {"QX7391DiagMain", "ValidPatternAllCountQb", "1", ByteAt(Qb(0x0211))},
      {"QX7391DiagMain", "ValidPatternNewCountQb", "1", ByteAt(Qb(0x0212))},
      {"QX7391DiagMain", "LabelErrorAddress1", "1", AddressAt(Board(0x7800))},
      {"QX7391DiagMain", "LabelErrorAddress2", "1", AddressAt(Board(0x7802))},
      {"QX7391DiagMain", "ValidPatternAllCountDia1", "1", ByteAt(Board(0x7820))},
      {"QX7391DiagMain", "ValidPatternNewCountDia", "1", ByteAt(Board(0x7821))},
      {"QX7391DiagMain", "ValidPatternAllCountDia2", "1", ByteAt(Board(0x7822))},
      {"QX7391DiagMain", "TypeIdErrorAddress", "1", AsInteger(AddressAt(Board(0x7836)))},
      {"QX7391DiagMain", "DownloadTimeoutCount", "1", ByteAt(Qb(0x0217))},
      {"QX7391DiagRebootTimes", "Timestamp", "[TypeOfReboot] = 1 AND [ArrayIdx] = 1", nullptr},
      {"QX7391DiagRebootTimes", "Timestamp", "[TypeOfReboot] = 2 AND [ArrayIdx] = 1", nullptr},
      {"QX7391DiagRebootTimes", "Timestamp", "[TypeOfReboot] = 2 AND [ArrayIdx] = 2", "2099-12-31 23:59:59"},
      {"QX7391DiagSoftwareClearTimes", "Timestamp", "[ArrayIdx] = 1", standIn},
      {"QX7391DiagTypeIdErrs", "AddressOfStatus0", "[TypeOfDevice] = 2 AND [LoopID] = 1", 0},
      {"QX7391DiagTypeIdErrs", "Timestamp", "[TypeOfDevice] = 2 AND [LoopID] = 1", nullptr},
      {"QX7391DiagTypeIdErrs", "AddressOfStatus0", "[TypeOfDevice] = 3 AND [LoopID] = 0", AddressAt(Cpu(0x8300))},
      {"QX7391DiagCbeErrs", "AddressOfCbe", "[TypeOfDevice] = 3 AND [LoopID] = 0", AddressAt(Cpu(0x8363))},
  };
  for (int32_t loop = 1; loop <= 10; ++loop) {
    const std::string key = " AND [LoopID] = " + std::to_string(loop);
    const uint32_t entry = 9u * static_cast<uint32_t>(loop - 1);
    expected.push_back({"QX7391DiagCbeErrs", "AddressOfCbe", "[TypeOfDevice] = 1" + key, AddressAt(Cpu(0x836C + entry))});
    expected.push_back({"QX7391DiagCbeErrs", "AddressOfCbe", "[TypeOfDevice] = 2" + key, AddressAt(Cpu(0x83C6 + entry))});
    if (loop > 1) {
      expected.push_back(
          {"QX7391DiagTypeIdErrs", "AddressOfStatus0", "[TypeOfDevice] = 2" + key, AddressAt(Cpu(0x8309 + entry))});
    }
  }
  for (int32_t i = 1; i <= 7; ++i) {
    for (int32_t p = 1; p <= 5; ++p) {
      expected.push_back({"QX7391DiagSoftwareClearTimes", "ValidPattern" + std::to_string(p),
                          "[ArrayIdx] = " + std::to_string(i), ByteAt(Cpu(0x829C + 12 * (i - 1) + p - 1))});
    }
  }
  struct PatternBoard {
    int assembly;
    std::vector<std::pair<int, int>> patterns;  // pattern, bank
    Place saved[4];
  };
  const PatternBoard boards[] = {
      {3, {{0xCC, 0}, {0x55, 0}, {0xAA, 0}, {0xDD, 0}, {0xB1, 0}, {0xAB, 0}, {0xCD, 1}, {0x5B, 1}, {0x5D, 1}},
       {Cpu(0x8468), Cpu(0x8471), Cpu(0x847A), Cpu(0x8483)}},
      {2, {{0x55, 1}, {0xAA, 1}, {0xB1, 1}, {0x5B, 1}}, {Qb(0x0201), Qb(0x0205), Qb(0x0209), Qb(0x020D)}},
      {4, {{0x5B, 0}, {0x55, 0}, {0xAA, 0}, {0xCD, 0}, {0xB1, 0}, {0x55, 1}, {0xAA, 1}},
       {Board(0x7804), Board(0x780B), Board(0x7812), Board(0x7819)}},
  };
  const char* savedColumns[] = {"SavedValue1", "SavedValue2", "SavedCount1", "SavedCount2"};
  for (const PatternBoard& board : boards) {
    for (size_t i = 0; i < board.patterns.size(); ++i) {
      const std::string key = "[Assembly] = " + std::to_string(board.assembly) +
                              " AND [Bank] = " + std::to_string(board.patterns[i].second) +
                              " AND [ValidPattern] = " + std::to_string(board.patterns[i].first);
      for (int c = 0; c < 4; ++c) {
        const Place at{board.saved[c].type, board.saved[c].bank, static_cast<uint16_t>(board.saved[c].address + i)};
        expected.push_back({"QX7391DiagValidPatterns", savedColumns[c], key, ByteAt(at)});
      }
    }
  }
  const char* messageColumns[] = {"CommFailType", "MessageSource", "ScbAddress", "MessageSize",
                                  "MessageType",  "PacketSize",    "Checksum"};
  for (int32_t i = 0; i <= 12; ++i) {
    for (int32_t c = 0; c < 7; ++c) {
      expected.push_back({"QX7391DiagCommFailMessages", messageColumns[c],
                          "[FailMessageIdx] = " + std::to_string(i) + " AND [MessageDestination] = 3",
                          ByteAt(Cpu(0x8500 + 7 * i + c))});
    }
  }
  for (int32_t type = 1; type <= 3; ++type) {
    for (int32_t assembly = 0; assembly <= 11; ++assembly) {
      expected.push_back({"QX7391DiagCommErrs", "Count",
                          "[TypeOfCommErr] = " + std::to_string(type) + " AND [Assembly] = " + std::to_string(assembly),
                          ByteAt(Cpu(0x855B + 12 * (type - 1) + assembly))});
    }
  }
  const char* assemblyColumns[] = {"HighestQueue", "HeadSave", "TailSave", "WatchdogUpdateCount"};
  for (const auto& [assembly, at] : {std::pair{3, Cpu(0x8580)}, std::pair{2, Qb(0x0213)}, std::pair{4, Board(0x7823)}}) {
    for (int c = 0; c < 4; ++c) {
      expected.push_back({"QX7391DiagAssemblyErrs", assemblyColumns[c], "[Assembly] = " + std::to_string(assembly),
                          ByteAt({at.type, at.bank, static_cast<uint16_t>(at.address + c)})});
    }
  }
  auto overflow = [&](int32_t assembly, Place packet, Place counter) {
    const std::string key = "[Assembly] = " + std::to_string(assembly);
    for (int p = 0; p < 14; ++p) {
      expected.push_back({"QX7391DiagOverflow", "Pkt" + std::to_string(p + 1), key,
                          ByteAt({packet.type, packet.bank, static_cast<uint16_t>(packet.address + p)})});
    }
    expected.push_back({"QX7391DiagOverflow", "Counter", key, ByteAt(counter)});
  };
  overflow(12, Cpu(0x8600), Cpu(0x860E));
  overflow(13, Board(0x7827), Board(0x7835));
  for (int32_t k = 1; k <= 10; ++k) overflow(k, Cpu(0x860F + 14 * (k - 1)), Cpu(0x869B + k - 1));

  auto db = prolarch::dao::Database::Open(path_);
  for (const Expected& e : expected) {
    const std::string sql =
        "SELECT [" + e.column + "] FROM [" + e.table + "] WHERE [NetworkID] = 0 AND [NodeID] = 12 AND " + e.where;
    auto row = db.OpenRecordset(sql, prolarch::dao::RecordsetType::Snapshot);
    EXPECT_EQ(row.Eof() ? Value() : row.Field(0), e.value) << e.table << " " << e.column << " " << e.where;
  }
  db.Close();
  struct Count {
    const char* table;
    int64_t rows;
  };
  for (const Count& c : {Count{"QX7391DiagMain", 1}, Count{"QX7391DiagCbeErrs", 21}, Count{"QX7391DiagRebootTimes", 30},
                         Count{"QX7391DiagSoftwareClearTimes", 7}, Count{"QX7391DiagTypeIdErrs", 11},
                         Count{"QX7391DiagValidPatterns", 20}, Count{"QX7391DiagCommFailMessages", 13},
                         Count{"QX7391DiagCommErrs", 36}, Count{"QX7391DiagAssemblyErrs", 3},
                         Count{"QX7391DiagOverflow", 12}}) {
    EXPECT_EQ(RowCount(path_, c.table), c.rows) << c.table;
  }
  // The patterns make no calendar date: every other stamp present stands in as the fixed date.
  EXPECT_EQ(RowCount(path_, "QX7391DiagRebootTimes", "[Timestamp] = '" + standIn + "'"), 27);
}

}  // namespace
