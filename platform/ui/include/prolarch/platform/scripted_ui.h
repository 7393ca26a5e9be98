#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <prolarch/platform/ui.h>

// A stand-in for the user in tests: answers from a script, records every question and request
// exactly as the program made it, and never opens a window or starts a process.
namespace prolarch::ui {

struct Call {
  enum class Kind { Message, Input, ChooseFile, HelpContents, HelpTopic, StartProgram, ActivateTask, Preview, ChoosePrinter };
  Kind kind = Kind::Message;
  MessageRequest message;             // Message
  InputRequest input;                 // Input
  FileRequest file;                   // ChooseFile
  std::string helpFile;               // HelpContents, HelpTopic
  int32_t helpContext = 0;            // HelpTopic
  std::string program;                // StartProgram
  std::vector<std::string> arguments; // StartProgram
  int64_t task = 0;                   // ActivateTask
  PrintRequest document;              // Preview (its title and page count), ChoosePrinter
  // Preview: the pages shown, valid only while `onCall` runs.
  const PageSource* pages = nullptr;
};

class ScriptedUi final : public Services {
public:
  // Answers used in order, each queue for its own kind of question. A question whose queue is
  // empty gets what an absent user gives: the default button, an empty text, no file, a
  // preview closed, a print dialog cancelled.
  void QueueAnswer(Answer answer) { answers_.push_back(answer); }
  void QueueInput(std::string text) { inputs_.push_back(std::move(text)); }
  void QueueFile(std::string path) { files_.push_back(std::move(path)); }
  void QueuePreviewAction(PreviewAction action) { previewActions_.push_back(action); }
  void QueuePrintChoice(std::optional<PrintChoice> choice) { printChoices_.push_back(std::move(choice)); }

  // Program starts succeed with task identifiers 1, 2, ... unless this is set to false.
  bool programStartsSucceed = true;
  // Called as each call arrives, before it is answered, so a test can look at the program's
  // state at that very moment.
  std::function<void(const Call&)> onCall;

  const std::vector<Call>& Calls() const { return calls_; }
  std::vector<Call> CallsOf(Call::Kind kind) const;

  Answer Message(const MessageRequest& request) override;
  std::string Input(const InputRequest& request) override;
  std::string ChooseFile(const FileRequest& request) override;
  void ShowHelpContents(const std::string& helpFile) override;
  void ShowHelpTopic(const std::string& helpFile, int32_t context) override;
  std::optional<int64_t> StartProgram(const std::string& program,
                                      const std::vector<std::string>& arguments) override;
  bool ActivateTask(int64_t task) override;
  PreviewAction Preview(const PreviewRequest& request) override;
  std::optional<PrintChoice> ChoosePrinter(const PrintRequest& request) override;

private:
  void Record(Call call);

  std::deque<Answer> answers_;
  std::deque<std::string> inputs_;
  std::deque<std::string> files_;
  std::deque<PreviewAction> previewActions_;
  std::deque<std::optional<PrintChoice>> printChoices_;
  std::vector<Call> calls_;
  int64_t lastTask_ = 0;
};

}  // namespace prolarch::ui
