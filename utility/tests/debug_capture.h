#pragma once
#include <prolarch/platform/debug_window.h>

#include <string>
#include <vector>

// Collects the debug lines written while it lives.
class DebugCapture {
public:
  DebugCapture() {
    DEBUG_WINDOW::SetCapture([this](const std::string& line) { lines.push_back(line); });
  }
  ~DebugCapture() { DEBUG_WINDOW::SetCapture({}); }
  DebugCapture(const DebugCapture&) = delete;
  DebugCapture& operator=(const DebugCapture&) = delete;

  std::vector<std::string> lines;
};
