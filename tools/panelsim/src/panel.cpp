#include "panel.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <utility>

namespace panelsim {

namespace {

// Offsets in the master's frames.
constexpr size_t kRequestFirst = 2;  // 40 33: type, bank, start page, start half, end page, end half
constexpr size_t kBlockAddress = 2;  // 40 34: type, bank, page, half, 128 data bytes, next block
constexpr size_t kBlockData = 6;
constexpr size_t kCommandByte = 2;   // 40 61: the command

constexpr uint8_t kFinalCommand = 1;
constexpr uint8_t kResetDiagnosticsCommand = 2;

// The request that ends an aborted reading rather than asking for a block.
constexpr std::array<uint8_t, 6> kEndOfReading{4, 0, 0, 0, 0, 0};

bool every(uint32_t period, uint32_t count) {
  return period != 0 && count % period == 0;
}

template <typename T>
bool contains(const std::vector<T>& items, const T& item) {
  return std::ranges::find(items, item) != items.end();
}

std::string hex(uint32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%02X", value);
  return text;
}

std::string describe(const BlockAddress& b) {
  char text[48];
  std::snprintf(text, sizeof text, "block %u/%u %04X", b.memoryType, b.bank, b.panelAddress());
  return text;
}

BlockAddress blockAt(std::span<const uint8_t> bytes) {
  return {bytes[0], bytes[1], bytes[2], bytes[3]};
}

// Blocks are numbered two to a page so that a run can be counted through.
unsigned blockNumber(uint8_t page, uint8_t half) {
  return page * 2u + (half == 1 ? 1u : 0u);
}

}  // namespace

Panel::Panel(SystemRecord system, FaultScript faults, Notes notes)
    : system_(std::move(system)), faults_(std::move(faults)), notes_(std::move(notes)) {
  for (const Silence& s : faults_.silences) {
    if (s.fromMessage == 0 && !s.afterStoring) silentUntilMs_ = std::max<double>(silentUntilMs_, s.milliseconds);
  }
}

std::optional<Bytes> Panel::answer(std::span<const uint8_t> frame, double nowMs) {
  if (isPoll(frame)) {
    if (nowMs < silentUntilMs_) {
      note("silent: poll not answered");
      return std::nullopt;
    }
    std::optional<Bytes> data = nextDataReply();
    return data ? std::move(*data) : Bytes(kAcknowledge.begin(), kAcknowledge.end());
  }
  if (const std::optional<std::string> reason = rejectMessage(frame)) {
    note(*reason);
    return std::nullopt;
  }
  ++messagesHeard_;
  if (faults_.ignoreMessagesFrom != 0 && messagesHeard_ >= faults_.ignoreMessagesFrom) {
    note("fault: message " + std::to_string(messagesHeard_) + " ignored, polls still acknowledged");
    return std::nullopt;
  }
  startSilences(nowMs);
  if (nowMs < silentUntilMs_) {
    note("silent: message " + std::to_string(messagesHeard_) + " not heard");
    return std::nullopt;
  }
  act(frame, nowMs);
  if (nowMs < silentUntilMs_) return std::nullopt;  // fell silent on what it just did
  ++messagesAnswered_;
  if (every(faults_.controlReplyEvery, messagesAnswered_)) {
    note("fault: AB CD 76 instead of the acknowledge");
    return Bytes(kControlReply.begin(), kControlReply.end());
  }
  return Bytes(kAcknowledge.begin(), kAcknowledge.end());
}

bool Panel::takeSaveRequest() {
  return std::exchange(saveRequested_, false);
}

std::optional<std::string> Panel::rejectMessage(std::span<const uint8_t> frame) const {
  if (frame.size() < 3 || frame[0] != kMessageLead) return "not a master frame: ignored";
  if (!checksumHolds(frame)) return "bad checksum: ignored";
  const std::optional<size_t> length = masterFrameLength(frame);
  if (length && *length != frame.size()) {
    return "wrong length for function " + hex(frame[1]) + ": ignored";
  }
  return std::nullopt;
}

void Panel::startSilences(double nowMs) {
  for (const Silence& s : faults_.silences) {
    if (s.afterStoring || s.fromMessage != messagesHeard_) continue;
    fallSilent(s, nowMs);
  }
}

void Panel::fallSilent(const Silence& silence, double nowMs) {
  silentUntilMs_ = std::max(silentUntilMs_, nowMs + silence.milliseconds);
  note("fault: silent for " + std::to_string(silence.milliseconds) + " ms");
}

void Panel::act(std::span<const uint8_t> frame, double nowMs) {
  switch (frame[1]) {
    case kSystemRequest:
      pending_.push_back({systemReply(), false});
      note("system information waits for the next poll");
      break;
    case kMemoryBlockRequest: readBlocks(frame); break;
    case kMemoryBlock: storeBlock(frame, nowMs); break;
    case kSystemCommand: systemCommand(frame[kCommandByte]); break;
    default: note("function " + hex(frame[1]) + " acknowledged, not acted on"); break;
  }
}

void Panel::readBlocks(std::span<const uint8_t> frame) {
  const std::span<const uint8_t> request = frame.subspan(kRequestFirst, kEndOfReading.size());
  // A new request replaces whatever remained of the last run.
  blockRun_.clear();
  if (std::ranges::equal(request, kEndOfReading)) {
    note("end of reading");
    return;
  }
  const uint8_t type = request[0];
  const uint8_t bank = request[1];
  if (!spaceOffset(type, bank)) {
    note("memory type " + std::to_string(type) + " does not exist: nothing to read");
    return;
  }
  const unsigned first = blockNumber(request[2], request[3]);
  const unsigned last = blockNumber(request[4], request[5]);
  if (last < first) {
    note("the range ends before it starts: nothing to read");
    return;
  }
  for (unsigned n = first; n <= last; ++n) {
    blockRun_.push_back(
        {type, bank, static_cast<uint8_t>(n / 2), static_cast<uint8_t>(n % 2)});
  }
  note("reading " + std::to_string(blockRun_.size()) + " blocks from " +
       describe(blockRun_.front()));
}

void Panel::storeBlock(std::span<const uint8_t> frame, double nowMs) {
  ++blocksReceived_;
  const BlockAddress block = blockAt(frame.subspan(kBlockAddress));
  const std::span<const uint8_t, kBlockSize> data(frame.data() + kBlockData, kBlockSize);
  if (memory_.writeBlock(block, data)) {
    note("stored " + describe(block) + " (block " + std::to_string(blocksReceived_) + ")");
    if (holdsSystemData(block) && !contains(systemDataStored_, block)) {
      systemDataStored_.push_back(block);
    }
    for (const Silence& s : faults_.silences) {
      if (s.afterStoring == block) fallSilent(s, nowMs);
    }
  } else {
    note(describe(block) + " has no place in memory: not stored");
  }
  for (const DownloadStatusReply& r : faults_.downloadStatusReplies) {
    if (r.afterBlock != blocksReceived_) continue;
    const BlockAddress& at = r.block;
    pending_.push_back(
        {{kMessageLead, kDownloadStatus, r.flags, at.memoryType, at.bank, at.page, at.half},
         true});
    note("fault: download status " + hex(r.flags) + " for " + describe(at) +
         " waits for the next poll");
  }
}

void Panel::systemCommand(uint8_t command) {
  switch (command) {
    case kFinalCommand:
      memory_.markDownloadComplete();
      saveRequested_ = true;
      note("final command: download marked complete");
      break;
    case kResetDiagnosticsCommand:
      memory_.clearDiagnosticAreas();
      saveRequested_ = true;
      note("diagnostics reset: diagnostic areas cleared");
      break;
    default: note("system command " + hex(command) + " acknowledged, not acted on"); break;
  }
}

Bytes Panel::systemReply() const {
  Bytes reply = systemReplyMessage(system_);
  for (const BlockAddress& block : systemDataStored_) {
    overlaySystemData(reply, system_, memory_, block);
  }
  return reply;
}

std::optional<Bytes> Panel::nextDataReply() {
  PendingReply reply;
  if (!pending_.empty()) {
    reply = std::move(pending_.front());
    pending_.pop_front();
  } else if (!blockRun_.empty()) {
    reply = nextBlockReply();
  } else {
    return std::nullopt;
  }
  ++dataRepliesSent_;
  Bytes frame = appendChecksum(std::move(reply.message));
  if (every(faults_.badChecksumEvery, dataRepliesSent_)) {
    frame.back() = static_cast<uint8_t>(frame.back() + 1);
    note("fault: wrong checksum");
  }
  if (reply.mayLoseLead && faults_.loseLeadBytes > 0) {
    frame.erase(frame.begin(), frame.begin() + faults_.loseLeadBytes);
    note("fault: first " + std::to_string(faults_.loseLeadBytes) + " byte(s) lost");
  }
  return frame;
}

Panel::PendingReply Panel::nextBlockReply() {
  const uint32_t number = ++blocksServed_;
  if (contains(faults_.swapBlocks, number) && blockRun_.size() >= 2) {
    std::swap(blockRun_[0], blockRun_[1]);
    note("fault: blocks " + std::to_string(number) + " and " + std::to_string(number + 1) +
         " swapped");
  }
  const BlockAddress block = blockRun_.front();
  blockRun_.pop_front();
  if (contains(faults_.duplicateBlocks, number)) {
    blockRun_.push_front(block);
    note("fault: " + describe(block) + " goes out again");
  }
  Bytes message{kMessageLead, kMemoryBlock, block.memoryType, block.bank, block.page, block.half};
  message.resize(message.size() + kBlockSize);
  memory_.readBlock(block, std::span<uint8_t, kBlockSize>(message.data() + 6, kBlockSize));
  return {std::move(message), true};
}

void Panel::note(const std::string& text) const {
  if (notes_) notes_(text);
}

}  // namespace panelsim
