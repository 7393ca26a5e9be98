#pragma once
// For crash tests only: a write killed at a named step. A forked child does the work and tells the
// parent one line through a pipe ("stopped" once it waits at the step); the parent takes that
// line, kills the child there with SIGKILL, and the test looks at what the files hold.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <exception>
#include <functional>
#include <string>

namespace prolarch::dao::crash_test {

namespace detail {
inline int reportTo = -1;
}  // namespace detail

// In the child: one line for the parent.
inline void ReportLine(const std::string& line) {
  const std::string text = line + "\n";
  [[maybe_unused]] const ssize_t written = ::write(detail::reportTo, text.data(), text.size());
}

// In the child, at the step to be killed at: reports "stopped" and waits for the kill.
[[noreturn]] inline void StopHere() {
  ReportLine("stopped");
  while (true) ::pause();
}

// Runs `work` in a forked child until it reports a line, calls `whileReported` (the child still
// alive and waiting), kills the child and gives the line: "stopped", what `work` reported itself,
// the text of the exception that ended it, or an empty line when it ended without a word. The
// child never returns into the test.
inline std::string RunAndKill(const std::function<void()>& work, const std::function<void()>& whileReported = {}) {
  int pipe[2];
  if (::pipe(pipe) != 0) return "no pipe";
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipe[0]);
    detail::reportTo = pipe[1];
    try {
      work();
    } catch (const std::exception& error) {
      ReportLine(error.what());
    }
    ::_exit(0);
  }
  ::close(pipe[1]);
  std::string line;
  char c = 0;
  while (::read(pipe[0], &c, 1) == 1 && c != '\n') line += c;
  ::close(pipe[0]);
  if (whileReported) whileReported();
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  return line;
}

}  // namespace prolarch::dao::crash_test
