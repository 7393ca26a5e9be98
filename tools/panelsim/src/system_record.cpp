#include "panelsim/system_record.h"

#include <algorithm>

namespace panelsim {

namespace {

// Offsets in the reply's payload, which follows the two message bytes.
constexpr size_t kPayloadStart = 2;
constexpr size_t kPayloadLength = 108;
constexpr size_t kJobName = 2;
constexpr size_t kLoops1To8 = 42;
constexpr size_t kLoops9To10AndLayout = 43;
constexpr size_t kBoardFlags = 69;
constexpr size_t kNode = 70;
// Loops 1-8: detector modes, then module modes; loops 9-10 likewise in the next two bytes.
constexpr size_t kModes = 89;
constexpr size_t kDiagnosticsPattern = 107;

constexpr uint8_t kAlwaysSet = 0x04;
constexpr uint8_t kFourLoopLayout = 0x08;
constexpr uint8_t kQb5512Installed = 0x20;
constexpr uint8_t kImprovedDiagnostics = 0xDD;

// Where a download writes the System Data: runs of memory 3/0 and where each lands in the payload.
struct DataRun {
  uint8_t page;
  uint8_t from;
  uint8_t length;
  size_t to;
};
constexpr uint8_t kSystemDataType = 3;
constexpr uint8_t kSystemDataBank = 0;
constexpr DataRun kSystemData[] = {
    // 0x7B00-01 hold the loops and layout, which are the hardware's.
    {0x7B, 0x02, 7, 44},  // style-6 loops, pwrx, verification time, local-mode limits
    {0x7B, 0x13, 5, 61},  // timers and zone boundary
    {0x7C, 0x07, kJobNameLength, kJobName},
    {0x7D, 0x00, 0x17, 66},  // flags up to the verification count
    // Memory keeps the detector modes (loops 1-8, 9-10) before the module modes; the reply
    // interleaves them.
    {0x7D, 0x17, 1, kModes},
    {0x7D, 0x19, 1, kModes + 1},
    {0x7D, 0x18, 1, kModes + 2},
    {0x7D, 0x1A, 1, kModes + 3},
    {0x7D, 0x1B, 2, 93},
};

uint8_t* payloadOf(Bytes& message) { return message.data() + kPayloadStart; }

// What the node's hardware says, whatever its memory holds; no loop it lacks has a mode.
void putHardwareFacts(uint8_t* payload, const SystemRecord& record) {
  const auto loops1To8 = static_cast<uint8_t>(record.installedLoops & 0xFF);
  const auto loops9To10 = static_cast<uint8_t>((record.installedLoops >> 8) & 0x03);
  payload[kLoops1To8] = loops1To8;
  payload[kLoops9To10AndLayout] =
      loops9To10 | kAlwaysSet | (record.layout == Layout::FourLoop ? kFourLoopLayout : 0);
  payload[kModes] &= loops1To8;
  payload[kModes + 1] &= loops1To8;
  payload[kModes + 2] &= loops9To10;
  payload[kModes + 3] &= loops9To10;
  payload[kBoardFlags] = static_cast<uint8_t>((payload[kBoardFlags] & ~kQb5512Installed) |
                                              (record.qb5512Installed ? kQb5512Installed : 0));
  payload[kNode] = record.node;
  payload[kDiagnosticsPattern] = record.improvedDiagnostics ? kImprovedDiagnostics : 0;
}

}  // namespace

uint16_t allLoopsOf(Layout layout) {
  return layout == Layout::TenLoop ? 0x03FF : 0x000F;
}

Bytes systemReplyMessage(const SystemRecord& record) {
  Bytes message(kPayloadStart + kPayloadLength, 0);
  message[0] = kMessageLead;
  message[1] = kSystemReply;
  uint8_t* payload = payloadOf(message);

  const std::string job = record.jobName.substr(0, kJobNameLength);
  std::fill_n(payload + kJobName, kJobNameLength, ' ');
  std::ranges::copy(job, payload + kJobName);

  payload[kModes] = static_cast<uint8_t>(record.detectorModeLoops & 0xFF);
  payload[kModes + 1] = static_cast<uint8_t>(record.moduleModeLoops & 0xFF);
  payload[kModes + 2] = static_cast<uint8_t>(record.detectorModeLoops >> 8);
  payload[kModes + 3] = static_cast<uint8_t>(record.moduleModeLoops >> 8);
  putHardwareFacts(payload, record);
  return message;
}

bool holdsSystemData(const BlockAddress& block) {
  return block.memoryType == kSystemDataType && block.bank == kSystemDataBank &&
         block.half == 0 && std::ranges::any_of(kSystemData, [&](const DataRun& run) {
           return run.page == block.page;
         });
}

void overlaySystemData(Bytes& reply, const SystemRecord& record, const MemoryImage& memory,
                       const BlockAddress& block) {
  if (!holdsSystemData(block)) return;
  uint8_t* payload = payloadOf(reply);
  for (const DataRun& run : kSystemData) {
    if (run.page != block.page) continue;
    memory.read(kSystemDataType, kSystemDataBank, static_cast<uint16_t>(run.page * 256 + run.from),
                std::span(payload + run.to, run.length));
  }
  putHardwareFacts(payload, record);
}

}  // namespace panelsim
