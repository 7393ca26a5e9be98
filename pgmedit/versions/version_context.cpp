#include "versions/version_context.h"

#include "identity/program_identity.h"

namespace pgmedit::versions {

void Tell(const VersionContext& context, const std::string& text) {
  context.ui.Message({.title = kProgramTitle, .text = text});
}

void TellStopped(const VersionContext& context, const prolarch::ui::MessageRequest& box) {
  if (context.afterHold)
    context.afterHold->Add(box);
  else
    context.ui.Message(box);
}

void TellStopped(const VersionContext& context, const std::string& text) {
  TellStopped(context, {.title = kProgramTitle, .text = text});
}

BoxesAfterHold::BoxesAfterHold(const VersionContext& context) : held_(context) { held_.afterHold = this; }

void BoxesAfterHold::Show() {
  for (const prolarch::ui::MessageRequest& box : waiting_) held_.ui.Message(box);
  waiting_.clear();
}

}  // namespace pgmedit::versions
