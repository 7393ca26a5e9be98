#include "session/database_error.h"

#include <string>

#include "identity/program_identity.h"

namespace pgmedit {

void ShowDatabaseError(prolarch::ui::Services& ui, std::string_view label, const prolarch::dao::DaoError& error) {
  ui.Message({.title = kProgramTitle,
              .text = std::string(label) + std::to_string(error.Number()) + " " + error.Description()});
}

}  // namespace pgmedit
