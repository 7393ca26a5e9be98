#pragma once
#include <cstdint>
#include <string>

#include <prolarch/platform/ui.h>

#include "host/edit_windows.h"
#include "host/window_host.h"
#include "session/session.h"

// The main window's View and Edit commands over the point windows of a node edit: which point
// window opens in which slot, and which window an Edit or context command reaches. The main
// window only draws and shows.
namespace pgmedit {

inline constexpr char kTooManyForms[] = "Too many open forms!  You must close a form before opening another. ";

// The caption of a point window: "Zones", "Loop 1 Detectors" ... "Loop 10 Modules".
std::string PointWindowCaption(int16_t tag);

class WindowCommandRules {
public:
  WindowCommandRules(NodeEdit& edit, WindowHost& host, prolarch::ui::Services& ui)
      : edit_(edit), host_(host), ui_(ui) {}

  // View > Zone (tag 0) and the loop items (tags 1 to 20): the window opens in a free slot and
  // becomes the target of the Edit commands. False, after the "Cannot open form" message, when
  // eight point windows are open.
  bool OpenPointWindow(int16_t tag);
  // An Edit or context command: the operation on the point window the user last worked in. False,
  // and nothing done, when that window is no longer open.
  bool ForwardPointCommand(PointOperation operation);

private:
  // Slots whose window has closed, however it closed, are free again.
  void FreeClosedSlots();

  NodeEdit& edit_;
  WindowHost& host_;
  prolarch::ui::Services& ui_;
};

}  // namespace pgmedit
