#pragma once
// For crash tests only: a write killed at a named step. A forked child does the work and tells the
// parent one line through a pipe ("stopped" once it waits at the step); the parent takes that
// line, kills the child there with SIGKILL, and the test looks at what the files hold. A child may
// also pause at a step while the test does something else, and then go on to its end.
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <exception>
#include <functional>
#include <string>

namespace prolarch::dao::crash_test {

namespace detail {
inline int reportTo = -1;
inline int resumeFrom = -1;
}  // namespace detail

// In the child: every change goes into its file long before it commits, as the changes of a large
// transaction do, so that a kill inside a transaction leaves a journal that must be rolled back.
inline void SpillChangesEarly() { sqlite3_soft_heap_limit64(1); }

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

// In the child, at the step to pause at: reports "paused" and waits until the parent lets it go on.
inline void PauseHere() {
  ReportLine("paused");
  char go = 0;
  [[maybe_unused]] const ssize_t read = ::read(detail::resumeFrom, &go, 1);
}

// Runs `work` in a forked child; when it pauses, calls `whilePaused` (the child waiting) and lets it
// go on. Gives the last line it reported: what `work` reported at its end, or the text of the
// exception that ended it. The child never returns into the test.
inline std::string RunWithPause(const std::function<void()>& work, const std::function<void()>& whilePaused) {
  int report[2];
  int resume[2];
  if (::pipe(report) != 0 || ::pipe(resume) != 0) return "no pipe";
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(report[0]);
    ::close(resume[1]);
    detail::reportTo = report[1];
    detail::resumeFrom = resume[0];
    try {
      work();
    } catch (const std::exception& error) {
      ReportLine(error.what());
    }
    ::_exit(0);
  }
  ::close(report[1]);
  ::close(resume[0]);
  std::string line;
  std::string last;
  for (char c = 0; ::read(report[0], &c, 1) == 1;) {
    if (c != '\n') {
      line += c;
      continue;
    }
    if (line == "paused") {
      whilePaused();
      [[maybe_unused]] const ssize_t written = ::write(resume[1], "g", 1);
    }
    last = std::move(line);
    line.clear();
  }
  ::close(report[0]);
  ::close(resume[1]);
  ::waitpid(child, nullptr, 0);
  return last;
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
