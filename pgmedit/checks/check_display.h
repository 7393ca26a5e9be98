#pragma once
#include <cstdint>
#include <string>

namespace pgmedit::checks {

// The controls of the Checks window that the program check drives while it runs.
class CheckControls {
public:
  virtual ~CheckControls() = default;
  virtual void SetBusyPointer(bool busy) = 0;
  virtual void ShowStatusBox(bool shown) = 0;
  virtual void ShowResultsBox(bool shown) = 0;
  // The bar's filled percentage, 0 to 100.
  virtual void SetProgress(int32_t percent) = 0;
  // The step that runs ("ActionBox").
  virtual void SetAction(const std::string& caption) = 0;
  // The result ("ErrorCount").
  virtual void SetResult(const std::string& caption) = 0;
  // Lets pending window events run.
  virtual void Yield() = 0;
};

// What the program check shows while it runs: its controls, and the error grids read again when
// it has written the errors. The Checks window's rules implement it over the window; tests record
// the calls.
class CheckDisplay : public CheckControls {
public:
  // Both error grids read their rows again.
  virtual void RefreshGrids() = 0;
};

}  // namespace pgmedit::checks
