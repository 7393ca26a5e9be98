#pragma once
#include <cstdint>

#include <prolarch/current_event.h>
#include <prolarch/export.h>
#include <prolarch/ledgerio/ledgerio_mgr.h>

// The work tables in the run-time database (kind 2) from which the network's run-time programs
// print lists of events: one row per event, seven text fields ("LongEvent" 26, "Type" 20,
// "Label" 82, "AdditionalLabel" 46, and "EventAddress" 22, "Time" 20, "Date" 20, which refuse
// an empty text).

enum class PRINTING_WINDOW : int32_t {
  DetailFire = 0,       // "TempDetailEventFire"
  DetailNonFire = 1,    // "TempDetailEventNonFire"
  DisabledDevices = 2,  // "TempDisabledDevices"
};

// Creates the work table of `which`: 1; 3 when it exists already (it is neither dropped nor
// emptied) or `which` names none of the three; 6, 15 or 10 as any operation.
PROLARCH_EXPORT LEDGERIO_MGR_ERR CreateTemporaryPrintTableInDatabase(PRINTING_WINDOW which);

// Adds the event's row to the fire or the non-fire detail table, all seven fields. "LongEvent"
// is the event text, marked with "*" when the marker state is 1 and the marker exception is not
// 2. 3 at once for any other `which` or no event.
PROLARCH_EXPORT LEDGERIO_MGR_ERR WriteDetailEventToTempDatabase(const CURRENT_EVENT* event, PRINTING_WINDOW which);

// Adds the event's row to "TempDisabledDevices", without "LongEvent" and "AdditionalLabel".
PROLARCH_EXPORT LEDGERIO_MGR_ERR WriteDisabledDeviceToTempDatabase(const CURRENT_EVENT* event);
