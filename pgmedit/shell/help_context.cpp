#include "shell/help_context.h"

#include "identity/program_identity.h"

namespace pgmedit {

int32_t ActiveHelpContext(const WindowHost& host) {
  if (const std::optional<WindowId> active = host.ActiveWindow())
    if (const HostedWindow* window = host.Find(*active))
      if (const std::optional<int32_t> context = window->HelpContext()) return *context;
  return kPanelHelpContext;
}

}  // namespace pgmedit
