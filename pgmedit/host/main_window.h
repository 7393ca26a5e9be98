#pragma once
#include <cstdint>
#include <string>

#include "host/menu_offers.h"

// What any window of the editor may ask of the main window. Windows get it as a constructor
// argument and never reach the main window's class, its menus or its widgets. What a window offers
// in the menus it tells the main window's menu rules through Offers().
namespace pgmedit {

class MainWindow {
public:
  virtual ~MainWindow() = default;

  // The status line: help texts for the control under the mouse, progress ("Loading Devices").
  virtual void SetNote(const std::string& text) = 0;
  // Takes the hover highlight off every toolbar button.
  virtual void ResetToolbar() = 0;
  // The caption from the open database: with the schema version and with the site and node.
  virtual void SetPanelCaption(int16_t showVersion, int16_t showSiteAndNode) = 0;
  // Starts the editing of NodeEdit::Current (its backup, the menus of editing). False when the
  // node could not be backed up and is not open for editing.
  virtual bool EditNodeLoad() = 0;
  // Shows the point commands' context menu (Menu_PopUp) at the mouse position.
  virtual void ShowPointMenu() {}
  // Where the window offers its loop items and point commands.
  virtual MenuOffers& Offers() = 0;
};

}  // namespace pgmedit
