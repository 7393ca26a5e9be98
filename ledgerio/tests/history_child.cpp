// Buffers ten history events in the history database named by its argument, then ends normally
// without a flush of its own.
#include <prolarch/ledgerio/history.h>

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  if (BindDatabaseToLedgerioMgr(argv[1], DATABASE_TYPE_HISTORY) != LEDGERIO_MGR_BOUND_EXISTING) return 3;
  for (int32_t id = 1; id <= 10; ++id) {
    CURRENT_EVENT event;
    event.eventIdentifier = id;
    if (WriteHistoryEvent(event, false) != LEDGERIO_MGR_EVENT_BUFFERED) return 4;
  }
  return 0;
}
