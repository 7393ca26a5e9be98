#pragma once
#include <string>

namespace ledgerio {

// The template of new and reset programming databases: the alternate suite's under app type 1.
std::string PanelTemplatePath();

}  // namespace ledgerio
