// One full ten-loop download against the panel simulator on a 2400-baud line in wire time,
// both ends on a scaled clock. Prints the measured time against the floor computed from
// the simulator's frame log.
//
// The link runs one cycle after another without pause: it sends a frame (a queued message,
// or a poll when none is queued), the panel answers, and the read ends once the line has
// been quiet for the read-interval time-out. A cycle therefore takes at least the wire time
// of the frame and of its answer, the panel's time to answer, and the read interval; this
// is what every cycle of the log counts for in the floor.
//
// The floor holds the cycles the download cannot do without: the system request, the poll
// that fetches its answer, each block, the final command; and, after each of them, the
// polls the link must send before the next one may go: at least one (the link starts its
// next cycle the moment it reports a status, before the program can queue anything), and
// as many as fill the pause before the next block by its memory type (500 ms, 1100 ms) or
// the 12000 ms wait before the final command. What the measured time holds beyond it, by
// the message that left after its floor: the loading of the image from the database before
// the first block, and the program's and the link's own latency (a message queued after
// the cycle it could have gone with, idle line between the cycles).
//
// With "echo" the line gives the link every frame it sends back, ahead of the panel's answer,
// as a two-wire converter without echo suppression does; the download should take about the
// time it takes on a clean line.
//
//   xldr_download_bench [speed-up [echo]]      (default 20, a clean line)

#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <prolarch/platform/scaled_clock.h>
#include <prolarch/xldr/resource_ids.h>

#include "panel_memory_check.h"
#include "panelsim/simulator.h"
#include "pattern_image_database.h"
#include "transfer_session.h"

namespace fs = std::filesystem;
using Ms = std::chrono::duration<double, std::milli>;

namespace {
constexpr uint8_t kNode = 5;
constexpr double kByteMs = 1000.0 * 10 / 2400;  // start, 8 data bits, stop at 2400 baud
// The link's read time-outs: a reply is over once the line has been quiet this long, and
// a read that sees nothing ends after the total.
constexpr double kReadIntervalMs = 100;
constexpr double kReadTotalMs = 8 * 135 + 20;
constexpr double kFinalCommandWaitMs = 12000;

double PacingMs(uint8_t memoryType) {
  return memoryType == 3 ? 500 : memoryType == 4 ? 1100 : 0;
}

enum class Role { Poll, SystemRequest, SystemFetch, Block, FinalCommand, Other };

// One cycle of the link as the simulator logged it, in the line's time.
struct Cycle {
  Role role = Role::Other;
  uint8_t memoryType = 0;  // of a block
  double atMs = 0;         // the frame reached the line
  double wireMs = 0;       // the frame and its answer
  double answerMs = 0;     // the panel's time to answer
  double intervalMs = 0;   // the read's end after the answer (or its total without one)

  double LengthMs() const { return wireMs + answerMs + intervalMs; }
};

struct Sum {
  double ms = 0;
  int count = 0;
  void Add(double value) {
    ms += value;
    ++count;
  }
};

struct Floor {
  double startMs = 0;  // the system request reached the panel
  double endMs = 0;    // the panel's answer to the final command was on the line
  double wireMs = 0, answerMs = 0, intervalMs = 0;  // of the transfer's own frames
  Sum pollsAfterStatus;  // the poll cycle the link starts at a status where no wait is due
  double pacingMs = 0;   // the pauses between blocks
  double finalWaitMs = 0;
  Sum pollsPastWait;  // the rest of the poll cycle under way when a pause or the wait ended
  int blocks = 0;
  // Beyond the floor: how long after its floor each message left.
  double loadMs = 0;  // the first block, after the image was loaded from the database
  double lateMs[5] = {};  // blocks by memory type
  int lateCount[5] = {};
  double otherLateMs = 0;  // the fetch of the system answer, the final command
  // Where that time went on the line.
  int polls = 0;
  int missedCycles = 0;  // cycles that began after a message's floor and did not carry it
  double idleMs = 0;     // line idle between one cycle's end and the next frame

