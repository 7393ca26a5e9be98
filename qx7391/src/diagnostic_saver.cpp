// The diagnostics of an upload: the panel's diagnostic areas gathered into one record for the
// ten diagnostics tables.
#include <prolarch/qx7391/nonvol_image.h>

#include <prolarch/ledgerio/diagnostic_tables.h>

#include <iterator>

#include "image_bytes.h"

using qx7391::ImageBytes;

namespace {

// A place in the image: memory type, bank and panel address.
struct At {
  uint8_t memoryType;
  uint8_t bank;
  uint16_t address;

  constexpr At operator+(uint32_t offset) const { return {memoryType, bank, static_cast<uint16_t>(address + offset)}; }
};

constexpr At Cpu(uint16_t address) { return {3, 0, address}; }         // the CPU board's area
constexpr At Qb(uint16_t address) { return {2, 1, address}; }          // the QB board's area
constexpr At Board(uint16_t address) { return {4, 0, address}; }       // the diagnostics board's area

constexpr uint32_t kStampSize = 7;

// The valid patterns each board keeps, by the row's index within its board, with their banks.
struct Pattern {
  uint8_t pattern;
  uint8_t bank;
};
constexpr Pattern kCpuPatterns[] = {{0xCC, 0}, {0x55, 0}, {0xAA, 0}, {0xDD, 0}, {0xB1, 0},
                                    {0xAB, 0}, {0xCD, 1}, {0x5B, 1}, {0x5D, 1}};
constexpr Pattern kQbPatterns[] = {{0x55, 1}, {0xAA, 1}, {0xB1, 1}, {0x5B, 1}};
constexpr Pattern kBoardPatterns[] = {{0x5B, 0}, {0x55, 0}, {0xAA, 0}, {0xCD, 0}, {0xB1, 0}, {0x55, 1}, {0xAA, 1}};

// Where each board keeps its saved values and counts: one byte per pattern in four runs.
struct PatternBoard {
  uint8_t assembly;
  const Pattern* patterns;
  uint32_t count;
  At savedValue1, savedValue2, savedCount1, savedCount2;
};

class DiagnosticReader {
public:
  explicit DiagnosticReader(const ImageBytes& image) : image_(image) {}

  uint8_t Byte(At at) const { return image_.Get(at.memoryType, at.bank, at.address); }
  int32_t Value(At at) const { return Byte(at); }
  // Addresses stand high byte first.
  uint16_t Address(At at) const { return static_cast<uint16_t>(Byte(at) << 8 | Byte(at + 1)); }

  void Bytes(At at, uint8_t* out, uint32_t count) const {
    for (uint32_t i = 0; i < count; ++i) out[i] = Byte(at + i);
  }

  // A time stamp (second, minute, hour, an unread byte, day, month, year - 2000). It is valid
  // unless the seven bytes from `emptyTest` are all zero: the stamp itself, or an entry whose
  // leading data comes before its stamp.
  void Stamp(At stamp, At emptyTest, SYSTEMTIME& time, int32_t& valid) const {
    time = SYSTEMTIME{};
    valid = 0;
    bool empty = true;
    for (uint32_t i = 0; i < kStampSize; ++i) empty = empty && Byte(emptyTest + i) == 0;
    if (empty) return;
    time.wSecond = Byte(stamp);
    time.wMinute = Byte(stamp + 1);
    time.wHour = Byte(stamp + 2);
    time.wDay = Byte(stamp + 4);
    time.wMonth = Byte(stamp + 5);
    time.wYear = static_cast<uint16_t>(2000 + Byte(stamp + 6));
    valid = 1;
  }
  void Stamp(At stamp, SYSTEMTIME& time, int32_t& valid) const { Stamp(stamp, stamp, time, valid); }

  // An address with its stamp behind it; the emptiness test covers the entry's first seven bytes.
  void StampedAddress(At entry, uint16_t& address, SYSTEMTIME& time, int32_t& valid) const {
    address = Address(entry);
    Stamp(entry + 2, entry, time, valid);
  }

