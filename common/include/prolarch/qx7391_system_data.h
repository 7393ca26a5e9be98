#pragma once
#include <cstdint>

#include <prolarch/export.h>
#include <prolarch/read_status_data.h>

// One node's system settings (point type 9): rows of "QX7391 System Data", "QX7391 Loop Data"
// (one per installed loop) and "QX7391 Annunciators" (one per installed annunciator). The
// byte fields carry the names of their "QX7391 System Data" columns.
class PROLARCH_EXPORT QX7391_SYSTEM_DATA : public READ_STATUS_DATA {
public:
  QX7391_SYSTEM_DATA() = default;
  QX7391_SYSTEM_DATA(const QX7391_SYSTEM_DATA&) = default;
  QX7391_SYSTEM_DATA& operator=(const QX7391_SYSTEM_DATA&) = default;

  // Indexed by loop 1..10 (index 0 unused). Style: 0 not installed, 4 Style 4, 6 Style 6.
  int32_t loopStyle[11] = {};
  int32_t detectorMode[11] = {};  // DetectorMode, true when not 0
  int32_t moduleMode[11] = {};    // ModuleMode, likewise
  // Indexed by annunciator 1..32 (index 0 unused).
  uint8_t annunciatorInstalled[33] = {};
  char jobName[41] = {};  // Job Name, zero-terminated

  uint8_t pwrxInstalled = 0;
  uint8_t alarmVerificationTime = 0;
  uint8_t libDet = 0;
  uint8_t libMon = 0;
  uint8_t libCtrl = 0;
  uint8_t driftDilution = 0;
  uint8_t preSignalDelay = 0;
  uint8_t silenceInhibitTime = 0;
  uint8_t cutOutTime = 0;
  uint8_t zoneBoundary = 0;
  uint8_t softwareControl = 0;

  uint8_t databaseIdentifier[4] = {};  // Database Identifier, stored as a 32-bit number

  uint8_t batteryType = 0;
  uint8_t batteryCapacity = 0;
  uint8_t batteryStandby = 0;
  uint8_t highDetectorZone = 0;
  uint8_t lowDetectorZone = 0;
  uint8_t dialcomAddress = 0;
  uint8_t detectorVerificationCount = 0;

  uint8_t terminalSupervision = 0;
  uint8_t printerSupervision = 0;
  uint8_t statusLineEnabled = 0;
  uint8_t keyLock = 0;
  uint8_t localPanelPrinter = 0;
  uint8_t printControlPoint = 0;
  uint8_t nonaNoaReporting = 0;  // NONA / NOA Reporting
  uint8_t z8Devices = 0;
  uint8_t screenSaverEnabled = 0;
  uint8_t multiLineCrtEnabled = 0;
  uint8_t printerTroubleInhibit = 0;
  uint8_t redirectReportsToCrt = 0;
  uint8_t nfpa72A = 0;
  uint8_t nfpa72B = 0;
  uint8_t nfpa72C = 0;
  uint8_t nfpa72D = 0;
  uint8_t nfpa71 = 0;
  uint8_t nfpaRcv = 0;
  uint8_t eventReminder = 0;
  uint8_t deviceBlink = 0;
  uint8_t txbChALowHigh = 0;  // TXB Ch A Low / High
  uint8_t txbChBLowHigh = 0;  // TXB Ch B Low / High
  uint8_t dualPort = 0;
  uint8_t txbSupportsDualPort = 0;
  uint8_t qb5512Installed = 0;
  uint8_t jciQbNetInstalled = 0;
  uint8_t printerErrorContinue = 0;
  uint8_t biDirectionCopyEnabled = 0;
  uint8_t securityModuleReporting = 0;
  uint8_t driftCompensation = 0;
  uint8_t pager = 0;
  uint8_t modem = 0;
  uint8_t rmxEnabled = 0;
  uint8_t rapidPollingEnabled = 0;
  uint8_t preAlarm = 0;
  uint8_t anxSupervisory = 0;
  // QX7391 Database: a panel of this model reports 1, so a fresh record starts so.
  uint8_t qx7391Database = 1;
  uint8_t daylightSaving = 0;
  uint8_t asrLockout = 0;
  uint8_t asrLanFail = 0;
  uint8_t internationalAlarm = 0;
  uint8_t improvedDiagnosticsPresent = 0;
  uint8_t signalSilenceInhibitMode = 0;
};
