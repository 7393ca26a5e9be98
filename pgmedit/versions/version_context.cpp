#include "versions/version_context.h"

#include "identity/program_identity.h"

namespace pgmedit::versions {

void Tell(const VersionContext& context, const std::string& text) {
  context.ui.Message({.title = kProgramTitle, .text = text});
}

}  // namespace pgmedit::versions
