#pragma once
#include <cstdint>
#include <string>

// What any window of the editor may ask of the main window. Windows get it as a constructor
// argument and never reach the main window's class, its menus or its widgets. A window that
// changes the menu state (Session::Menus) does not draw it: the main window draws the menus after
// each command it runs and each mouse or key event of any window.
namespace pgmedit {

class MainWindow {
public:
  virtual ~MainWindow() = default;

  // The status line: help texts for the control under the mouse, progress ("Loading Devices").
  virtual void SetNote(const std::string& text) = 0;
  // Takes the hover highlight off every toolbar button.
  virtual void ResetToolbar() = 0;
  // Shows or hides the Database menu (the main window also hides it while the comparison window is
  // open).
  virtual void ShowDatabaseMenu(bool shown) = 0;
  // The caption from the open database: with the schema version and with the site and node.
  virtual void SetPanelCaption(int16_t showVersion, int16_t showSiteAndNode) = 0;
  // Closes every database slot and the diagnostics viewer; the caption names no database.
  virtual void CloseMdbs() = 0;
  // Starts the editing of Session::Current (its backup, the menus of editing). False when the
  // node could not be backed up and is not open for editing.
  virtual bool EditNodeLoad() = 0;
  // Shows the point commands' context menu (Menu_PopUp) at the mouse position.
  virtual void ShowPointMenu() {}
};

}  // namespace pgmedit
