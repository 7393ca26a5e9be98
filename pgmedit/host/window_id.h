#pragma once
#include <compare>
#include <cstdint>
#include <string>

// The typed identity by which the editor's windows open, find and close one another: which window,
// and for a point window its tag. No window is ever looked up by an object name.
namespace pgmedit {

enum class EditorWindow {
  Menu,            // the node and database dialog
  SysData,         // the system-data window of the node being edited
  Device,          // a point window; its tag tells which
  Checks,          // the check results
  frmAssoc,        // the association tree
  frmPrint,        // the report window
  frmComp,         // the comparison report
  frmDiagnostics,  // the diagnostics viewer
  frmCLoop,        // the Copy Loop dialog
  frmHelpA,        // About
};

// Point-window tags: 0 the zones window, 1 to 10 the detectors and 11 to 20 the modules of loops 1
// to 10.
inline constexpr int16_t kZonesTag = 0;
inline constexpr int16_t kLastPointTag = 20;

struct WindowId {
  EditorWindow window = EditorWindow::Menu;
  int16_t tag = 0;  // a point window's tag; 0 for every other window

  static constexpr WindowId Of(EditorWindow window) { return {window, 0}; }
  static constexpr WindowId Point(int16_t tag) { return {EditorWindow::Device, tag}; }
  friend auto operator<=>(const WindowId&, const WindowId&) = default;
};

// The window's class name, and the tag of a point window ("Device 12"), for logs and test output.
std::string WindowName(const WindowId& id);

}  // namespace pgmedit