  // Ten 9-byte entries, one per loop.
  void LoopAddresses(At first, QX7391_DIAG_LOOP_ADDRESSES& loops) const {
    for (uint32_t i = 0; i < 10; ++i) {
      StampedAddress(first + 9 * i, loops.addresses[i], loops.times[i], loops.valid[i]);
    }
  }

private:
  const ImageBytes& image_;
};

void ReadMain(const DiagnosticReader& r, QX7391_DIAGNOSTIC_INFO& info) {
  r.Stamp(Cpu(0x8200), info.lastClearTime, info.lastClearValid);
  int32_t* const counters[] = {&info.highestStackLevel, &info.returnStackErrors, &info.irqSchedulerErrors,
                               &info.softwareReboots,   &info.porReboots,        &info.softwareRebootIdx,
                               &info.porRebootIdx,      &info.softwareClears,    &info.softwareClearIdx};
  for (uint32_t i = 0; i < std::size(counters); ++i) *counters[i] = r.Value(Cpu(0x8207) + i);
  info.commDownReboots = r.Value(Cpu(0x8466));
  info.commDownRebootIdx = r.Value(Cpu(0x8467));
  info.validPatternAllCountCpu = r.Value(Cpu(0x848C));
  info.validPatternNewCountCpu = r.Value(Cpu(0x848D));
  r.Stamp(Cpu(0x848E), info.initCbeTime, info.initCbeValid);
  info.ccbeBufferErrors = r.Value(Qb(0x0200));
  info.validPatternAllCountQb = r.Value(Qb(0x0211));
  info.validPatternNewCountQb = r.Value(Qb(0x0212));
  info.labelErrorAddress1 = r.Address(Board(0x7800));
  info.labelErrorAddress2 = r.Address(Board(0x7802));
  info.validPatternAllCountDia1 = r.Value(Board(0x7820));
  info.validPatternNewCountDia = r.Value(Board(0x7821));
  info.validPatternAllCountDia2 = r.Value(Board(0x7822));
  info.typeIdErrorAddress = r.Address(Board(0x7836));
  info.downloadTimeouts = r.Value(Qb(0x0217));
}

void ReadOverflow(const DiagnosticReader& r, QX7391_DIAGNOSTIC_INFO& info) {
  r.Bytes(Cpu(0x8600), info.overflow12Packet, QX7391_DIAG_PACKET_SIZE);
  info.overflow12Counter = r.Byte(Cpu(0x860E));
  for (uint32_t k = 0; k < 10; ++k) {
    r.Bytes(Cpu(0x860F) + QX7391_DIAG_PACKET_SIZE * k, info.overflowPackets[k], QX7391_DIAG_PACKET_SIZE);
    info.overflowCounters[k] = r.Byte(Cpu(0x869B) + k);
  }
  r.Bytes(Board(0x7827), info.overflow13Packet, QX7391_DIAG_PACKET_SIZE);
  info.overflow13Counter = r.Byte(Board(0x7835));
}

void ReadTimes(const DiagnosticReader& r, QX7391_DIAGNOSTIC_INFO& info) {
  const At rebootStamps[] = {Cpu(0x8210), Cpu(0x8256), Cpu(0x8420)};  // software, power-on, comm-down
  for (uint32_t type = 0; type < 3; ++type) {
    for (uint32_t i = 0; i < 10; ++i) {
      r.Stamp(rebootStamps[type] + kStampSize * i, info.rebootTimes[type].times[i], info.rebootTimes[type].valid[i]);
    }
  }
  for (uint32_t i = 0; i < 7; ++i) {
    const At entry = Cpu(0x829C) + 12 * i;  // five valid-pattern bytes, then the stamp
    r.Bytes(entry, info.softwareClearPatterns[i], 5);
    r.Stamp(entry + 5, entry, info.softwareClearTimes[i], info.softwareClearValid[i]);
  }
}

void ReadErrors(const DiagnosticReader& r, QX7391_DIAGNOSTIC_INFO& info) {
  r.StampedAddress(Cpu(0x8300), info.zoneTypeIdError.address, info.zoneTypeIdError.time, info.zoneTypeIdError.valid);
  r.LoopAddresses(Cpu(0x8309), info.moduleTypeIdErrors);
  r.StampedAddress(Cpu(0x8363), info.zoneCbeError.address, info.zoneCbeError.time, info.zoneCbeError.valid);
  r.LoopAddresses(Cpu(0x836C), info.detectorCbeErrors);
  r.LoopAddresses(Cpu(0x83C6), info.moduleCbeErrors);
}

void ReadValidPatterns(const DiagnosticReader& r, QX7391_DIAGNOSTIC_INFO& info) {
  const PatternBoard boards[] = {
      {3, kCpuPatterns, std::size(kCpuPatterns), Cpu(0x8468), Cpu(0x8471), Cpu(0x847A), Cpu(0x8483)},
      {2, kQbPatterns, std::size(kQbPatterns), Qb(0x0201), Qb(0x0205), Qb(0x0209), Qb(0x020D)},
      {4, kBoardPatterns, std::size(kBoardPatterns), Board(0x7804), Board(0x780B), Board(0x7812), Board(0x7819)},
  };
  info.validPatternCount = 0;
  for (const PatternBoard& board : boards) {
    for (uint32_t i = 0; i < board.count; ++i) {
      info.validPatterns[info.validPatternCount++] = {board.assembly,
                                                      board.patterns[i].bank,
                                                      board.patterns[i].pattern,
                                                      r.Byte(board.savedValue1 + i),
                                                      r.Byte(board.savedValue2 + i),
                                                      r.Value(board.savedCount1 + i),
                                                      r.Value(board.savedCount2 + i)};
    }
  }
}

void ReadComms(const DiagnosticReader& r, QX7391_DIAGNOSTIC_INFO& info) {
  constexpr uint8_t kDestination = 3;
  info.commFailCount = QX7391_DIAG_COMM_FAILS;
  for (int32_t i = 0; i < QX7391_DIAG_COMM_FAILS; ++i) {
    const At entry = Cpu(0x8500) + 7 * static_cast<uint32_t>(i);
    info.commFails[i] = {i,
                         kDestination,
                         r.Byte(entry),
                         r.Byte(entry + 1),
                         r.Byte(entry + 2),
                         r.Byte(entry + 3),
                         r.Byte(entry + 4),
                         r.Byte(entry + 5),
                         r.Byte(entry + 6)};
  }
  // Assemblies 0 and 11 first, then 1 to 10; the three error types of each together.
  const int32_t assemblies[] = {0, 11, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  info.commErrCount = 0;
  for (int32_t assembly : assemblies) {
    for (int32_t type = 1; type <= 3; ++type) {
      const uint8_t count = r.Byte(Cpu(0x855B) + static_cast<uint32_t>(12 * (type - 1) + assembly));
      info.commErrs[info.commErrCount++] = {type, assembly, count};
    }
  }
  const At assemblyErrors[] = {Cpu(0x8580), Qb(0x0213), Board(0x7823)};  // assemblies 3, 2, 4
  const int32_t assemblyNumbers[] = {3, 2, 4};
  info.assemblyErrCount = QX7391_DIAG_ASSEMBLY_ERRS;
  for (int32_t i = 0; i < QX7391_DIAG_ASSEMBLY_ERRS; ++i) {
    const At at = assemblyErrors[i];
    info.assemblyErrs[i] = {assemblyNumbers[i], r.Byte(at), r.Byte(at + 1), r.Byte(at + 2), r.Byte(at + 3)};
  }
}

}  // namespace

XLDR_ERR NONVOL_IMAGE_QX7391::SaveDiagnosticInfoToMdb(const char* path) {
  QX7391_DIAGNOSTIC_INFO info{};
  info.networkId = 0;
  info.nodeId = node_;
  const ImageBytes image(image_);
  const DiagnosticReader reader(image);
  ReadMain(reader, info);
  ReadOverflow(reader, info);
  ReadTimes(reader, info);
  ReadErrors(reader, info);
  ReadValidPatterns(reader, info);
  ReadComms(reader, info);
  return WriteDiagnosticInfoToDatabaseQX7391(&info, path) == LEDGERIO_MGR_SUCCESS ? XLDR_SUCCESS : XLDR_FAILURE;
}
