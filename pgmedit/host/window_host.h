#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "host/window_id.h"

// The one way a window of the editor reaches another: by its typed identity, through the host.
// Rules classes take a WindowHost& so that tests drive them with a recording double; the program
// runs the Qt host (host/qt_window_host.h), to which main.cpp gives a factory per window.
namespace pgmedit {

// What every hosted window offers the others. A window that needs more from another finds it
// and casts to its own class (FindAs).
class HostedWindow {
public:
  virtual ~HostedWindow() = default;
  // Shows again what the session and the database now hold.
  virtual void Refresh() {}
  // The help topic that F1 shows while the window is the one worked in; none leads to the main
  // window's.
  virtual std::optional<int32_t> HelpContext() const { return std::nullopt; }
};

// What becomes of the values that an edit window holds unsaved when it closes.
enum class UnsavedValues {
  Written,  // the edit is kept: they are written as the window closes
  Dropped,  // the edit is not kept: the window closes without writing them
};

// Whether an edit window may write, as it closes, the values it holds unsaved.
enum class UnsavedCheck {
  Accepted,  // each passes its box's check (or the window holds none)
  Refused,   // a box's check refused its value: the user was told, and that box takes the focus
};

// An edit window that holds values typed but not yet written (the system-data window's boxes).
class UnsavedValuesHolder {
public:
  virtual ~UnsavedValuesHolder() = default;
  // Forgets them, so that closing the window writes nothing.
  virtual void DropUnsavedValues() = 0;
  // Before an end of the edit that writes them: each goes through its box's check, nothing
  // written. A refused value is told and put back as leaving its box does, and the box takes the
  // focus, so that the user can try again there.
  [[nodiscard]] virtual UnsavedCheck CheckUnsavedValues() = 0;
};

class WindowHost {
public:
  virtual ~WindowHost() = default;

  // The window, opened first when it is not open; null when it has no factory or could not open.
  virtual HostedWindow* Open(const WindowId& id) = 0;
  // The window when it is open, else null.
  virtual HostedWindow* Find(const WindowId& id) const = 0;
  bool IsOpen(const WindowId& id) const { return Find(id) != nullptr; }
  // Refreshes the window when it is open.
  virtual void Refresh(const WindowId& id) = 0;
  // Asks the window to close. True when it is closed now (or was not open); a window may refuse.
  virtual bool Close(const WindowId& id) = 0;
  // The windows open, in the order they opened.
  virtual std::vector<WindowId> OpenWindows() const = 0;
  // The window the user works in: the active window over the main window, else the active child
  // window of the frame; none when that is the main window or a window the host did not open.
  virtual std::optional<WindowId> ActiveWindow() const { return std::nullopt; }

  // The end of a node edit: closes the loop point windows (tags 1 to 20), the zones window, the
  // system-data window, the report, the check results and the association tree, in that order.
  // What a window still holds unsaved (UnsavedValuesHolder) is written as it closes only when the
  // edit is kept. True when every one of them closed.
  bool CloseEditWindows(UnsavedValues unsaved);
  // Before an end that keeps the edit, while nothing is closed or written: each of those windows
  // that holds unsaved values checks them, in that order, up to the first that refuses one, which
  // then comes forward.
  [[nodiscard]] UnsavedCheck CheckUnsavedValues();

  template <typename Window>
  Window* FindAs(const WindowId& id) const {
    return dynamic_cast<Window*>(Find(id));
  }
};

}  // namespace pgmedit
