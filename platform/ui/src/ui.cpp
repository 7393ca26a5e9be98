#include <prolarch/platform/ui.h>

#include <string>

#include <prolarch/platform/debug_window.h>

namespace prolarch::ui {

std::vector<Answer> AnswersOf(Buttons buttons) {
  switch (buttons) {
    case Buttons::Ok: return {Answer::Ok};
    case Buttons::OkCancel: return {Answer::Ok, Answer::Cancel};
    case Buttons::AbortRetryIgnore: return {Answer::Abort, Answer::Retry, Answer::Ignore};
    case Buttons::YesNoCancel: return {Answer::Yes, Answer::No, Answer::Cancel};
    case Buttons::YesNo: return {Answer::Yes, Answer::No};
    case Buttons::RetryCancel: return {Answer::Retry, Answer::Cancel};
  }
  return {Answer::Ok};
}

Answer DefaultAnswer(const MessageRequest& request) {
  const std::vector<Answer> answers = AnswersOf(request.buttons);
  const auto index = static_cast<size_t>(request.defaultButton);
  return index >= 1 && index <= answers.size() ? answers[index - 1] : answers.front();
}

namespace {

// Answers as an absent user would, leaving a trace for the developer.
class Unattended final : public Services {
public:
  Answer Message(const MessageRequest& request) override {
    Trace("message box", request.title + ": " + request.text);
    return DefaultAnswer(request);
  }
  std::string Input(const InputRequest& request) override {
    Trace("input box", request.title + ": " + request.prompt);
    return {};
  }
  std::string ChooseFile(const FileRequest& request) override {
    Trace("file dialog", request.title);
    return {};
  }
  void ShowHelpContents(const std::string& helpFile) override { Trace("help contents", helpFile); }
  void ShowHelpTopic(const std::string& helpFile, int32_t context) override {
    Trace("help topic", helpFile + " #" + std::to_string(context));
  }
  std::optional<int64_t> StartProgram(const std::string& program,
                                      const std::vector<std::string>&) override {
    Trace("program start", program);
    return std::nullopt;
  }
  bool ActivateTask(int64_t) override { return false; }
  PreviewAction Preview(const PreviewRequest& request) override {
    Trace("report preview", request.title);
    return PreviewAction::Close;
  }
  std::optional<PrintChoice> ChoosePrinter(const PrintRequest& request) override {
    Trace("print dialog", request.title);
    return std::nullopt;
  }

private:
  static void Trace(const std::string& what, const std::string& detail) {
    DEBUG_WINDOW::AddToWindow(("No user interface installed; " + what + " not shown: " + detail).c_str());
  }
};

Unattended unattended;
Services* current = &unattended;

}  // namespace

Services& Current() { return *current; }

ScopedServices::ScopedServices(Services& services) : previous_(current) { current = &services; }

ScopedServices::~ScopedServices() { current = previous_; }

}  // namespace prolarch::ui
