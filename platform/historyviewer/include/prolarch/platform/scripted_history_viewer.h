#pragma once
#include <string>
#include <vector>

#include <prolarch/platform/history_viewer.h>

namespace prolarch::historyviewer {

// A viewer for tests: it runs or not as the test says, answers ending and starting with the
// results the test gives, and records every call in order.
class ScriptedViewer final : public Control {
public:
  bool running = false;
  EVENTARC_ERR terminateResult = EVENTARC_ERR::Success;
  EVENTARC_ERR startResult = EVENTARC_ERR::Success;
  std::vector<std::string> calls;

  bool IsRunning() override {
    calls.push_back("IsRunning");
    return running;
  }
  EVENTARC_ERR Terminate() override {
    calls.push_back("Terminate");
    if (terminateResult == EVENTARC_ERR::Success) running = false;
    return terminateResult;
  }
  EVENTARC_ERR Start(int32_t argument) override {
    calls.push_back("Start " + std::to_string(argument));
    if (startResult == EVENTARC_ERR::Success) running = true;
    return startResult;
  }
};

}  // namespace prolarch::historyviewer
