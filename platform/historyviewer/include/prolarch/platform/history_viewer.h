#pragma once
#include <cstdint>

#include <prolarch/export.h>

// The control of the history viewer, a program outside this system that shows the history
// database: whether it runs, ending it, and starting it again. The library that carries this
// control exports it, so one control serves the whole process.

// The result of ending or starting the viewer: 0 is success, anything else a failure that the
// caller hands on unchanged.
enum class EVENTARC_ERR : int32_t {
  Success = 0,
  NoViewer = 1,     // no viewer program is installed here
  StopFailed = 2,   // the viewer did not end
  StartFailed = 3,  // the viewer did not start
};

// True while the viewer runs.
PROLARCH_EXPORT bool IsEventscopeAppInitialized();
// Ends the viewer.
PROLARCH_EXPORT EVENTARC_ERR TerminateEventscopeApp();
// Starts the viewer; `argument` is the viewer's own and passed on unchanged.
PROLARCH_EXPORT EVENTARC_ERR InitEventscopeApp(int32_t argument);

namespace prolarch::historyviewer {

// What the three calls above ask of. Until a test installs its own, no viewer runs: nothing
// needs ending, and starting one fails with NoViewer.
class Control {
public:
  virtual ~Control() = default;
  virtual bool IsRunning() = 0;
  virtual EVENTARC_ERR Terminate() = 0;
  virtual EVENTARC_ERR Start(int32_t argument) = 0;
};

// Installs `control` for as long as the scope lives, then puts back what was there before.
class PROLARCH_EXPORT ScopedControl {
public:
  explicit ScopedControl(Control& control);
  ~ScopedControl();
  ScopedControl(const ScopedControl&) = delete;
  ScopedControl& operator=(const ScopedControl&) = delete;

private:
  Control* previous_;
};

}  // namespace prolarch::historyviewer
