#pragma once
#include <functional>
#include <string>

// What a session's tests change in the editor's ways. The program runs with the defaults.
namespace pgmedit {

// Called after each statement of the multi-step node changes with the statement's name.
using NodeStepHook = std::function<void(const char* step)>;

struct SessionOptions {
  // The folder of the database template "runtime.dat"; empty for the editor's data folder.
  std::string templateFolder;
  // Crash tests stop the program here at a known point inside a transaction; nothing by default.
  NodeStepHook nodeStep;
};

}  // namespace pgmedit
