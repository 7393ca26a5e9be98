#pragma once
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// A stand-in for a command-line program, made in a test's folder: each call records its
// arguments and its input, then prints the reply it was given and exits with the given status.
class StandInCommand {
public:
  StandInCommand(const std::filesystem::path& folder, const std::string& name) : path_(folder / name) {
    std::ofstream(path_) << "#!/bin/sh\n"
                            "n=$(cat \"$0.calls\" 2>/dev/null || echo 0); n=$((n + 1)); echo \"$n\" > \"$0.calls\"\n"
                            "printf '%s\\0' \"$@\" > \"$0.$n.args\"\n"
                            "[ -f \"$0.deaf\" ] || cat > \"$0.$n.input\"\n"
                            "[ -f \"$0.sleep\" ] && exec sleep \"$(cat \"$0.sleep\")\"\n"
                            "answer=\"$0\"; [ -f \"$0.$n.status\" ] && answer=\"$0.$n\"\n"
                            "[ -f \"$answer.reply\" ] && cat \"$answer.reply\"\n"
                            "exit \"$(cat \"$answer.status\" 2>/dev/null || echo 0)\"\n";
    ::chmod(path_.c_str(), 0755);
  }

  const std::filesystem::path& Path() const { return path_; }

  void Reply(const std::string& output, int exitStatus = 0) const {
    Write(".reply", output);
    Write(".status", std::to_string(exitStatus));
  }
  // The answer of call `call` (from 1) only, instead of the usual one.
  void ReplyAtCall(int call, const std::string& output, int exitStatus) const {
    Write("." + std::to_string(call) + ".reply", output);
    Write("." + std::to_string(call) + ".status", std::to_string(exitStatus));
  }
  // The command quits without reading its input.
  void IgnoreInput() const { Write(".deaf", ""); }
  // The command hangs for that many seconds instead of answering.
  void Hang(int seconds) const { Write(".sleep", std::to_string(seconds)); }

  int Calls() const {
    const std::string text = Read(".calls");
    return text.empty() ? 0 : std::stoi(text);
  }
  // The arguments of call `call` (from 1), without the program's name.
  std::vector<std::string> Arguments(int call) const {
    std::vector<std::string> arguments;
    std::istringstream text(Read("." + std::to_string(call) + ".args"));
    for (std::string argument; std::getline(text, argument, '\0');) arguments.push_back(argument);
    return arguments;
  }
  std::string Input(int call) const { return Read("." + std::to_string(call) + ".input"); }

private:
  void Write(const std::string& suffix, const std::string& text) const {
    std::ofstream(path_.string() + suffix, std::ios::binary) << text;
  }
  std::string Read(const std::string& suffix) const {
    std::ifstream in(path_.string() + suffix, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

  std::filesystem::path path_;
};
