#pragma once
#include <functional>
#include <string>
#include <vector>

#include <prolarch/dao/date_time.h>
#include <prolarch/platform/ui.h>

namespace pgmedit::versions {

class BoxesAfterHold;

// What the conversion, the update and Save As are given by the editor: the user's boxes, the
// main window's status line, the clock that stamps copied nodes, and the templates.
struct VersionContext {
  prolarch::ui::Services& ui;
  std::function<void(const std::string& text)> setNote;
  std::function<prolarch::dao::DateTime()> now;
  // The template of the current schema (runtime.dat).
  std::string templatePath;
  // The folder of the old-schema templates (qx7391_277.dat, qx7391_282.dat, qx7391_3.dat).
  std::string oldTemplateFolder;
  // While the operation holds the file it replaces: where the boxes that tell why it stopped wait.
  BoxesAfterHold* afterHold = nullptr;
};

// A box of the program's own title with the OK button alone.
void Tell(const VersionContext& context, const std::string& text);

// A box that tells why the operation stopped. While the operation holds the file it replaces, the
// box waits until the hold has ended, so that no box the user leaves open keeps other programs out
// of the file; boxes in the course of the operation (its announcement, a notice, a question) are
// shown at once, the file held.
void TellStopped(const VersionContext& context, const prolarch::ui::MessageRequest& box);
void TellStopped(const VersionContext& context, const std::string& text);

// The boxes of an operation that holds the file it replaces: `Held()` is the context to run the
// operation with while the file is held, and `Show()` shows the boxes that waited, in their order,
// once the hold has ended.
class BoxesAfterHold {
public:
  explicit BoxesAfterHold(const VersionContext& context);
  BoxesAfterHold(const BoxesAfterHold&) = delete;
  BoxesAfterHold& operator=(const BoxesAfterHold&) = delete;

  const VersionContext& Held() const { return held_; }
  void Add(const prolarch::ui::MessageRequest& box) { waiting_.push_back(box); }
  void Show();

private:
  VersionContext held_;
  std::vector<prolarch::ui::MessageRequest> waiting_;
};

}  // namespace pgmedit::versions
