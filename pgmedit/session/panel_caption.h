#pragma once
#include <cstdint>
#include <string>

namespace pgmedit {

// The main window's caption with a database open: the program name and the file, then, when
// asked for, the schema version ("  Version:2.77") and the site and node ("  Site: 1 Node: 12").
std::string PanelCaption(const std::string& databasePath, bool showVersion, double version,
                         bool showSiteAndNode, int32_t site, int16_t node);

}  // namespace pgmedit
