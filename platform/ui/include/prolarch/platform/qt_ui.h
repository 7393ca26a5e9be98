#pragma once
#include <QPointer>
#include <QString>
#include <string>

#include <prolarch/platform/ui.h>

class QTextBrowser;

namespace prolarch::ui {

// The services on Qt Widgets; needs a QApplication. Dialogs are modal over the active window.
class QtUi final : public Services {
public:
  // `programTitle`: the title of a message box to which the caller gives none.
  explicit QtUi(std::string programTitle = {});
  ~QtUi() override;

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
  void ShowHelp(const std::string& helpFile, const QString& anchor);

  std::string programTitle_;
  QPointer<QTextBrowser> help_;
};

// "QX7391 Files|*.mdb|All|*" as Qt writes it: "QX7391 Files (*.mdb);;All (*)". A trailing
// description without its pattern is dropped.
QStringList QtFileFilters(const std::string& filter);
// The extension a save dialog adds to a name without one under a Qt filter: "mdb" for
// "QX7391 Files (*.mdb)"; none for "All (*)" or "All (*.*)".
QString DefaultSuffixOf(const QString& qtFilter);
// A message's text as a label shows it: each line break written as a carriage return and a line
// feed, in either order, or as one of them alone, becomes one line break.
QString MessageText(const std::string& text);

}  // namespace prolarch::ui
