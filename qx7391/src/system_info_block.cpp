// The system-information block: the node record for a download, merged from the database's
// record and the panel's, and the bytes the panel reads it from.
#include <prolarch/qx7391/nonvol_image.h>

#include <cstring>
#include <initializer_list>
#include <utility>

#include "battery_value.h"
#include "image_bytes.h"
#include "nonvol_layout.h"

using qx7391::ImageBytes;

namespace {

constexpr int32_t kLoops = 10;
constexpr int32_t kFourLoops = 4;
constexpr int32_t kStyle6 = 6;

// One bit per flag, set when the flag is exactly 1.
uint8_t Bits(std::initializer_list<std::pair<uint8_t, uint8_t>> flagsAndBits) {
  uint8_t byte = 0;
  for (auto [flag, bit] : flagsAndBits) {
    if (flag == 1) byte |= bit;
  }
  return byte;
}

// Bits 0..7 of loops first..first+7 (at most loop 10) that pass the test.
template <typename Test>
uint8_t LoopBits(int32_t first, Test test) {
  uint8_t byte = 0;
  for (int32_t loop = first; loop < first + 8 && loop <= kLoops; ++loop) {
    if (test(loop)) byte |= static_cast<uint8_t>(1u << (loop - first));
  }
  return byte;
}

void PadJobName(char (&jobName)[41]) {
  jobName[qx7391::kJobNameSize] = '\0';
  size_t length = std::strlen(jobName);
  std::memset(jobName + length, ' ', qx7391::kJobNameSize - length);
}

void MergePanelLoops(const QX7391_SYSTEM_DATA& panel, QX7391_SYSTEM_DATA& node) {
  // A four-loop panel has no loops beyond its fourth, whatever its record says.
  const int32_t panelLoops = panel.qx7391Database == 1 ? kLoops : kFourLoops;
  for (int32_t loop = 1; loop <= kLoops; ++loop) {
    const int32_t panelStyle = loop <= panelLoops ? panel.loopStyle[loop] : 0;
    if (panelStyle == 0) node.loopStyle[loop] = 0;
    if (node.loopStyle[loop] == 0 && panelStyle != 0) {
      node.loopStyle[loop] = panelStyle;
      node.detectorMode[loop] = panel.detectorMode[loop];
      node.moduleMode[loop] = panel.moduleMode[loop];
    }
  }
}

void WriteBlockA(const ImageBytes& bytes, const QX7391_SYSTEM_DATA& node) {
  auto present = [&](int32_t loop) { return node.loopStyle[loop] != 0; };
  auto style6 = [&](int32_t loop) { return node.loopStyle[loop] == kStyle6; };
  uint8_t loops9And10 = LoopBits(9, present) | 0x04;
  if (node.qx7391Database == 0) loops9And10 |= 0x08;
  const uint8_t head[] = {LoopBits(1, present), loops9And10,         LoopBits(1, style6),
                          LoopBits(9, style6),  node.pwrxInstalled,  node.alarmVerificationTime,
                          node.libDet,          node.libMon,         node.libCtrl};
  bytes.Copy(3, 0, 0x7B00, head, sizeof head);
  const uint8_t timers[] = {node.driftDilution, node.preSignalDelay, node.silenceInhibitTime, node.cutOutTime,
                            node.zoneBoundary, 0x55};
  bytes.Copy(3, 0, 0x7B13, timers, sizeof timers);
}

void WriteBlockB(const ImageBytes& bytes, const QX7391_SYSTEM_DATA& node) {
  bytes.Put(3, 0, 0x7C06, qx7391::BatteryValue(node.batteryStandby, node.batteryCapacity));
  bytes.Copy(3, 0, 0x7C07, node.jobName, qx7391::kJobNameSize);
}

void WriteBlockC(const ImageBytes& bytes, const QX7391_SYSTEM_DATA& node, unsigned char nodeNumber) {
  uint8_t block[0x2B] = {};
  block[0x00] = Bits({{node.terminalSupervision, 0x01}, {node.printerSupervision, 0x02},
                      {node.statusLineEnabled, 0x04}, {node.keyLock, 0x08}, {node.localPanelPrinter, 0x10},
                      {node.printControlPoint, 0x20}, {node.nonaNoaReporting, 0x40}, {node.z8Devices, 0x80}});
  block[0x01] = Bits({{node.nfpa72A, 0x01}, {node.nfpa72B, 0x02}, {node.nfpa72C, 0x04}, {node.nfpa72D, 0x08},
                      {node.nfpa71, 0x10}, {node.nfpaRcv, 0x20}, {node.eventReminder, 0x40}});
  if (node.deviceBlink == 0) block[0x01] |= 0x80;
  block[0x02] = node.softwareControl;
  block[0x03] = Bits({{node.txbChALowHigh, 0x02}, {node.txbChBLowHigh, 0x04}, {node.dualPort, 0x08},
                      {node.txbSupportsDualPort, 0x10}, {node.qb5512Installed, 0x20},
                      {node.jciQbNetInstalled, 0x40}});
  block[0x04] = nodeNumber;
  std::memcpy(block + 0x05, node.databaseIdentifier, sizeof node.databaseIdentifier);
  for (int32_t annunciator = 1; annunciator <= qx7391::kAnnunciators; ++annunciator) {
    if (node.annunciatorInstalled[annunciator] == 1) {
      block[0x09 + (annunciator - 1) / 8] |= static_cast<uint8_t>(1u << ((annunciator - 1) % 8));
    }
  }
  block[0x0D] = node.batteryType;
  block[0x0E] = node.batteryCapacity;
  block[0x0F] = node.batteryStandby;
  block[0x10] = Bits({{node.printerErrorContinue, 0x01}, {node.biDirectionCopyEnabled, 0x02},
                      {node.securityModuleReporting, 0x04}, {node.driftCompensation, 0x08}, {node.pager, 0x10},
                      {node.modem, 0x20}, {node.rmxEnabled, 0x40}, {node.rapidPollingEnabled, 0x80}});
  block[0x11] = node.highDetectorZone;
  block[0x12] = node.lowDetectorZone;
  block[0x13] = Bits({{node.screenSaverEnabled, 0x01}, {node.multiLineCrtEnabled, 0x02},
                      {node.printerTroubleInhibit, 0x04}, {node.redirectReportsToCrt, 0x08}});
  block[0x14] = Bits({{node.preAlarm, 0x01}, {node.anxSupervisory, 0x02}, {node.daylightSaving, 0x04},
                      {node.asrLockout, 0x08}, {node.asrLanFail, 0x10}});
  block[0x15] = node.dialcomAddress;
  block[0x16] = node.detectorVerificationCount;
  block[0x17] = LoopBits(1, [&](int32_t loop) { return node.detectorMode[loop] != 0; });
  block[0x18] = LoopBits(9, [&](int32_t loop) { return node.detectorMode[loop] != 0; });
  block[0x19] = LoopBits(1, [&](int32_t loop) { return node.moduleMode[loop] != 0; });
  block[0x1A] = LoopBits(9, [&](int32_t loop) { return node.moduleMode[loop] != 0; });
  block[0x1B] = node.internationalAlarm == 1 ? 1 : 0;
  block[0x1C] = node.signalSilenceInhibitMode == 1 ? 1 : 0;
  block[0x29] = node.improvedDiagnosticsPresent != 0 ? 0xDD : 0x00;
  block[0x2A] = 0xB1;
  bytes.Copy(3, 0, 0x7D00, block, sizeof block);

  const uint8_t patterns[] = {0xAA, 0xCC, 0xDD};
  bytes.Copy(3, 0, qx7391::kCpuPatterns.first, patterns, sizeof patterns);
}

// The valid patterns of the memory the QB board keeps, and the bytes that tell the panel
// which layout its memory is in.
void WriteFixedBytes(const ImageBytes& bytes, const QX7391_SYSTEM_DATA& node) {
  bytes.Put(2, 1, 0x0100, 0x55);
  bytes.Put(2, 1, 0x0101, 0xAA);
  bytes.Put(2, 1, 0x0108, 60);
  bytes.Put(2, 1, qx7391::kQbPatternB1.first, 0xB1);
  bytes.Put(2, 1, qx7391::kQbPattern5B.first, 0x5B);
  if (node.qx7391Database != 0) {
    bytes.Put(3, 0, qx7391::kTenLoopLayout.panelKindMarker, 0xAB);
    bytes.Put(3, 1, qx7391::kTenLoopKindBytes.first, 0x5B);
    bytes.Put(3, 1, qx7391::kTenLoopKindBytes.last, 0x5D);
  } else {
    bytes.Put(3, 0, qx7391::kFourLoopLayout.panelKindMarker, 0xAB);
  }
}

}  // namespace

