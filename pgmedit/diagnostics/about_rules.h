#pragma once
#include <cstdint>
#include <functional>
#include <string>

// The About box's rules: the texts it shows and its hidden access code to the diagnostics viewer.
namespace pgmedit::diagnostics {

struct ProgramVersion {
  int32_t major = 0;
  int32_t minor = 0;
  int32_t build = 0;
};

// The version the build declares for the suite.
ProgramVersion EditorVersion();

// "<major>.<minor> Build <build>", the minor number with at least two digits ("4.05 Build 12").
std::string VersionText(const ProgramVersion& version);

struct AboutTexts {
  std::string version;          // lblVersion
  std::string databaseVersion;  // lblDatabaseVersion: the template's [DbVersion], 0 without one
  std::string lastUpdated;      // lblLastUpdated: the template's [Last Update], empty without one
};

// The texts for the editor at `version` and the database template at `templatePath`; a date
// stored as the last update shows in the general date form.
AboutTexts ReadAboutTexts(const ProgramVersion& version, const std::string& templatePath);

// The access code typed with Shift, Ctrl and Alt held: each of its digits' keys starts or extends
// the typed code, any other key leaves it, and a key without exactly those three modifiers
// empties it. The code complete, the diagnostics entry runs.
class AccessCode {
public:
  explicit AccessCode(std::function<void()> loadDiagnostics);

  // A key-down: the key's virtual-key code and the modifier bits (1 Shift, 2 Ctrl, 4 Alt).
  void KeyDown(int16_t keyCode, int16_t shift);

private:
  std::function<void()> loadDiagnostics_;
  std::string typed_;
};

}  // namespace pgmedit::diagnostics
