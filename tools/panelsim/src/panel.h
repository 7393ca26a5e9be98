#pragma once
// The panel node's side of the link: what it answers to each master frame, the replies it
// holds for the next polls, the memory it serves and stores, and the scripted faults. It does
// no I/O and reads no clock: the caller gives the time.

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "panelsim/fault_script.h"
#include "panelsim/frames.h"
#include "panelsim/memory_image.h"
#include "panelsim/system_record.h"

namespace panelsim {

class Panel {
 public:
  using Notes = std::function<void(const std::string&)>;

  Panel(SystemRecord system, FaultScript faults, Notes notes);

  // The answer to one master frame that ended at `nowMs` (milliseconds since the start, on
  // the scaled clock of the fault script); nullopt: the panel says nothing.
  std::optional<Bytes> answer(std::span<const uint8_t> frame, double nowMs);

  MemoryImage& memory() { return memory_; }
  const MemoryImage& memory() const { return memory_; }

  // True once after a command that changed the memory as a whole (final, diagnostics reset).
  bool takeSaveRequest();

 private:
  struct PendingReply {
    Bytes message;  // without checksum
    bool mayLoseLead = false;
  };

  std::optional<std::string> rejectMessage(std::span<const uint8_t> frame) const;
  void startSilences(double nowMs);
  void fallSilent(const Silence& silence, double nowMs);
  void act(std::span<const uint8_t> frame, double nowMs);
  void readBlocks(std::span<const uint8_t> frame);
  void storeBlock(std::span<const uint8_t> frame, double nowMs);
  void systemCommand(uint8_t command);
  Bytes systemReply() const;
  std::optional<Bytes> nextDataReply();
  PendingReply nextBlockReply();
  void note(const std::string& text) const;

  SystemRecord system_;
  FaultScript faults_;
  Notes notes_;
  MemoryImage memory_;

  std::deque<PendingReply> pending_;
  std::deque<BlockAddress> blockRun_;
  // The blocks of System Data stored since the start: the reply takes their fields from memory.
  std::vector<BlockAddress> systemDataStored_;
  double silentUntilMs_ = 0;
  bool saveRequested_ = false;

  uint32_t messagesHeard_ = 0;
  uint32_t messagesAnswered_ = 0;
  uint32_t dataRepliesSent_ = 0;
  uint32_t blocksServed_ = 0;
  uint32_t blocksReceived_ = 0;
};

}  // namespace panelsim
