#pragma once
#include <cstdint>

// The transfer kinds of this program.
inline constexpr uint32_t kTransferKindUpload = 32;
inline constexpr uint32_t kTransferKindDownload = 4;

// Request flags of a transfer.
inline constexpr uint32_t kFlagCreateDiagnosticImages = 0x01;
inline constexpr uint32_t kFlagOnlyUploadDiagnosticInfo = 0x04;

// Identifiers of the shared string table's texts that the program logs and shows.
namespace xldr_res {
inline constexpr uint32_t kNodeLetter = 365;
inline constexpr uint32_t kUploadBegins = 1301;
inline constexpr uint32_t kUploadDone = 1302;
inline constexpr uint32_t kUploadAborted = 1303;
inline constexpr uint32_t kBindFailed = 1304;
inline constexpr uint32_t kSavingUpload = 1305;
inline constexpr uint32_t kSavingSystem = 1306;
inline constexpr uint32_t kSavingDetectors = 1307;
inline constexpr uint32_t kSavingModules = 1308;
inline constexpr uint32_t kSavingZones = 1309;
inline constexpr uint32_t kSavingAnnunciators = 1310;
inline constexpr uint32_t kSavingAnnunPoints = 1311;
inline constexpr uint32_t kReadingMemory = 1312;
inline constexpr uint32_t kRequestingSystemInfo = 1313;
inline constexpr uint32_t kAbortPromptTitle = 1315;
inline constexpr uint32_t kSaveDetectorsFailed = 1317;
inline constexpr uint32_t kSaveModulesFailed = 1318;
inline constexpr uint32_t kSaveZonesFailed = 1319;
inline constexpr uint32_t kSaveAnnunciatorsFailed = 1320;
inline constexpr uint32_t kSaveAnnunPointsFailed = 1321;
inline constexpr uint32_t kSaveSystemFailed = 1322;
inline constexpr uint32_t kRemoveNodeFailed = 1323;
inline constexpr uint32_t kDownloadDone = 1325;
inline constexpr uint32_t kDownloadAborted = 1326;
inline constexpr uint32_t kLoadingImage = 1328;
inline constexpr uint32_t kLoadingDetectors = 1329;
inline constexpr uint32_t kLoadingModules = 1330;
inline constexpr uint32_t kLoadingZones = 1331;
inline constexpr uint32_t kLoadingAnnunciators = 1332;
inline constexpr uint32_t kLoadingAnnunPoints = 1333;
inline constexpr uint32_t kSendingBlocks = 1334;
inline constexpr uint32_t kLoadDetectorsFailed = 1335;
inline constexpr uint32_t kLoadModulesFailed = 1336;
inline constexpr uint32_t kLoadZonesFailed = 1337;
inline constexpr uint32_t kLoadAnnunciatorsFailed = 1338;
inline constexpr uint32_t kLoadAnnunPointsFailed = 1339;
inline constexpr uint32_t kLoadSystemFailed = 1340;
inline constexpr uint32_t kAllBlocksSent = 1341;
inline constexpr uint32_t kSendingFinalCommand = 1342;
inline constexpr uint32_t kConfigurationDiffers = 1351;
inline constexpr uint32_t kAbortUploadPrompt = 1355;
inline constexpr uint32_t kAbortDownloadPrompt = 1356;
inline constexpr uint32_t kVersionReadFailed = 1357;
inline constexpr uint32_t kVersionTooOld = 1359;
inline constexpr uint32_t kStatusNodeZero = 1412;
inline constexpr uint32_t kDownloadBegins = 1432;
inline constexpr uint32_t kStatusIdle = 4340;
inline constexpr uint32_t kSavingDiagnostics = 4343;
inline constexpr uint32_t kSaveDiagnosticsFailed = 4344;
inline constexpr uint32_t kArchiveNotWritten = 4345;
inline constexpr uint32_t kLastDownloadIncomplete = 4349;
inline constexpr uint32_t kDiagnosticImagesOption = 4350;
inline constexpr uint32_t kArchiveWritten = 4352;
inline constexpr uint32_t kOnlyDiagnosticsOption = 4353;
inline constexpr uint32_t kNoImprovedDiagnostics = 4354;
inline constexpr uint32_t kBlockNotInTable = 4568;
inline constexpr uint32_t kRestartA = 4570;
inline constexpr uint32_t kRestartB = 4571;
inline constexpr uint32_t kRestartC = 4572;
}  // namespace xldr_res