  double Total() const {
    return wireMs + answerMs + intervalMs + pollsAfterStatus.ms + pacingMs + finalWaitMs + pollsPastWait.ms;
  }
};

bool IsMessage(const panelsim::Bytes& bytes, uint8_t function) {
  return bytes.size() >= 2 && bytes[0] == 0x40 && bytes[1] == function;
}

// The cycles from the first system request to the final command, with the line's time
// (`speedUp` turns the log's real milliseconds into it).
std::vector<Cycle> CyclesOf(const std::vector<panelsim::LogEntry>& log, double speedUp) {
  const panelsim::Bytes poll(panelsim::kPoll.begin(), panelsim::kPoll.end());
  std::vector<Cycle> cycles;
  for (size_t i = 0; i < log.size(); ++i) {
    const panelsim::LogEntry& frame = log[i];
    if (frame.kind != panelsim::LogKind::Received) continue;
    if (cycles.empty() && !IsMessage(frame.bytes, 0x42)) continue;
    const panelsim::LogEntry* reply = nullptr;
    for (size_t j = i + 1; j < log.size() && log[j].kind != panelsim::LogKind::Received; ++j) {
      if (log[j].kind == panelsim::LogKind::Sent) {
        reply = &log[j];
        break;
      }
    }
    Cycle cycle;
    cycle.atMs = frame.atMs * speedUp;
    const double frameMs = static_cast<double>(frame.bytes.size()) * kByteMs;
    cycle.wireMs = frameMs;
    cycle.intervalMs = kReadTotalMs;
    if (reply != nullptr) {
      cycle.wireMs += static_cast<double>(reply->bytes.size()) * kByteMs;
      cycle.answerMs = std::max(0.0, reply->atMs * speedUp - (cycle.atMs + frameMs));
      cycle.intervalMs = kReadIntervalMs;
    }
    if (IsMessage(frame.bytes, 0x42)) {
      cycle.role = Role::SystemRequest;
    } else if (IsMessage(frame.bytes, 0x34) && frame.bytes.size() > 2) {
      cycle.role = Role::Block;
      cycle.memoryType = std::min<uint8_t>(frame.bytes[2], 4);
    } else if (IsMessage(frame.bytes, 0x61)) {
      cycle.role = Role::FinalCommand;
      cycle.intervalMs = 0;  // the measurement ends with its answer
    } else if (frame.bytes == poll) {
      cycle.role = reply != nullptr && IsMessage(reply->bytes, 0x52) ? Role::SystemFetch : Role::Poll;
    }
    cycles.push_back(cycle);
    if (cycle.role == Role::FinalCommand) break;
  }
  return cycles;
}

Floor ComputeFloor(const std::vector<panelsim::LogEntry>& log, double speedUp) {
  const std::vector<Cycle> cycles = CyclesOf(log, speedUp);
  Floor floor;
  if (cycles.empty()) return floor;
  floor.startMs = cycles.front().atMs;
  floor.endMs = cycles.back().atMs + cycles.back().LengthMs();
  for (size_t i = 0; i + 1 < cycles.size(); ++i) {
    floor.idleMs += cycles[i + 1].atMs - (cycles[i].atMs + cycles[i].LengthMs());
  }

  const Cycle* previous = nullptr;  // the last cycle of the transfer's own
  std::vector<const Cycle*> polls;  // the cycles since
  for (const Cycle& cycle : cycles) {
    if (cycle.role == Role::Poll || cycle.role == Role::Other) {
      ++floor.polls;
      polls.push_back(&cycle);
      continue;
    }
    floor.wireMs += cycle.wireMs;
    floor.answerMs += cycle.answerMs;
    floor.intervalMs += cycle.intervalMs;
    if (cycle.role == Role::Block) ++floor.blocks;
    if (previous != nullptr) {
      // The status came at the end of the previous cycle. The message may leave once its
      // wait is over, with the first cycle the link begins from then on: never within the
      // cycle the link begins at the status itself, nor within one under way when the wait
      // ends. (The fetch of the system answer is itself that first cycle.)
      const double statusMs = previous->atMs + previous->LengthMs();
      // The first block goes as soon as the image is loaded; each further one after the
      // pause of its memory type.
      const bool paced = cycle.role == Role::Block && previous->role == Role::Block;
      const double waitMs = paced                              ? PacingMs(cycle.memoryType)
                            : cycle.role == Role::FinalCommand ? kFinalCommandWaitMs
                                                               : 0;
      const double readyMs = statusMs + waitMs;
      double earliestMs = readyMs;
      if (!polls.empty() && cycle.role != Role::SystemFetch) {
        earliestMs = std::max(earliestMs, statusMs + polls.front()->LengthMs());
        for (const Cycle* poll : polls) {
          if (poll->atMs <= readyMs && readyMs < poll->atMs + poll->LengthMs()) {
            earliestMs = std::max(earliestMs, poll->atMs + poll->LengthMs());
          }
          if (poll->atMs >= earliestMs) ++floor.missedCycles;
        }
      }
      if (waitMs == 0) {
        if (earliestMs > readyMs) floor.pollsAfterStatus.Add(earliestMs - readyMs);
      } else {
        (cycle.role == Role::FinalCommand ? floor.finalWaitMs : floor.pacingMs) += waitMs;
        if (earliestMs > readyMs) floor.pollsPastWait.Add(earliestMs - readyMs);
      }
      const double lateMs = cycle.atMs - earliestMs;
      if (cycle.role == Role::Block && previous->role == Role::SystemFetch) {
        floor.loadMs += lateMs;
      } else if (cycle.role == Role::Block) {
        floor.lateMs[cycle.memoryType] += lateMs;
        ++floor.lateCount[cycle.memoryType];
      } else {
        floor.otherLateMs += lateMs;
      }
    }
    previous = &cycle;
    polls.clear();
  }
  return floor;
}
}  // namespace

