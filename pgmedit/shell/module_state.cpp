#include "shell/module_state.h"

namespace pgmedit {

Session& Module() {
  static Session session;
  return session;
}

}  // namespace pgmedit
