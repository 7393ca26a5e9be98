#include "session/panel_caption.h"

#include "session/basic_semantics.h"
#include "identity/program_identity.h"

namespace pgmedit {

std::string PanelCaption(const std::string& databasePath, bool showVersion, double version,
                         bool showSiteAndNode, int32_t site, int16_t node) {
  std::string caption = std::string(kPanelCaption) + "  -  File: " + databasePath;
  if (showVersion) caption += "  Version:" + basic::DecimalText(version);
  if (showSiteAndNode) caption += "  Site:" + basic::NumberText(site) + " Node:" + basic::NumberText(node);
  return caption;
}

}  // namespace pgmedit