int main(int argc, char** argv) {
  const double speedUp = argc > 1 ? std::atof(argv[1]) : 20.0;
  const bool echo = argc > 2 && std::string(argv[2]) == "echo";
  if (speedUp <= 0 || argc > 3 || (argc > 2 && !echo)) {
    std::fprintf(stderr, "usage: %s [speed-up above 0 [echo]]\n", argv[0]);
    return 2;
  }
  const fs::path folder = fs::temp_directory_path() / ("xldr-bench-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  const std::string database = (folder / "site.mdb").string();
  fs::copy_file(fs::path(PROLARCH_TEMPLATE_DIR) / "runtime.dat", database, fs::copy_options::overwrite_existing);

  panelsim::Config config;
  config.system.node = kNode;
  config.system.installedLoops = panelsim::allLoopsOf(panelsim::Layout::TenLoop);
  config.timing.wireTime = true;
  config.timing.timeScale = 1.0 / speedUp;
  config.line.echo = echo;
  panelsim::PanelSimulator panel(config);
  if (const std::string error = panel.start(); !error.empty()) {
    std::fprintf(stderr, "panel simulator: %s\n", error.c_str());
    return 1;
  }

  ScaledClock clock(speedUp);
  LedgerioTransferDatabase databaseManager;
  PatternImageDatabase tables;
  TransferSession session(clock);
  const auto started = std::chrono::steady_clock::now();
  if (!session.Start(panel.devicePath(), kTransferKindDownload, kNode, database, 0, databaseManager, tables) ||
      !session.RunToEnd(std::chrono::hours(4))) {
    std::fprintf(stderr, "the download did not end\n");
    return 1;
  }
  const double realSeconds = Ms(std::chrono::steady_clock::now() - started).count() / 1000;
  fs::remove_all(folder);

  const Floor floor = ComputeFloor(panel.log(), speedUp);
  const double measuredMs = floor.endMs - floor.startMs;
  const auto line = [](const char* what, double ms, int count = -1) {
    if (count < 0) {
      std::printf("  %-47s %9.1f s\n", what, ms / 1000);
    } else {
      std::printf("  %-47s %9.1f s  (%d)\n", what, ms / 1000, count);
    }
  };
  std::printf("ten-loop download over %s line, %d block frames, line time x%.0f (%.1f s real), panel %s the image\n",
              echo ? "an echoing" : "a clean", floor.blocks, speedUp, realSeconds,
              DownloadDifference(panel.memory(), session.Operation().Image()).empty() ? "holds" : "DOES NOT HOLD");
  line("wire time of the transfer's frames", floor.wireMs);
  line("panel's answer time", floor.answerMs);
  line("link's read intervals", floor.intervalMs);
  line("link's poll cycle begun at each status", floor.pollsAfterStatus.ms, floor.pollsAfterStatus.count);
  line("pauses between blocks", floor.pacingMs);
  line("wait before the final command", floor.finalWaitMs);
  line("rest of the poll cycle under way at a wait's end", floor.pollsPastWait.ms, floor.pollsPastWait.count);
  std::printf("floor                                             %9.1f s\n", floor.Total() / 1000);
  std::printf("measured                                          %9.1f s\n", measuredMs / 1000);
  std::printf("measured / floor                                  %9.3f\n", measuredMs / floor.Total());
  std::printf("beyond the floor, how long after its floor each message left:\n");
  line("the first block, the image loaded", floor.loadMs);
  for (const int type : {2, 3, 4}) {
    if (floor.lateCount[type] == 0) continue;
    char what[64];
    std::snprintf(what, sizeof what, "blocks of memory type %d, %5.1f ms each", type,
                  floor.lateMs[type] / floor.lateCount[type]);
    line(what, floor.lateMs[type], floor.lateCount[type]);
  }
  line("the system answer's fetch, the final command", floor.otherLateMs);
  std::printf("on the line: %d polls, %d of them begun after the floor of the message that waited;\n"
              "             %.1f s idle between cycles (%.1f ms a cycle)\n",
              floor.polls, floor.missedCycles, floor.idleMs / 1000, floor.idleMs / (floor.polls + floor.blocks + 3));
  return session.Logged(LoadXldrText(xldr_res::kDownloadDone, TextSource::Resource)) ? 0 : 1;
}
