#include <prolarch/platform/scripted_ui.h>

namespace prolarch::ui {

namespace {

template <typename T>
T TakeOr(std::deque<T>& queue, T fallback) {
  if (queue.empty()) return fallback;
  T front = std::move(queue.front());
  queue.pop_front();
  return front;
}

}  // namespace

std::vector<Call> ScriptedUi::CallsOf(Call::Kind kind) const {
  std::vector<Call> matching;
  for (const Call& call : calls_)
    if (call.kind == kind) matching.push_back(call);
  return matching;
}

void ScriptedUi::Record(Call call) {
  calls_.push_back(call);
  if (onCall) onCall(calls_.back());
  calls_.back().pages = nullptr;
}

Answer ScriptedUi::Message(const MessageRequest& request) {
  Call call;
  call.kind = Call::Kind::Message;
  call.message = request;
  Record(call);
  return TakeOr(answers_, DefaultAnswer(request));
}

std::string ScriptedUi::Input(const InputRequest& request) {
  Call call;
  call.kind = Call::Kind::Input;
  call.input = request;
  Record(call);
  return TakeOr(inputs_, std::string());
}

std::string ScriptedUi::ChooseFile(const FileRequest& request) {
  Call call;
  call.kind = Call::Kind::ChooseFile;
  call.file = request;
  Record(call);
  return TakeOr(files_, std::string());
}

void ScriptedUi::ShowHelpContents(const std::string& helpFile) {
  Call call;
  call.kind = Call::Kind::HelpContents;
  call.helpFile = helpFile;
  Record(call);
}

void ScriptedUi::ShowHelpTopic(const std::string& helpFile, int32_t context) {
  Call call;
  call.kind = Call::Kind::HelpTopic;
  call.helpFile = helpFile;
  call.helpContext = context;
  Record(call);
}

std::optional<int64_t> ScriptedUi::StartProgram(const std::string& program,
                                                const std::vector<std::string>& arguments) {
  Call call;
  call.kind = Call::Kind::StartProgram;
  call.program = program;
  call.arguments = arguments;
  Record(call);
  if (!programStartsSucceed) return std::nullopt;
  return ++lastTask_;
}

bool ScriptedUi::ActivateTask(int64_t task) {
  Call call;
  call.kind = Call::Kind::ActivateTask;
  call.task = task;
  Record(call);
  return true;
}

PreviewAction ScriptedUi::Preview(const PreviewRequest& request) {
  Call call;
  call.kind = Call::Kind::Preview;
  call.document = {request.title, request.pages ? request.pages->PageCount() : 0};
  call.pages = request.pages;
  Record(call);
  return TakeOr(previewActions_, PreviewAction::Close);
}

std::optional<PrintChoice> ScriptedUi::ChoosePrinter(const PrintRequest& request) {
  Call call;
  call.kind = Call::Kind::ChoosePrinter;
  call.document = request;
  Record(call);
  return TakeOr(printChoices_, std::optional<PrintChoice>());
}

}  // namespace prolarch::ui
