#include "run_command.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>

extern char** environ;

namespace prolarch::spooler {
namespace {

// More than any print client says about one queue; the rest is read and dropped.
constexpr std::size_t kLargestOutput = 1024 * 1024;

void CloseFd(int& fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

// The exit status, or -1 when the program did not end by itself before the deadline (it is
// killed then) or ended by a signal.
int WaitFor(pid_t pid, std::chrono::steady_clock::time_point deadline) {
  int status = 0;
  bool killed = false;
  for (;;) {
    const pid_t ended = ::waitpid(pid, &status, killed ? 0 : WNOHANG);
    if (ended == pid) break;
    if (ended < 0 && errno != EINTR) return -1;
    if (ended == 0 && std::chrono::steady_clock::now() >= deadline) {
      ::kill(pid, SIGKILL);
      killed = true;
    } else if (ended == 0) {
      ::usleep(2000);
    }
  }
  return !killed && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Writes what the program takes without blocking; closes the input when all is written or the
// program will take no more.
void FeedInput(int& fd, std::string_view input, std::size_t& done) {
  const ssize_t n = ::send(fd, input.data() + done, input.size() - done, MSG_NOSIGNAL | MSG_DONTWAIT);
  if (n > 0) done += static_cast<std::size_t>(n);
  const bool retry = n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR);
  if (done == input.size() || (n < 0 && !retry)) CloseFd(fd);
}

void DrainOutput(int& fd, std::string& output) {
  char chunk[4096];
  const ssize_t n = ::read(fd, chunk, sizeof chunk);
  if (n > 0 && output.size() < kLargestOutput) output.append(chunk, static_cast<std::size_t>(n));
  if (n == 0 || (n < 0 && errno != EAGAIN && errno != EINTR)) CloseFd(fd);
}

// The caller's environment in the C locale, so that the program's texts are the ones its
// caller parses.
std::vector<std::string> CLocaleEnvironment() {
  std::vector<std::string> entries;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string_view text(*entry);
    if (!text.starts_with("LC_ALL=") && !text.starts_with("LANGUAGE=")) entries.emplace_back(text);
  }
  entries.emplace_back("LC_ALL=C");
  return entries;
}

std::vector<char*> Pointers(const std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (const std::string& text : texts) pointers.push_back(const_cast<char*>(text.c_str()));
  pointers.push_back(nullptr);
  return pointers;
}

}  // namespace

CommandResult RunCommand(const std::vector<std::string>& arguments, std::string_view input,
                         std::chrono::milliseconds timeLimit) {
  CommandResult result;
  if (arguments.empty()) return result;
  // The input goes through a socket rather than a pipe so that writing to a program that has
  // quit fails with EPIPE instead of raising SIGPIPE in the caller.
  int inputPair[2];
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, inputPair) != 0) return result;
  int outputPipe[2];
  if (::pipe2(outputPipe, O_CLOEXEC) != 0) {
    ::close(inputPair[0]);
    ::close(inputPair[1]);
    return result;
  }
  posix_spawn_file_actions_t actions;
  ::posix_spawn_file_actions_init(&actions);
  ::posix_spawn_file_actions_adddup2(&actions, inputPair[1], STDIN_FILENO);
  ::posix_spawn_file_actions_adddup2(&actions, outputPipe[1], STDOUT_FILENO);
  ::posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  const std::vector<std::string> environment = CLocaleEnvironment();
  std::vector<char*> argv = Pointers(arguments);
  std::vector<char*> envp = Pointers(environment);
  pid_t pid = -1;
  const int spawned = ::posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  ::posix_spawn_file_actions_destroy(&actions);
  ::close(inputPair[1]);
  ::close(outputPipe[1]);
  int in = inputPair[0];
  int out = outputPipe[0];
  if (spawned != 0) {
    CloseFd(in);
    CloseFd(out);
    return result;
  }
  result.started = true;
  ::fcntl(out, F_SETFL, ::fcntl(out, F_GETFL) | O_NONBLOCK);

  std::size_t written = 0;
  if (input.empty()) CloseFd(in);
  const auto deadline = std::chrono::steady_clock::now() + timeLimit;
  while (in >= 0 || out >= 0) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) break;
    pollfd fds[2] = {{in, POLLOUT, 0}, {out, POLLIN, 0}};  // a negative fd is skipped
    const int ready = ::poll(fds, 2, static_cast<int>(std::min<int64_t>(left.count(), 60 * 1000)));
    if (ready < 0 && errno != EINTR) break;
    if (ready <= 0) continue;
    if (fds[0].revents != 0) FeedInput(in, input, written);
    if (fds[1].revents != 0) DrainOutput(out, result.output);
  }
  CloseFd(in);
  CloseFd(out);
  result.exitStatus = WaitFor(pid, deadline);
  result.inputTaken = written == input.size();
  return result;
}

}  // namespace prolarch::spooler
