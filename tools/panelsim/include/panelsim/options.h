#pragma once
// The program's options, from the command line or from a scenario file (one option per line,
// written as on the command line), and the help text that documents each of them.

#include <span>
#include <string>
#include <vector>

#include "panelsim/config.h"

namespace panelsim {

struct ProgramOptions {
  Config config;
  std::string logFile;  // empty: the frame log goes to standard error
  bool showHelp = false;
};

struct ParsedOptions {
  ProgramOptions options;
  std::string error;  // empty when the options are good
};

// The arguments after the program name.
ParsedOptions parseOptions(std::span<const std::string> arguments);

std::string helpText();

// Every option the parser knows, with its leading "--".
std::vector<std::string> optionNames();

}  // namespace panelsim
