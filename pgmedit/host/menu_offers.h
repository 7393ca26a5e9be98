#pragma once
#include <cstdint>

#include "session/menu_state.h"

// What the windows of a node edit offer in the main window's menus. The main window's menu rules
// take the offers into the menu state they alone change; a window is given this when it is made.
namespace pgmedit {

class MenuOffers {
public:
  virtual ~MenuOffers() = default;
  // The View items of a loop's detectors and modules, offered while the loop is installed.
  virtual void ShowLoopItems(int16_t loop, bool installed) = 0;
  // The point commands that the point window in use enables by its selected row.
  virtual void SetPointCommands(const PointCommandStates& commands) = 0;
};

}  // namespace pgmedit
