#include <prolarch/ledgerio/network_status.h>

#include <string>

#include <prolarch/platform/debug_line.h>
#include "field_values.h"
#include "network_rows.h"
#include "own_lines.h"

namespace ledgerio {
namespace {

constexpr const char* kNodeTable = "Node";
constexpr const char* kProgrammingTable = "LVQProgramming";
const std::string kNodeCriteria = KeyCriteria({"NetworkID", "Node"});

const DatabaseSource kAdmin = DatabaseSource::Bound(DATABASE_TYPE_ADMIN);

void SetNodeKey(Recordset& rs, int32_t networkId, int32_t node) {
  rs.SetField("NetworkID", Value(networkId));
  rs.SetField("Node", Integer16(node));
}

// The lines of the "Node" writers: "Mutex error in <name>, Node: <node>" and "Error in <name>,
// DBERR: <number>" followed by the details of the call.
OwnLines NodeLines(const char* name, int32_t node, std::function<void(int32_t)> databaseError) {
  return {[name, node] { prolarch::DebugLine("Mutex error in %s, Node: %d", name, node); }, std::move(databaseError)};
}

// Edits the first row of the table of programming flags, or adds it when there is none.
template <typename Set>
LEDGERIO_MGR_ERR WriteProgrammingFlags(Set&& set) {
  return WithLockedDatabase(kAdmin, kLockedAs16, [&](Database& db) {
    Recordset rs = OpenTable(db, kProgrammingTable, kDenyAll);
    if (rs.Eof())
      rs.AddNew();
    else
      rs.Edit();
    set(rs);
    rs.Update();
    rs.Close();
    return LEDGERIO_MGR_SUCCESS;
  });
}

Value FlagByte(bool flag) { return Value(static_cast<uint8_t>(flag ? 1 : 0)); }

}  // namespace
}  // namespace ledgerio

using namespace ledgerio;

LEDGERIO_MGR_ERR WriteNodeOnlineStatusToDatabase(int32_t networkId, uint8_t node, KELVA_NODE type,
                                                 nodeCondition state) {
  const OwnLines lines = NodeLines("WriteNodeOnlineStatusToDatabase", node, [&](int32_t number) {
    prolarch::DebugLine("Error in WriteNodeOnlineStatusToDatabase, DBERR: %d, NetID: %d, Node: %d, Type: %d, State: %d", number,
              networkId, node, static_cast<int32_t>(type), static_cast<int32_t>(state));
  });
  return WithLockedDatabase(kAdmin, kLockedAs16, lines, [&](Database& db) {
    return UpsertRow(db, kNodeTable, kDenyWrite, kNodeCriteria, {Value(networkId), Value(node)},
                     [&](Recordset& rs, bool) {
                       SetNodeKey(rs, networkId, node);
                       rs.SetField("Type", Integer16(static_cast<int32_t>(type)));
                       rs.SetField("State", Integer16(static_cast<int32_t>(state)));
                     });
  });
}

LEDGERIO_MGR_ERR RemoveNodeOnlineStatusEntryFromDatabase(int32_t networkId, uint8_t node) {
  const OwnLines lines = NodeLines("RemoveNodeOnlineStatusEntryFromDatabase", node, [&](int32_t number) {
    prolarch::DebugLine("Error in RemoveNodeOnlineStatusEntryFromDatabase, DBERR: %d, Node: %d", number, node);
  });
  return WithLockedDatabase(kAdmin, kLockedAs16, lines, [&](Database& db) {
    Recordset rs = OpenTable(db, kNodeTable, kDenyAll);
    if (rs.FindFirst(kNodeCriteria, {Value(networkId), Value(node)})) rs.Delete();
    rs.Close();
    return LEDGERIO_MGR_SUCCESS;
  });
}

LEDGERIO_MGR_ERR WriteSilenceStatusInfoToDatabase(int32_t networkId, uint8_t node, int32_t silenceStatus) {
  const OwnLines lines = NodeLines("WriteSilenceStatusInfoToDatabase", node, [&](int32_t number) {
    prolarch::DebugLine("Error in WriteSilenceStatusInfoToDatabase, DBERR: %d, Node: %d, Silence Stat: %d", number, node,
              silenceStatus);
  });
  return WithLockedDatabase(kAdmin, kLockedAs16, lines, [&](Database& db) {
    return UpsertRow(db, kNodeTable, kDenyWrite, kNodeCriteria, {Value(networkId), Value(node)},
                     [&](Recordset& rs, bool added) {
                       if (added) SetNodeKey(rs, networkId, node);
                       rs.SetField("Silence Status", Integer16(silenceStatus));
                     });
  });
}

LEDGERIO_MGR_ERR WriteLocalCsxNodeIdToDatabase(int32_t networkId, int16_t node, KELVA_NODE type) {
  const int32_t typeNumber = type;
  return WithLockedDatabase(kAdmin, kLockedAs16, [&](Database& db) {
    return UpsertRow(db, kNodeTable, kDenyAll, KeyCriteria({"Type"}), {Value(typeNumber)},
                     [&](Recordset& rs, bool added) {
                       SetNodeKey(rs, networkId, node);
                       rs.SetField("State", Integer16(node != 0 ? 2 : 1));
                       if (added) rs.SetField("Type", Integer16(typeNumber));
                     });
  });
}

LEDGERIO_MGR_ERR WriteTimekeeperInfoToDatabase(uint8_t timeKeeperId, bool isTimeKeeper) {
  return WriteProgrammingFlags([&](Recordset& rs) {
    rs.SetField("TimeKeeper", FlagByte(isTimeKeeper));
    rs.SetField("TimeKeeperID", Integer16(timeKeeperId));
  });
}

LEDGERIO_MGR_ERR WriteWiringStyleInfoToDatabase(bool style4) {
  return WriteProgrammingFlags([&](Recordset& rs) { rs.SetField("Style4", FlagByte(style4)); });
}
