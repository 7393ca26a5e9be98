#include "shell/module_state.h"

namespace pgmedit {

ModuleState& Module() {
  static ModuleState state;
  return state;
}

}  // namespace pgmedit
