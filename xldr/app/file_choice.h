#pragma once
#include <string>

#include <prolarch/platform/ui.h>

// Asks for a file through the user services; a chosen name without an extension gets
// `defaultExtension`, unless a file of exactly that name exists (that file is the one chosen).
// Empty when nothing was chosen.
std::string ChooseFile(const prolarch::ui::FileRequest& request, const std::string& defaultExtension);
