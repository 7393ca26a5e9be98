#include <prolarch/ledgerio/network_status.h>

#include <string>

#include "field_values.h"
#include "network_rows.h"

namespace ledgerio {
namespace {

const DatabaseSource kRunTime = DatabaseSource::Bound(DATABASE_TYPE_RUN_TIME);

// A Long column takes a 32-bit counter as it is.
Value Long(uint32_t counter) { return Value(static_cast<int32_t>(counter)); }

}  // namespace
}  // namespace ledgerio

using namespace ledgerio;

LEDGERIO_MGR_ERR WriteNetworkStatsToDatabase(const NETWORK_STATISTICS& stats) {
  return WithLockedDatabase(kRunTime, kLockedAs16, [&](Database& db) {
    return UpsertRow(db, "Network Statistics", kDenyAll, KeyCriteria({"Node Address"}), {Value(stats.nodeAddress)},
                     [&](Recordset& rs, bool) {
                       rs.SetField("Node Address", Long(stats.nodeAddress));
                       rs.SetField("BFI Failures", Long(stats.bfiFailures));
                       rs.SetField("CRC Failures", Long(stats.crcFailures));
                       rs.SetField("Reconns Initiated", Long(stats.reconnectionsInitiated));
                       rs.SetField("Messages Transmitted", Long(stats.messagesTransmitted));
                       rs.SetField("Messages Received", Long(stats.messagesReceived));
                       rs.SetField("Visible Nodes", Long(stats.visibleNodes));
                       rs.SetField("Off-Line Transitions", Long(stats.offLineTransitions));
                       rs.SetField("Recons Seen", Long(stats.reconnectionsSeen));
                       rs.SetField("Sleep Mode Entered", Long(stats.sleepModeEntries));
                       rs.SetField("Heartbeats Transferred", Long(stats.heartbeatsTransferred));
                       rs.SetField("Heartbeats Received", Long(stats.heartbeatsReceived));
                       rs.SetField("Triple Broadcast", Long(stats.tripleBroadcasts));
                       rs.SetField("Triple Broadcast Received", Long(stats.tripleBroadcastsReceived));
                       rs.SetField("Buffers Full", Long(stats.buffersFull));
                     });
  });
}

LEDGERIO_MGR_ERR WriteQNPPortStatsToDatabase(const TMX_232_STATISTICS& stats, const char* port, uint8_t nodeAddress) {
  const Value portText = port ? Value(port) : Value();
  return WithLockedDatabase(kRunTime, kLockedAs16, [&](Database& db) {
    return UpsertRow(db, "QNP Port Statistics", kDenyAll, KeyCriteria({"Node Address", "Port"}),
                     {Value(nodeAddress), portText}, [&](Recordset& rs, bool) {
                       rs.SetField("Node Address", Integer16(nodeAddress));
                       rs.SetField("Port", portText);
                       rs.SetField("NoCAckCounter", Long(stats.noCAckCounter));
                       rs.SetField("BadCrcCounter", Long(stats.badCrcCounter));
                       rs.SetField("ByteTimeoutCounter", Long(stats.byteTimeoutCounter));
                       rs.SetField("MaxXmitRetryCounter", Long(stats.maxXmitRetryCounter));
                     });
  });
}
