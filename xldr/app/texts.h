#pragma once
#include <cstdint>
#include <string>

#include <prolarch/platform/ui.h>

// The program's texts by identifier, and its message boxes, all titled with the program's name.
namespace texts {

// Identifiers of the program's own texts.
enum OWN_TEXT : uint32_t {
  kTitle = 102,
  kLoggingOff = 1361,
  kTemplateMissing = 1362,
  kSelectNodeForDownload = 1363,
  kCommPortError = 1364,
  kNoNodeSelected = 1365,
  kSaveDebugLog = 1366,
  kInvalidNodeNumber = 1367,
  kBoxTitle = 1368,
  kNodeRange = 1369,
  kPanelNotResponding = 1370,
  kNodeExists = 1371,
  kUploadReplacesNode = 1374,
  kBadChecksums = 1375,
  kDiagnosticsMenu = 1381,
  kResetDiagnosticStats = 1382,
  kIncludeControlMessages = 1383,
  kLoggingOnInclude = 1384,
  kLoggingOnExclude = 1385,
  kCreateDiagnosticImages = 1386,
  kLogMessages = 1387,
  kOnlyUploadDiagnosticInfo = 1388,
  kConfirmRemoveNode = 1389,
  kLogNotSaved = 1390,
  kCommPortNotOpened = 1396,
};

// Identifiers of the shared resource texts the program uses.
enum RESOURCE_TEXT : uint32_t {
  kDatabaseError = 1357,
  kConfirmResetDiagnostics = 4342,
  kDiagnosticsReset = 4348,
  kNoImprovedDiagnostics = 4354,
  kResettingDiagnostics = 4355,
};

// The program's own text of that identifier, else the shared one (the identifiers of the two
// never meet; the own texts of the dialogs lie in the shared table). At most 399 characters.
std::string Text(uint32_t id);
// A text with one number put in place of its "%d" fields, in order.
std::string Format(uint32_t id, int32_t first, int32_t second = 0);

prolarch::ui::Answer Box(const std::string& text, prolarch::ui::Buttons buttons, prolarch::ui::Icon icon);
void ErrorBox(const std::string& text);

}  // namespace texts
