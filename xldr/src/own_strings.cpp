#include <prolarch/xldr/own_strings.h>

#include <algorithm>
#include <iterator>

namespace {
struct OwnString {
  uint32_t id;
  const char* text;
};

// Sorted by identifier.
constexpr OwnString kOwnStrings[] = {
    {xldr_text::kProgramName, "RURADE40"},
    {xldr_text::kTemplateMissing, "XLDR template file is missing."},
    {xldr_text::kCommPortError, "Error opening comm port."},
    {xldr_text::kSaveDebugLog, "Save debug log entries?"},
    {xldr_text::kMessageBoxTitle, "XLDR"},
    {xldr_text::kPanelNotResponding, "Communications Failure: Panel is not responding."},
    {xldr_text::kUploadReplacesNode,
     "The uploaded information will replace this node's information in the database. Continue?"},
    {xldr_text::kBadChecksums, "Communications Failure: Bad checksums."},
    {xldr_text::kNodeMismatch, "Error: Panel Node ID and database Node ID do not match."},
    {xldr_text::kLoggingWithControl, "Message logging ON. (Include control messages.)"},
    {xldr_text::kLoggingWithoutControl, "Message logging ON. (Exclude control messages.)"},
    {xldr_text::kReadingBack,
     "Reading back %s blocks from the panel: the line has shown faults, so their acknowledges may not be "
     "theirs."},
    {xldr_text::kBlockSentAgain, "The panel does not hold the block sent: sending it again. %s"},
    {xldr_text::kNotMarkedComplete,
     "The panel has not marked the download complete: sending the final command again."},
    {xldr_text::kUploadNotStored,
     "Upload not saved: the database does not hold the panel's programming; it keeps the node as it was "
     "before the upload."},
    {xldr_text::kCommPortNotOpened, "Error opening comm port %s"},
    {xldr_text::kCommPortFailed, "Communications Failure: comm port %s"},
    {xldr_text::kNotADatabase, "Error: the file %s is not a database."},
    {xldr_text::kDatabaseInUse, "Error: the database %s is in use by another program."},
    {xldr_text::kDatabaseDamaged, "Error: the database %s is damaged (error 3049): the file may be corrupt."},
    {xldr_text::kDatabaseFromNewerRelease,
     "Error: the database %s was made by a newer release and can not be used by this one. The file has not been "
     "changed."},
    {xldr_text::kDatabaseVersionNotSupported, "Error: the version of the database %s is not supported."},
    {xldr_text::kNoVersionRecord,
     "Error: the version record of the database %s can not be read (%s): the file is not a programming database."},
    {xldr_text::kTablesNotHeld,
     "Error: the tables of the database %s can not be held against the template: XLDR template file is missing."},
    {xldr_text::kTablesNotTheTemplates,
     "Error: the database %s can not be used: its table %s. The editor makes its tables the template's when it "
     "opens it. The file has not been changed."},
    {xldr_text::kDatabaseNotOpened, "Error: the database %s can not be opened (%s)."},
    {xldr_text::kUploadCannotBeSaved,
     "Error: an upload can not be saved into the database %s (%s). Nothing has been transferred and the file has not "
     "been changed."},
    {xldr_text::kConfirmingSystemInfo,
     "Requesting the panel's system information again: the line has shown damaged answers since it was read."},
    {xldr_text::kSystemInfoDiffers,
     "The panel's system information read again differs from the reply the transfer went on with, which the line "
     "damaged: what depends on it is done again."},
    {xldr_text::kDownloadSystemInfoDiffers,
     "The panel's system information read again differs from the reply the download went on with in what the "
     "download rests on (the panel's kind, its loops, its boards): the line damaged that reply. The image is "
     "loaded and sent again."},
};
static_assert(std::is_sorted(std::begin(kOwnStrings), std::end(kOwnStrings),
                             [](const OwnString& a, const OwnString& b) { return a.id < b.id; }));
}  // namespace

const char* XldrOwnString(uint32_t id) {
  const auto it = std::lower_bound(std::begin(kOwnStrings), std::end(kOwnStrings), id,
                                   [](const OwnString& entry, uint32_t key) { return entry.id < key; });
  return it != std::end(kOwnStrings) && it->id == id ? it->text : nullptr;
}
