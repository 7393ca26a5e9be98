#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <prolarch/platform/printing.h>

// The one door through which the programs talk to the user outside their own windows: message
// boxes, input boxes, file dialogs, help, and starting other programs. The programs install the
// Qt implementation; tests install a scripted double and read back every question asked.
namespace prolarch::ui {

// Button sets, icons and answers keep the numbers of the message-box styles and results the
// programs were written against, so a caller can compare an answer with the number it expects.
enum class Buttons : int16_t { Ok = 0, OkCancel = 1, AbortRetryIgnore = 2, YesNoCancel = 3, YesNo = 4, RetryCancel = 5 };
enum class Icon : int16_t { None = 0, Critical = 16, Question = 32, Exclamation = 48, Information = 64 };
enum class Answer : int16_t { Ok = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

struct MessageRequest {
  std::string title{};
  std::string text{};
  Buttons buttons = Buttons::Ok;
  Icon icon = Icon::None;
  int16_t defaultButton = 1;  // 1 to 3, counted from the left
  bool keepInFront = false;   // stays above every other window until answered
  // The buttons' own words, left to right, in place of "Yes", "No", ...; a button without one keeps
  // its standard caption, and the answer stays the standard button's.
  std::vector<std::string> buttonTexts{};
};

struct InputRequest {
  std::string prompt{};
  std::string title{};
  std::string defaultText{};
};

enum class FileDialogKind : int16_t { Open, Save };

struct FileRequest {
  FileDialogKind kind = FileDialogKind::Open;
  std::string title{};
  std::string filter{};         // pairs "Description|pattern", joined by "|"
  int16_t filterIndex = 1;    // the pair shown first, from 1
  std::string fileName{};       // shown in the dialog at first
  bool confirmOverwrite = false;
  // Open: a name that does not exist may be chosen once the user agrees to create it.
  bool promptToCreate = false;
};

// The answers in the order the buttons stand, left to right.
std::vector<Answer> AnswersOf(Buttons buttons);
// The answer of the default button; the first button when the default is out of range.
Answer DefaultAnswer(const MessageRequest& request);

class Services {
public:
  virtual ~Services() = default;

  virtual Answer Message(const MessageRequest& request) = 0;
  // The text typed; empty when the user cancels.
  virtual std::string Input(const InputRequest& request) = 0;
  // The chosen path; empty when nothing was chosen.
  virtual std::string ChooseFile(const FileRequest& request) = 0;
  // Help pages are HTML files with one anchor "context-<n>" per help-context number.
  virtual void ShowHelpContents(const std::string& helpFile) = 0;
  virtual void ShowHelpTopic(const std::string& helpFile, int32_t context) = 0;
  // Starts `program` as a new process with exactly `arguments` and does not wait for it. Gives
  // back the task identifier, or nothing when the program could not be started.
  virtual std::optional<int64_t> StartProgram(const std::string& program,
                                              const std::vector<std::string>& arguments) = 0;
  // Brings the main window of a started task forward; false when that is not possible.
  virtual bool ActivateTask(int64_t task) = 0;
  // Shows the pages until the user closes the preview or asks to print or save them; the caller
  // carries out what was asked.
  virtual PreviewAction Preview(const PreviewRequest& request) = 0;
  // The print dialog; nothing when the user cancels it.
  virtual std::optional<PrintChoice> ChoosePrinter(const PrintRequest& request) = 0;
};

// The services in use. Until a program or test installs its own, every question is answered
// with its default (the default button, an empty text, nothing chosen, nothing started, a
// preview closed, a print dialog cancelled) and
// written to the debug sink, so nothing ever waits for a user who is not there.
Services& Current();

// Installs `services` for as long as the scope lives, then puts back what was there before.
class ScopedServices {
public:
  explicit ScopedServices(Services& services);
  ~ScopedServices();
  ScopedServices(const ScopedServices&) = delete;
  ScopedServices& operator=(const ScopedServices&) = delete;

private:
  Services* previous_;
};

}  // namespace prolarch::ui
