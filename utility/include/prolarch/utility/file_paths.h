#pragma once
#include <cstdint>

#include <prolarch/export.h>

// Where the database templates and databases of the network software lie: in the current
// folder, or in an install folder named in the settings store. Holds no data; callers make an
// instance where they need one.
//
// The getters without a buffer argument return one of six static buffers of PATH_TEXT_SIZE
// bytes; the standard and the suite getter of one file share a buffer, so a call of either
// overwrites what an earlier call of either returned. Callers copy the text at once.
//
// File names are matched without regard to letter case: a file found is named as it is
// on disk, a file not found by its lower-case name. A path that would not fit in
// PATH_TEXT_SIZE bytes counts as an install folder that cannot be read.
class PROLARCH_EXPORT FILE_PATHS {
public:
  static constexpr uint32_t PATH_TEXT_SIZE = 260;

  char* GetXldrAndLedgerioTemplateName();
  char* GetBrimlineXldrAndLedgerioTemplateName();
  char* GetLvqAdminDbName();
  char* GetBrimlineAdminDbName();
  char* GetLvqGraphicDbName();
  char* GetLvqRunTimeDbName();
  char* GetBrimlineRunTimeDbName();
  char* GetHistoryDbTemplateName();
  char* GetLvqHistoryDbName();
  char* GetBrimlineHistoryDbName();
  // These two fill the caller's buffer (PATH_TEXT_SIZE bytes) and return it when the file
  // exists, else null.
  char* GetToolsRunTimeDbName(char* buffer, bool isTemplate);
  char* GetToolsAdminDbName(char* buffer);
};
