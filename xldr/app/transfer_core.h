#pragma once
#include <cstdint>
#include <string>

#include <prolarch/kvn_message.h>
#include <prolarch/xldr/resource_ids.h>

// The transfer scheduler with the one operation the main dialog runs at a time, and the link's
// callbacks while a transfer may run. The program hosts the real core; tests put a recording
// one in its place.
class TRANSFER_CORE {
public:
  virtual ~TRANSFER_CORE() = default;
  // Creates the node's operation and queues it; the scheduler starts it at its next tick.
  virtual void SubmitOperation(uint8_t node, uint32_t kind, uint32_t flags, const std::string& databasePath) = 0;
  virtual bool HasOperation() const = 0;
  // The link's callbacks outside the diagnostics reset: failures are counted and logged, and
  // statuses and frames reach the operation.
  virtual void OnCommStatus(unsigned char unused, uint32_t sequence, unsigned char status) = 0;
  virtual void OnCommMessage(const KVN_MESSAGE* frame) = 0;
  virtual void ResetFailureCount() = 0;
  // Destroys the operation once the scheduler has reported that nothing runs.
  virtual void FreeOperation() = 0;
  // Asks the user whether to abort everything; the answer arrives later.
  virtual void AbortAllWithPrompt() = 0;
  virtual void Shutdown() = 0;
};
