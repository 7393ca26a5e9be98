// The system record reply: the node's system block as the panel holds it.
#include <algorithm>

#include <prolarch/qx7391/read_messages.h>

#include "message_frame.h"
#include "system_fields.h"

namespace block = qx7391::system_block;
using qx7391::FlagOf;

static_assert(QX7391_SYSTEM_MESSAGE::kReplyLength == qx7391::kFrameHeader + block::kLength);

namespace {

constexpr int kLoops = 10;
constexpr int kAnnunciators = 32;
constexpr int32_t kStyle4 = 4;
constexpr int32_t kStyle6 = 6;

// The panel keeps the local-mode limits offset: detectors as the address below the limit
// (99 and up for none), monitor and control modules 98 above it (198 and up for none).
// A module byte below 98 names no limit either.
uint8_t LibDetOfPanel(uint8_t value) { return value < 99 ? static_cast<uint8_t>(value + 1) : 0; }
uint8_t LibModuleOfPanel(uint8_t value) { return value >= 98 && value < 198 ? static_cast<uint8_t>(value - 98) : 0; }

bool LoopFlag(const unsigned char* payload, size_t pair, int loop) {
  return FlagOf(payload[pair + block::LoopByte(loop)], block::LoopBit(loop)) != 0;
}

// The reply interleaves the two mode pairs that the programming message keeps apart: [89]
// detector modes of loops 1-8, [90] module modes of loops 1-8, [91] and [92] those of loops
// 9-10.
constexpr size_t kReplyDetectorModes = 89;
constexpr size_t kReplyModuleModes = 90;

bool ReplyModeFlag(const unsigned char* payload, size_t first, int loop) {
  return FlagOf(payload[first + 2 * block::LoopByte(loop)], block::LoopBit(loop)) != 0;
}

}  // namespace

bool QX7391_SYSTEM_MESSAGE::Decode(const unsigned char* payload, uint32_t frameLength, QX7391_SYSTEM_DATA* system) {
  if (system == nullptr || !qx7391::FrameIsExactly(payload, frameLength, kReplyLength)) return false;
  system->pointType = DEVICE_PANEL;
  system->networkId = 0;
  system->node = payload[block::kNode];

  qx7391::PanelTextToField(system->jobName, payload + block::kJobName, block::kJobNameLength);

  system->loopStyle[0] = system->detectorMode[0] = system->moduleMode[0] = 0;
  for (int loop = 1; loop <= kLoops; ++loop) {
    const bool installed = LoopFlag(payload, block::kLoopsInstalled, loop);
    system->loopStyle[loop] = !installed ? 0 : LoopFlag(payload, block::kLoopsStyle6, loop) ? kStyle6 : kStyle4;
    system->detectorMode[loop] = installed && ReplyModeFlag(payload, kReplyDetectorModes, loop) ? 1 : 0;
    system->moduleMode[loop] = installed && ReplyModeFlag(payload, kReplyModuleModes, loop) ? 1 : 0;
  }
  system->qx7391Database = FlagOf(payload[block::kLoopsInstalled + 1], block::kFourLoopBit) ? 0 : 1;

  system->annunciatorInstalled[0] = 0;
  for (int annunciator = 1; annunciator <= kAnnunciators; ++annunciator) {
    system->annunciatorInstalled[annunciator] =
        FlagOf(payload[block::kAnnunciators + (annunciator - 1) / 8], (annunciator - 1) % 8);
  }

  for (const block::ValueRun& run : block::kValueRuns) {
    size_t offset = run.offset;
    for (block::ByteField field : run.fields) {
      if (field == nullptr) break;
      system->*field = payload[offset++];
    }
  }
  system->libDet = LibDetOfPanel(payload[block::kLibDet]);
  system->libMon = LibModuleOfPanel(payload[block::kLibMon]);
  system->libCtrl = LibModuleOfPanel(payload[block::kLibCtrl]);

  for (const block::FlagByte& flags : block::kFlagBytes) {
    int bit = flags.firstBit;
    for (block::ByteField field : flags.fields) {
      if (field == nullptr) break;
      system->*field = FlagOf(payload[flags.offset], bit++);
    }
  }
  // The panel keeps "blink off", the record "blink on".
  system->deviceBlink = FlagOf(payload[block::kFlags67], block::kDeviceBlinkOffBit) ? 0 : 1;

  std::copy_n(payload + block::kDatabaseIdentifier, 4, system->databaseIdentifier);
  system->internationalAlarm = FlagOf(payload[block::kInternationalAlarm], 0);
  system->signalSilenceInhibitMode = FlagOf(payload[block::kSignalSilenceInhibitMode], 0);
  system->improvedDiagnosticsPresent =
      payload[block::kImprovedDiagnostics] == block::kImprovedDiagnosticsPattern ? 1 : 0;
  return true;
}
