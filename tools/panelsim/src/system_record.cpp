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

}  // namespace

uint16_t allLoopsOf(Layout layout) {
  return layout == Layout::TenLoop ? 0x03FF : 0x000F;
}

Bytes systemReplyMessage(const SystemRecord& record) {
  Bytes message(kPayloadStart + kPayloadLength, 0);
  message[0] = kMessageLead;
  message[1] = kSystemReply;
  uint8_t* payload = message.data() + kPayloadStart;

  const std::string job = record.jobName.substr(0, kJobNameLength);
  std::fill_n(payload + kJobName, kJobNameLength, ' ');
  std::ranges::copy(job, payload + kJobName);

  payload[kLoops1To8] = static_cast<uint8_t>(record.installedLoops & 0xFF);
  payload[kLoops9To10AndLayout] = static_cast<uint8_t>((record.installedLoops >> 8) & 0x03) |
                                  kAlwaysSet |
                                  (record.layout == Layout::FourLoop ? kFourLoopLayout : 0);
  const uint16_t detectors = record.detectorModeLoops & record.installedLoops;
  const uint16_t modules = record.moduleModeLoops & record.installedLoops;
  payload[kModes] = static_cast<uint8_t>(detectors & 0xFF);
  payload[kModes + 1] = static_cast<uint8_t>(modules & 0xFF);
  payload[kModes + 2] = static_cast<uint8_t>((detectors >> 8) & 0x03);
  payload[kModes + 3] = static_cast<uint8_t>((modules >> 8) & 0x03);
  if (record.qb5512Installed) payload[kBoardFlags] = kQb5512Installed;
  payload[kNode] = record.node;
  if (record.improvedDiagnostics) payload[kDiagnosticsPattern] = kImprovedDiagnostics;
  return message;
}

}  // namespace panelsim
