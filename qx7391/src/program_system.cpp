// The system programming message: the node's system block as the panel keeps it.
#include <array>

#include <prolarch/qx7391/programming_messages.h>

#include "message_frame.h"
#include "system_fields.h"

namespace block = qx7391::system_block;
using qx7391::BitIf;

static_assert(QX7391_PROGRAM_SYSTEM::kLength == qx7391::kFrameHeader + block::kLength);

namespace {

constexpr int kLoops = 10;
constexpr int kAnnunciators = 32;
constexpr int32_t kStyle6 = 6;
constexpr uint8_t kAlwaysSet = 0x04;
constexpr uint8_t kNone = 255;

// The inverse of the reply's offsets; 0 (no limit) is kept as 255.
uint8_t LibDetOfRecord(uint8_t value) { return value == 0 ? kNone : static_cast<uint8_t>(value - 1); }
uint8_t LibModuleOfRecord(uint8_t value) { return value == 0 ? kNone : static_cast<uint8_t>(value + 98); }

void SetLoopFlag(uint8_t* body, size_t pair, int loop, bool set) {
  body[pair + block::LoopByte(loop)] |= BitIf(set, block::LoopBit(loop));
}

}  // namespace

bool QX7391_PROGRAM_SYSTEM::Encode(unsigned char* buffer, unsigned int size, unsigned int* length) const {
  if (system_ == nullptr) return qx7391::RefuseFrame(length);
  const QX7391_SYSTEM_DATA& s = *system_;
  std::array<uint8_t, kLength> frame{qx7391::kFrameLead, 0x22};
  // The block sits where the reply's payload sits, two bytes into the frame.
  uint8_t* body = frame.data() + qx7391::kFrameHeader;

  qx7391::FieldToPanelText(s.jobName, body + block::kJobName, block::kJobNameLength);

  for (int loop = 1; loop <= kLoops; ++loop) {
    const bool installed = s.loopStyle[loop] != 0;
    SetLoopFlag(body, block::kLoopsInstalled, loop, installed);
    SetLoopFlag(body, block::kLoopsStyle6, loop, s.loopStyle[loop] == kStyle6);
    SetLoopFlag(body, block::kDetectorMode, loop, installed && s.detectorMode[loop] != 0);
    SetLoopFlag(body, block::kModuleMode, loop, installed && s.moduleMode[loop] != 0);
  }
  body[block::kLoopsInstalled + 1] |= kAlwaysSet | BitIf(s.nodeType == KELVA_NODE_QZ1190, block::kFourLoopBit);

  for (int annunciator = 1; annunciator <= kAnnunciators; ++annunciator) {
    // The last annunciator of each byte (8, 16, 24, 32) counts as installed when not 0.
    const uint8_t flag = s.annunciatorInstalled[annunciator];
    const bool installed = annunciator % 8 == 0 ? flag != 0 : flag == 1;
    body[block::kAnnunciators + (annunciator - 1) / 8] |= BitIf(installed, (annunciator - 1) % 8);
  }

  for (const block::ValueRun& run : block::kValueRuns) {
    size_t offset = run.offset;
    for (block::ByteField field : run.fields) {
      if (field == nullptr) break;
      body[offset++] = s.*field;
    }
  }
  body[block::kLibDet] = LibDetOfRecord(s.libDet);
  body[block::kLibMon] = LibModuleOfRecord(s.libMon);
  body[block::kLibCtrl] = LibModuleOfRecord(s.libCtrl);

  for (const block::FlagByte& flags : block::kFlagBytes) {
    int bit = flags.firstBit;
    for (block::ByteField field : flags.fields) {
      if (field == nullptr) break;
      // The screen saver's flag counts when it is not 0; every other flag only when it is 1.
      const bool set = field == &QX7391_SYSTEM_DATA::screenSaverEnabled ? s.*field != 0 : s.*field == 1;
      body[flags.offset] |= BitIf(set, bit++);
    }
  }
  body[block::kFlags67] |= BitIf(s.deviceBlink == 0, block::kDeviceBlinkOffBit);

  body[block::kNode] = static_cast<uint8_t>(s.node);
  // The database identifier is the panel's own; it is not sent.
  body[block::kInternationalAlarm] = s.internationalAlarm == 1 ? 1 : 0;
  body[block::kSignalSilenceInhibitMode] = s.signalSilenceInhibitMode == 1 ? 1 : 0;
  body[block::kImprovedDiagnostics] = s.improvedDiagnosticsPresent == 1 ? block::kImprovedDiagnosticsPattern : 0;
  return qx7391::EmitFrame(frame, buffer, size, length);
}
