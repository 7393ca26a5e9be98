#pragma once
#include <cstdint>
#include <ctime>

#include <prolarch/export.h>

// Hooks for tests of the library and of its callers; the programs never call them.

// How long an operation waits for the manager lock before it gives up with 6.
inline constexpr uint32_t LEDGERIO_LOCK_WAIT_MS = 10000;

// The wait in force, and a shorter one for a test (LEDGERIO_LOCK_WAIT_MS restores it).
PROLARCH_EXPORT uint32_t GetLedgerioLockWaitMs();
PROLARCH_EXPORT void SetLedgerioLockWaitMsForTesting(uint32_t milliseconds);

// Takes and releases the manager lock on the calling thread, as another operation would.
PROLARCH_EXPORT void HoldLedgerioLockForTesting();
PROLARCH_EXPORT void ReleaseLedgerioLockForTesting();

// The local time that time stamps take from now on; null restores the computer's clock.
PROLARCH_EXPORT void SetLedgerioLocalTimeForTesting(const std::tm* fixed);

// Back to the state at load: nothing bound, app type 0, no history event waiting, the product
// wait and the real clock.
PROLARCH_EXPORT void ResetLedgerioForTesting();
