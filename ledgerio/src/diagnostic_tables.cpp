#include <prolarch/ledgerio/diagnostic_tables.h>

#include <prolarch/dao/date_time.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include <prolarch/platform/debug_line.h>
#include "field_values.h"
#include "keyed_upsert.h"
#include "record_writer.h"

namespace ledgerio {
namespace {

using prolarch::dao::DateTime;

// One row of a diagnostics table: its key columns first, in the order of the table's
// criteria, then the columns written. A date whose flag is 0 is simply not among them.
struct DiagRow {
  std::vector<std::pair<std::string, Value>> fields;

  DiagRow& Set(std::string column, Value value) {
    fields.emplace_back(std::move(column), std::move(value));
    return *this;
  }
};

struct DiagTable {
  const char* name;
  std::vector<std::string> keyColumns;  // after [NetworkID] and [NodeID]
};

// A date the calendar has, as stored; any other stands for the panel's unset clock.
Value DateOf(const SYSTEMTIME& time) {
  static const DateTime kNoDate{1911, 1, 1, 1, 11, 11};
  const bool fitsFields = time.wYear <= 9999 && time.wMonth <= 255 && time.wDay <= 255 && time.wHour <= 255 &&
                          time.wMinute <= 255 && time.wSecond <= 255;
  if (fitsFields) {
    try {
      return prolarch::dao::DateTimeValue(DateTime{static_cast<int16_t>(time.wYear), static_cast<uint8_t>(time.wMonth),
                                                   static_cast<uint8_t>(time.wDay), static_cast<uint8_t>(time.wHour),
                                                   static_cast<uint8_t>(time.wMinute),
                                                   static_cast<uint8_t>(time.wSecond)});
    } catch (const DaoError&) {
    }
  }
  return prolarch::dao::DateTimeValue(kNoDate);
}

void SetDate(DiagRow& row, const char* column, const SYSTEMTIME& time, int32_t valid) {
  if (valid != 0) row.Set(column, DateOf(time));
}

// "%Xh": upper-case hexadecimal without leading zeros, then h.
Value HexText(uint8_t value) {
  char text[8];
  std::snprintf(text, sizeof text, "%Xh", value);
  return Value(text);
}

// A row of the node, its key begun.
DiagRow NodeRow(const QX7391_DIAGNOSTIC_INFO& info) {
  DiagRow row;
  row.Set("NetworkID", Value(info.networkId)).Set("NodeID", Integer16(info.nodeId));
  return row;
}

// How many entries of a list to store: the count, within the list's room. A count outside it
// is reported and fails the table.
int32_t EntriesToStore(int32_t count, int32_t capacity, const char* table, bool& withinRoom) {
  withinRoom = count >= 0 && count <= capacity;
  if (withinRoom) return count;
  prolarch::DebugLine("%d entries for [%s] given, room for %d.", count, table, capacity);
  return count < 0 ? 0 : capacity;
}

std::vector<DiagRow> MainRows(const QX7391_DIAGNOSTIC_INFO& info) {
  DiagRow row = NodeRow(info);
  SetDate(row, "DiagnosticAreaLastClear", info.lastClearTime, info.lastClearValid);
  row.Set("HighestStackLevel", Integer16(info.highestStackLevel))
      .Set("ReturnStackErrorCounter", Integer16(info.returnStackErrors))
      .Set("IrqSchedulerErrorCounter", Integer16(info.irqSchedulerErrors))
      .Set("SoftwareRebootCounter", Integer16(info.softwareReboots))
      .Set("PorRebootCounter", Integer16(info.porReboots))
      .Set("SoftwareRebootIdx", Integer16(info.softwareRebootIdx))
      .Set("PorRebootIdx", Integer16(info.porRebootIdx))
      .Set("SoftwareClearCounter", Integer16(info.softwareClears))
      .Set("SoftwareClearIdx", Integer16(info.softwareClearIdx))
      .Set("CommDownRebootCounter", Integer16(info.commDownReboots))
      .Set("CommDownRebootIdx", Integer16(info.commDownRebootIdx))
      .Set("ValidPatternAllCountCpu", Integer16(info.validPatternAllCountCpu))
      .Set("ValidPatternNewCountCpu", Integer16(info.validPatternNewCountCpu));
  SetDate(row, "InitCbeTime", info.initCbeTime, info.initCbeValid);
  row.Set("CcbeBufferErrCount", Integer16(info.ccbeBufferErrors))
      .Set("ValidPatternAllCountQb", Integer16(info.validPatternAllCountQb))
      .Set("ValidPatternNewCountQb", Integer16(info.validPatternNewCountQb))
      .Set("LabelErrorAddress1", Value(info.labelErrorAddress1))
      .Set("LabelErrorAddress2", Value(info.labelErrorAddress2))
      .Set("ValidPatternAllCountDia1", Integer16(info.validPatternAllCountDia1))
      .Set("ValidPatternNewCountDia", Integer16(info.validPatternNewCountDia))
      .Set("ValidPatternAllCountDia2", Integer16(info.validPatternAllCountDia2))
      .Set("TypeIdErrorAddress", Integer16(info.typeIdErrorAddress))
      .Set("DownloadTimeoutCount", Integer16(info.downloadTimeouts));
  return {row};
}

// A row of a table keyed by device type and loop, with a stamped address.
DiagRow AddressRow(const QX7391_DIAGNOSTIC_INFO& info, int32_t type, int32_t loop, const char* addressColumn,
                   uint16_t address, const SYSTEMTIME& time, int32_t valid) {
  DiagRow row = NodeRow(info);
  row.Set("TypeOfDevice", Integer16(type)).Set("LoopID", Integer16(loop)).Set(addressColumn, Value(address));
  SetDate(row, "Timestamp", time, valid);
  return row;
}

void AddLoopRows(std::vector<DiagRow>& rows, const QX7391_DIAGNOSTIC_INFO& info, int32_t type,
                 const char* addressColumn, const QX7391_DIAG_LOOP_ADDRESSES& loops) {
  for (int32_t i = 0; i < 10; ++i) {
    rows.push_back(AddressRow(info, type, i + 1, addressColumn, loops.addresses[i], loops.times[i], loops.valid[i]));
  }
}

void AddZoneRow(std::vector<DiagRow>& rows, const QX7391_DIAGNOSTIC_INFO& info, const char* addressColumn,
                const QX7391_DIAG_STAMPED_ADDRESS& zone) {
  rows.push_back(AddressRow(info, 3, 0, addressColumn, zone.address, zone.time, zone.valid));
}

std::vector<DiagRow> CbeErrorRows(const QX7391_DIAGNOSTIC_INFO& info) {
  std::vector<DiagRow> rows;
  AddLoopRows(rows, info, 1, "AddressOfCbe", info.detectorCbeErrors);
  AddLoopRows(rows, info, 2, "AddressOfCbe", info.moduleCbeErrors);
  AddZoneRow(rows, info, "AddressOfCbe", info.zoneCbeError);
  return rows;
}

std::vector<DiagRow> TypeIdErrorRows(const QX7391_DIAGNOSTIC_INFO& info) {
  std::vector<DiagRow> rows;
  AddLoopRows(rows, info, 2, "AddressOfStatus0", info.moduleTypeIdErrors);
  AddZoneRow(rows, info, "AddressOfStatus0", info.zoneTypeIdError);
  return rows;
}

std::vector<DiagRow> RebootTimeRows(const QX7391_DIAGNOSTIC_INFO& info) {
  std::vector<DiagRow> rows;
  for (int32_t type = 1; type <= 3; ++type) {
    const QX7391_DIAG_TIMES& times = info.rebootTimes[type - 1];
    for (int32_t i = 0; i < 10; ++i) {
      DiagRow row = NodeRow(info);
      row.Set("TypeOfReboot", Integer16(type)).Set("ArrayIdx", Integer16(i + 1));
      SetDate(row, "Timestamp", times.times[i], times.valid[i]);
      rows.push_back(std::move(row));
    }
  }
  return rows;
}

std::vector<DiagRow> SoftwareClearRows(const QX7391_DIAGNOSTIC_INFO& info) {
  std::vector<DiagRow> rows;
  for (int32_t i = 0; i < 7; ++i) {
    DiagRow row = NodeRow(info);
    row.Set("ArrayIdx", Integer16(i + 1));
    SetDate(row, "Timestamp", info.softwareClearTimes[i], info.softwareClearValid[i]);
    for (int32_t p = 0; p < 5; ++p) {
      row.Set("ValidPattern" + std::to_string(p + 1), Integer16(info.softwareClearPatterns[i][p]));
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

// The columns of one entry of each counted list, after the node's key.
void SetValidPatternColumns(DiagRow& row, const QX7391_DIAG_VALID_PATTERN& entry) {
  row.Set("Assembly", Integer16(entry.assembly))
      .Set("Bank", Integer16(entry.bank))
      .Set("ValidPattern", Integer16(entry.pattern))
      .Set("ValidPatternAsciiHex", HexText(entry.pattern))
      .Set("SavedValue1", Integer16(entry.savedValue1))
      .Set("SavedValueAsciiHex1", HexText(entry.savedValue1))
      .Set("SavedValue2", Integer16(entry.savedValue2))
      .Set("SavedValueAsciiHex2", HexText(entry.savedValue2))
      .Set("SavedCount1", Integer16(entry.savedCount1))
      .Set("SavedCount2", Integer16(entry.savedCount2));
}

void SetCommFailColumns(DiagRow& row, const QX7391_DIAG_COMM_FAIL& entry) {
  row.Set("FailMessageIdx", Integer16(entry.index))
      .Set("MessageDestination", Integer16(entry.destination))
      .Set("CommFailType", Integer16(entry.commFailType))
      .Set("MessageSource", Integer16(entry.messageSource))
      .Set("ScbAddress", Integer16(entry.scbAddress))
      .Set("MessageSize", Integer16(entry.messageSize))
      .Set("MessageType", Integer16(entry.messageType))
      .Set("PacketSize", Integer16(entry.packetSize))
      .Set("Checksum", Integer16(entry.checksum));
}

void SetCommErrorColumns(DiagRow& row, const QX7391_DIAG_COMM_ERR& entry) {
  row.Set("TypeOfCommErr", Integer16(entry.type))
      .Set("Assembly", Integer16(entry.assembly))
      .Set("Count", Integer16(entry.count));
}

void SetAssemblyErrorColumns(DiagRow& row, const QX7391_DIAG_ASSEMBLY_ERR& entry) {
  row.Set("Assembly", Integer16(entry.assembly))
      .Set("HighestQueue", Value(entry.highestQueue))
      .Set("HeadSave", Value(entry.headSave))
      .Set("TailSave", Value(entry.tailSave))
      .Set("WatchdogUpdateCount", Value(entry.watchdogUpdateCount));
}

DiagRow OverflowRow(const QX7391_DIAGNOSTIC_INFO& info, int32_t assembly, const uint8_t (&packet)[QX7391_DIAG_PACKET_SIZE],
                    uint8_t counter) {
  DiagRow row = NodeRow(info);
  row.Set("Assembly", Integer16(assembly));
  for (int32_t i = 0; i < QX7391_DIAG_PACKET_SIZE; ++i) row.Set("Pkt" + std::to_string(i + 1), Integer16(packet[i]));
  row.Set("Counter", Integer16(counter));
  return row;
}

std::vector<DiagRow> OverflowRows(const QX7391_DIAGNOSTIC_INFO& info) {
  std::vector<DiagRow> rows;
  rows.push_back(OverflowRow(info, 12, info.overflow12Packet, info.overflow12Counter));
  rows.push_back(OverflowRow(info, 13, info.overflow13Packet, info.overflow13Counter));
  for (int32_t assembly = 1; assembly <= 10; ++assembly) {
    rows.push_back(OverflowRow(info, assembly, info.overflowPackets[assembly - 1], info.overflowCounters[assembly - 1]));
  }
  return rows;
}

// One table in one locked step: each row stored by its key.
LEDGERIO_MGR_ERR WriteTable(const DiagTable& table, const std::vector<DiagRow>& rows, const char* path) {
  std::string criteria = KeyCriteria({"NetworkID", "NodeID"});
  for (const std::string& column : table.keyColumns) criteria += " AND [" + column + "] = ?";
  const size_t keyCount = 2 + table.keyColumns.size();
  const auto store = [&](Recordset& rs, const DiagRow& row) {
    std::vector<Value> key;
    for (size_t i = 0; i < keyCount; ++i) key.push_back(row.fields[i].second);
    EditOrAdd(rs, criteria, key);
    for (const auto& [column, value] : row.fields) rs.SetField(column, value);
    rs.Update();
  };
  return WithLockedDatabase(DatabaseSource::AtPath(path), kReportAs3, [&](Database& db) {
    return StoreRecords(db, table.name, rows.data(), static_cast<uint16_t>(rows.size()), store);
  });
}

// A table of a counted list: a row for each entry within the list's room.
template <typename Entry, size_t Capacity>
LEDGERIO_MGR_ERR WriteCountedTable(const DiagTable& table, const QX7391_DIAGNOSTIC_INFO& info,
                                   const Entry (&entries)[Capacity], int32_t count,
                                   void (*setColumns)(DiagRow&, const Entry&), const char* path) {
  bool withinRoom = true;
  const int32_t stored = EntriesToStore(count, static_cast<int32_t>(Capacity), table.name, withinRoom);
  std::vector<DiagRow> rows;
  for (int32_t i = 0; i < stored; ++i) {
    DiagRow row = NodeRow(info);
    setColumns(row, entries[i]);
    rows.push_back(std::move(row));
  }
  const LEDGERIO_MGR_ERR result = WriteTable(table, rows, path);
  return withinRoom ? result : LEDGERIO_MGR_DATABASE_ERROR;
}

}  // namespace
}  // namespace ledgerio

using namespace ledgerio;

LEDGERIO_MGR_ERR WriteDiagnosticInfoToDatabaseQX7391(const QX7391_DIAGNOSTIC_INFO* info, const char* path) {
  if (info == nullptr) {
    prolarch::DebugLine("No diagnostics given for [%s].", path ? path : "");
    return LEDGERIO_MGR_DATABASE_ERROR;
  }
  const QX7391_DIAGNOSTIC_INFO& d = *info;
  const LEDGERIO_MGR_ERR results[] = {
      WriteTable({"QX7391DiagMain", {}}, MainRows(d), path),
      WriteTable({"QX7391DiagCbeErrs", {"TypeOfDevice", "LoopID"}}, CbeErrorRows(d), path),
      WriteTable({"QX7391DiagRebootTimes", {"TypeOfReboot", "ArrayIdx"}}, RebootTimeRows(d), path),
      WriteTable({"QX7391DiagSoftwareClearTimes", {"ArrayIdx"}}, SoftwareClearRows(d), path),
      WriteTable({"QX7391DiagTypeIdErrs", {"TypeOfDevice", "LoopID"}}, TypeIdErrorRows(d), path),
      WriteCountedTable({"QX7391DiagValidPatterns", {"Assembly", "Bank", "ValidPattern"}}, d, d.validPatterns,
                        d.validPatternCount, SetValidPatternColumns, path),
      WriteCountedTable({"QX7391DiagCommFailMessages", {"FailMessageIdx", "MessageDestination"}}, d, d.commFails,
                        d.commFailCount, SetCommFailColumns, path),
      WriteCountedTable({"QX7391DiagCommErrs", {"TypeOfCommErr", "Assembly"}}, d, d.commErrs, d.commErrCount,
                        SetCommErrorColumns, path),
      WriteCountedTable({"QX7391DiagAssemblyErrs", {"Assembly"}}, d, d.assemblyErrs, d.assemblyErrCount,
                        SetAssemblyErrorColumns, path),
      WriteTable({"QX7391DiagOverflow", {"Assembly"}}, OverflowRows(d), path),
  };
  for (LEDGERIO_MGR_ERR result : results) {
    if (result != LEDGERIO_MGR_SUCCESS) return LEDGERIO_MGR_DATABASE_ERROR;
  }
  return LEDGERIO_MGR_SUCCESS;
}
