// The link on a line whose far end has hung up: how much CPU it takes and how much it posts.
// A pseudo-terminal stands for the serial port; its other end closes once the link runs. The
// caller queues a message every second, as the transfer program resends, and runs what the
// link posts on its own thread. With the link's default time-outs a failing port ends each
// cycle no sooner than the read's total time-out (1100 ms).
//
//   linkbus_hangup_bench [seconds]      (default 10)

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include <prolarch/linkbus/linkbus_mgr.h>

#include "pseudo_terminal.h"
#include "queue_dispatcher.h"
#include "test_message.h"

using namespace std::chrono_literals;
using Seconds = std::chrono::duration<double>;

namespace {

class CountingList final : public LINKBUS_LOG_LIST {
public:
  void InsertAtTop(const std::string&) override { ++lines; }
  long lines = 0;
};

long statuses = 0;
void OnStatus(unsigned char, uint32_t, unsigned char) { ++statuses; }
void OnMessage(KVN_MESSAGE*) {}

Seconds CpuTime() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  const auto of = [](const timeval& t) { return Seconds(t.tv_sec) + Seconds(t.tv_usec / 1e6); };
  return of(usage.ru_utime) + of(usage.ru_stime);
}

}  // namespace

int main(int argc, char** argv) {
  const double seconds = argc > 1 ? std::atof(argv[1]) : 10;
  PseudoTerminal pty;
  ::setenv("PROLARCH_COM1", pty.DevicePath().c_str(), 1);
  QueueDispatcher dispatcher;
  CountingList list;
  LINKBUS_MGR::SetDebugLogging(true, true, &list);
  if (!LINKBUS_MGR::Connect(OnStatus, OnMessage, 1, nullptr, nullptr, HARDWARE_485_NO_RTS, false, dispatcher)) {
    std::fprintf(stderr, "cannot connect: %s\n", LINKBUS_MGR::PortFault().c_str());
    return 1;
  }
  pty.CloseMaster();

  const auto start = std::chrono::steady_clock::now();
  const Seconds cpuStart = CpuTime();
  const auto end = start + std::chrono::duration_cast<std::chrono::steady_clock::duration>(Seconds(seconds));
  for (auto next = start; next < end; next += 1s) {
    LINKBUS_MGR::DataRequest(TestMessage({0x40, 0x42}), 0);  // the read-system-information request
    const auto until = std::min(next + 1s, end);
    dispatcher.PumpUntil([] { return false; },
                         std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now()));
  }
  const Seconds cpu = CpuTime() - cpuStart;
  const Seconds wall = std::chrono::steady_clock::now() - start;
  LINKBUS_MGR::Disconnect();

  std::printf("line hung up for %.1f s: CPU %.3f s (%.2f %% of one core)\n", wall.count(), cpu.count(),
              100 * cpu.count() / wall.count());
  std::printf("statuses posted: %ld (%.2f a second); link log lines: %ld (%.2f a second)\n", statuses,
              statuses / wall.count(), list.lines, list.lines / wall.count());
  std::printf("port fault: %s\n", LINKBUS_MGR::PortFault().c_str());
  return 0;
}
