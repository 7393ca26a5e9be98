#pragma once
#include "identity/help_contexts.h"

namespace pgmedit {

// The title of a message box to which the editor gives none of its own.
inline constexpr char kProgramTitle[] = "KX40 Prolarch";
// The main window's caption while no database is open, and the start of every caption.
inline constexpr char kPanelCaption[] = "Prolarch-KX40";
// The help-context number of the main window.
inline constexpr int kPanelHelpContext = help::kMainWindow;

}  // namespace pgmedit
