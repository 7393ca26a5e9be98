#include "session/database_error.h"

#include <string>

#include <prolarch/platform/ui.h>

#include "session/program_identity.h"

namespace pgmedit {

void ShowDatabaseError(std::string_view label, const prolarch::dao::DaoError& error) {
  prolarch::ui::Current().Message(
      {.title = kProgramTitle,
       .text = std::string(label) + std::to_string(error.Number()) + " " + error.Description()});
}

}  // namespace pgmedit
