#include <prolarch/platform/history_viewer.h>

namespace prolarch::historyviewer {
namespace {

// This system ships no viewer program.
class NoViewer final : public Control {
public:
  bool IsRunning() override { return false; }
  EVENTARC_ERR Terminate() override { return EVENTARC_ERR::Success; }
  EVENTARC_ERR Start(int32_t) override { return EVENTARC_ERR::NoViewer; }
};

NoViewer noViewer;
Control* current = &noViewer;

}  // namespace

ScopedControl::ScopedControl(Control& control) : previous_(current) { current = &control; }

ScopedControl::~ScopedControl() { current = previous_; }

}  // namespace prolarch::historyviewer

bool IsEventscopeAppInitialized() { return prolarch::historyviewer::current->IsRunning(); }
EVENTARC_ERR TerminateEventscopeApp() { return prolarch::historyviewer::current->Terminate(); }
EVENTARC_ERR InitEventscopeApp(int32_t argument) { return prolarch::historyviewer::current->Start(argument); }
