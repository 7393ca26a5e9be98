#pragma once
#include <cstdint>
#include <string>

namespace pgmedit::checks {

// What the program check shows while it runs: the controls of the Checks window that it drives.
// The window implements it over its widgets; tests record the calls.
class CheckDisplay {
public:
  virtual ~CheckDisplay() = default;
  virtual void SetBusyPointer(bool busy) = 0;
  virtual void ShowStatusBox(bool shown) = 0;
  virtual void ShowResultsBox(bool shown) = 0;
  // The bar's filled percentage, 0 to 100.
  virtual void SetProgress(int32_t percent) = 0;
  // The step that runs ("ActionBox").
  virtual void SetAction(const std::string& caption) = 0;
  // The result ("ErrorCount").
  virtual void SetResult(const std::string& caption) = 0;
  // Both error grids read their rows again.
  virtual void RefreshGrids() = 0;
  // Lets pending window events run.
  virtual void Yield() = 0;
};

}  // namespace pgmedit::checks
