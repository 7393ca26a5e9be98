#pragma once
#include <cstdint>

// The program's own texts, by identifier.
namespace xldr_text {
inline constexpr uint32_t kProgramName = 102;
inline constexpr uint32_t kMessageBoxTitle = 1368;
inline constexpr uint32_t kTemplateMissing = 1362;
inline constexpr uint32_t kCommPortError = 1364;
inline constexpr uint32_t kSaveDebugLog = 1366;
inline constexpr uint32_t kPanelNotResponding = 1370;
inline constexpr uint32_t kUploadReplacesNode = 1374;
inline constexpr uint32_t kBadChecksums = 1375;
inline constexpr uint32_t kNodeMismatch = 1380;
inline constexpr uint32_t kLoggingWithControl = 1384;
inline constexpr uint32_t kLoggingWithoutControl = 1385;
// "%s": how many blocks.
inline constexpr uint32_t kReadingBack = 1391;
// "%s": the block.
inline constexpr uint32_t kBlockSentAgain = 1392;
inline constexpr uint32_t kNotMarkedComplete = 1393;
inline constexpr uint32_t kUploadNotStored = 1395;
// "%s": the port, its device and the system's reason.
inline constexpr uint32_t kCommPortNotOpened = 1396;
inline constexpr uint32_t kCommPortFailed = 1397;
// "%s": the file.
inline constexpr uint32_t kNotADatabase = 1398;
inline constexpr uint32_t kDatabaseInUse = 1399;
inline constexpr uint32_t kDatabaseDamaged = 1400;
inline constexpr uint32_t kDatabaseFromNewerRelease = 1401;
inline constexpr uint32_t kDatabaseVersionNotSupported = 1402;
inline constexpr uint32_t kTablesNotHeld = 1404;
// "%s", "%s": the file, then the cause.
inline constexpr uint32_t kNoVersionRecord = 1403;
inline constexpr uint32_t kTablesNotTheTemplates = 1405;
inline constexpr uint32_t kDatabaseNotOpened = 1406;
inline constexpr uint32_t kUploadCannotBeSaved = 1407;
inline constexpr uint32_t kConfirmingSystemInfo = 1408;
inline constexpr uint32_t kSystemInfoDiffers = 1409;
inline constexpr uint32_t kDownloadSystemInfoDiffers = 1410;
}  // namespace xldr_text

// The text of one of the program's own identifiers; null for any other.
const char* XldrOwnString(uint32_t id);
