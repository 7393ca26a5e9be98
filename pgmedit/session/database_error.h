#pragma once
#include <string_view>

#include <prolarch/dao/error.h>
#include <prolarch/platform/ui.h>

namespace pgmedit {

// Shows a database error the editor's way: the operation's label (ending in ": "), the error
// number, a blank and the description, with an OK button and the program's title.
void ShowDatabaseError(prolarch::ui::Services& ui, std::string_view label, const prolarch::dao::DaoError& error);

}  // namespace pgmedit
