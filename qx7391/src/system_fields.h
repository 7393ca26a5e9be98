#pragma once
#include <cstddef>
#include <cstdint>
#include <array>

#include <prolarch/qx7391_system_data.h>

// Where the fields of a node's system record sit in the panel's system block. The block is
// the payload of the system reply and, two bytes further on (after 40 22 and two zero bytes
// instead of 40 52), the body of the system programming message; offsets here are payload
// offsets.
namespace qx7391::system_block {

using ByteField = uint8_t QX7391_SYSTEM_DATA::*;

inline constexpr size_t kJobName = 2;
inline constexpr size_t kJobNameLength = 40;
// Pairs of bytes with one bit per loop: loops 1-8 in the first, loops 9-10 in bits 0-1 of
// the second.
inline constexpr size_t kLoopsInstalled = 42;
inline constexpr size_t kLoopsStyle6 = 44;
// The programming message's mode pairs; the reply lays the same bytes out otherwise.
inline constexpr size_t kDetectorMode = 89;
inline constexpr size_t kModuleMode = 91;
// In the second byte of the installed pair.
inline constexpr int kFourLoopBit = 3;
inline constexpr size_t kLibDet = 48;
inline constexpr size_t kLibMon = 49;
inline constexpr size_t kLibCtrl = 50;
inline constexpr size_t kNode = 70;
inline constexpr size_t kDatabaseIdentifier = 71;
// Four bytes, bit (n-1) mod 8 of byte (n-1) div 8 for annunciator n.
inline constexpr size_t kAnnunciators = 75;
inline constexpr size_t kFlags67 = 67;
inline constexpr int kDeviceBlinkOffBit = 7;
inline constexpr size_t kInternationalAlarm = 93;
inline constexpr size_t kSignalSilenceInhibitMode = 94;
inline constexpr size_t kImprovedDiagnostics = 107;
inline constexpr uint8_t kImprovedDiagnosticsPattern = 0xDD;
inline constexpr size_t kLength = 108;

// Up to eight fields; the list ends at the first null entry.
using FieldList = std::array<ByteField, 8>;

// Settings of one byte each, at consecutive offsets from `offset`.
struct ValueRun {
  size_t offset;
  FieldList fields;
};

inline constexpr ValueRun kValueRuns[] = {
    {46, {&QX7391_SYSTEM_DATA::pwrxInstalled, &QX7391_SYSTEM_DATA::alarmVerificationTime}},
    {61,
     {&QX7391_SYSTEM_DATA::driftDilution, &QX7391_SYSTEM_DATA::preSignalDelay,
      &QX7391_SYSTEM_DATA::silenceInhibitTime, &QX7391_SYSTEM_DATA::cutOutTime, &QX7391_SYSTEM_DATA::zoneBoundary}},
    {68, {&QX7391_SYSTEM_DATA::softwareControl}},
    {79, {&QX7391_SYSTEM_DATA::batteryType, &QX7391_SYSTEM_DATA::batteryCapacity, &QX7391_SYSTEM_DATA::batteryStandby}},
    {83, {&QX7391_SYSTEM_DATA::highDetectorZone, &QX7391_SYSTEM_DATA::lowDetectorZone}},
    {87, {&QX7391_SYSTEM_DATA::dialcomAddress, &QX7391_SYSTEM_DATA::detectorVerificationCount}},
};

// Flags of one byte, one bit each from `firstBit` on.
struct FlagByte {
  size_t offset;
  int firstBit;
  FieldList fields;
};

inline constexpr FlagByte kFlagBytes[] = {
    {66, 0,
     {&QX7391_SYSTEM_DATA::terminalSupervision, &QX7391_SYSTEM_DATA::printerSupervision,
      &QX7391_SYSTEM_DATA::statusLineEnabled, &QX7391_SYSTEM_DATA::keyLock, &QX7391_SYSTEM_DATA::localPanelPrinter,
      &QX7391_SYSTEM_DATA::printControlPoint, &QX7391_SYSTEM_DATA::nonaNoaReporting, &QX7391_SYSTEM_DATA::z8Devices}},
    {kFlags67, 0,
     {&QX7391_SYSTEM_DATA::nfpa72A, &QX7391_SYSTEM_DATA::nfpa72B, &QX7391_SYSTEM_DATA::nfpa72C,
      &QX7391_SYSTEM_DATA::nfpa72D, &QX7391_SYSTEM_DATA::nfpa71, &QX7391_SYSTEM_DATA::nfpaRcv,
      &QX7391_SYSTEM_DATA::eventReminder}},
    {69, 1,
     {&QX7391_SYSTEM_DATA::txbChALowHigh, &QX7391_SYSTEM_DATA::txbChBLowHigh, &QX7391_SYSTEM_DATA::dualPort,
      &QX7391_SYSTEM_DATA::txbSupportsDualPort, &QX7391_SYSTEM_DATA::qb5512Installed,
      &QX7391_SYSTEM_DATA::jciQbNetInstalled}},
    {82, 0,
     {&QX7391_SYSTEM_DATA::printerErrorContinue, &QX7391_SYSTEM_DATA::biDirectionCopyEnabled,
      &QX7391_SYSTEM_DATA::securityModuleReporting, &QX7391_SYSTEM_DATA::driftCompensation,
      &QX7391_SYSTEM_DATA::pager, &QX7391_SYSTEM_DATA::modem, &QX7391_SYSTEM_DATA::rmxEnabled,
      &QX7391_SYSTEM_DATA::rapidPollingEnabled}},
    {85, 0,
     {&QX7391_SYSTEM_DATA::screenSaverEnabled, &QX7391_SYSTEM_DATA::multiLineCrtEnabled,
      &QX7391_SYSTEM_DATA::printerTroubleInhibit, &QX7391_SYSTEM_DATA::redirectReportsToCrt}},
    {86, 0,
     {&QX7391_SYSTEM_DATA::preAlarm, &QX7391_SYSTEM_DATA::anxSupervisory, &QX7391_SYSTEM_DATA::daylightSaving,
      &QX7391_SYSTEM_DATA::asrLockout, &QX7391_SYSTEM_DATA::asrLanFail}},
};

// The loop's bit in a pair of loop bytes (loop 1..10).
inline size_t LoopByte(int loop) { return loop <= 8 ? 0 : 1; }
inline int LoopBit(int loop) { return (loop - 1) % 8; }

}  // namespace qx7391::system_block
