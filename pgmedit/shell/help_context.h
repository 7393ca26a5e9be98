#pragma once
#include <cstdint>

#include "host/window_host.h"

// The help topic that F1 shows.
namespace pgmedit {

// That of the window the user works in, asked through the host; else the main window's.
int32_t ActiveHelpContext(const WindowHost& host);

}  // namespace pgmedit
