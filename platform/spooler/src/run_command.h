#pragma once
#include <chrono>
#include <string>
#include <string_view>
#include <vector>

namespace prolarch::spooler {

struct CommandResult {
  bool started = false;  // false when the program could not be started (not found)
  int exitStatus = -1;   // -1 unless it ended by itself with an exit status
  bool inputTaken = false;  // the whole input was handed to the program before its input closed
  std::string output;    // what it wrote to its standard output (errors are discarded)
};

// Runs `arguments` (the program, found on PATH, then its arguments) with `input` on its
// standard input, in the C locale, and waits for it, at most `timeLimit`; after that it is
// killed. A program that stops reading its input early is no fault of the caller's (no SIGPIPE).
CommandResult RunCommand(const std::vector<std::string>& arguments, std::string_view input,
                         std::chrono::milliseconds timeLimit);

}  // namespace prolarch::spooler
