#pragma once
#include "session/session.h"

namespace pgmedit {

// The session of the running editor, while the windows still reach it without being given it.
Session& Module();

}  // namespace pgmedit