XLDR_ERR NONVOL_IMAGE_QX7391::BuildSystemInfoToNode() {
  nodeSystem_ = databaseSystem_;
  PadJobName(nodeSystem_.jobName);
  // A database made for the other panel kind is still sent, but the panel's own layout
  // decides where its tables lie: the ranges walked, the layout bits and the kind markers
  // follow the panel, so that nothing is written at the other layout's addresses.
  nodeSystem_.qx7391Database = panelSystem_.qx7391Database;
  MergePanelLoops(panelSystem_, nodeSystem_);
  nodeSystem_.txbSupportsDualPort = panelSystem_.txbSupportsDualPort;
  nodeSystem_.qb5512Installed = panelSystem_.qb5512Installed;
  nodeSystem_.jciQbNetInstalled = panelSystem_.jciQbNetInstalled;
  nodeSystem_.improvedDiagnosticsPresent = panelSystem_.improvedDiagnosticsPresent;

  const ImageBytes bytes(image_);
  WriteBlockA(bytes, nodeSystem_);
  WriteBlockB(bytes, nodeSystem_);
  WriteBlockC(bytes, nodeSystem_, node_);
  WriteFixedBytes(bytes, nodeSystem_);
  return panelSystem_.qx7391Database != databaseSystem_.qx7391Database ? XLDR_PANEL_KIND_DIFFERS : XLDR_SUCCESS;
}
