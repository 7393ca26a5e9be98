// One full ten-loop download or upload against the panel simulator on a 2400-baud line in
// wire time, both ends on a scaled clock. Prints the measured time against the floor computed
// from the simulator's frame log; with "targeted", then the same download over each of the
// lines that tried the link's crediting, and its time against the clean one of the same run.
//
// The link runs one cycle after another without pause: it sends a frame (a queued message,
// or a poll when none is queued), the panel answers, and the read ends once the line has
// been quiet for the read-interval time-out. A cycle therefore takes at least the wire time
// of the frame and of its answer, the panel's time to answer, and the read interval; this
// is what every cycle of the log counts for in the floor.
//
// The floor holds the cycles the transfer cannot do without: the system request, the poll
// that fetches its answer; for a download each block and the final command, for an upload
// each block request and each poll that fetches a block; and, before each message, the polls
// the link must send before it may go: at least one (the link starts its next cycle the
// moment it reports a status or hands over a frame, before the program can queue anything),
// and as many as fill the pause before the next block by its memory type (500 ms, 1100 ms)
// or the 12000 ms wait before the final command. A poll that fetches an answer is itself
// that first cycle. A frame that an acknowledge could answer leaves no sooner than a copy of the
// last acknowledge would have been seen: the copy window and the port's hand-over after it
// began, less what of the frame is still on the line then (the link's rule, so that no copy is
// taken for an answer). What the measured time holds beyond it, by the frame that left after its
// floor: the loading of the image from the database before the first block, and the program's
// and the link's own latency (a message queued after the cycle it could have gone with, idle
// line between the cycles). An upload is measured to the end of its last block, a download to
// the end of the complete markers read back after its final command.
//
// With "echo" the line gives the link every frame it sends back, ahead of the panel's answer,
// as a two-wire converter without echo suppression does; the transfer should take about the
// time it takes on a clean line. The host's allowances (the port's hand-over) keep their real
// time at any speed-up: the floor holds only at speed-up 1.
//
//   xldr_transfer_bench [download|upload [speed-up [echo|targeted [lines]]]]   (default a download
//                                                                         at 1, a clean line; lines'
//                                                                         numbers, as 2,5, run those)

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <span>
#include <sstream>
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
// The link's bounds: a copy of an answer begins within this long after it, and the port hands a
// byte over within four bytes' time, never less than 40 ms of real time.
constexpr double kCopyWindowMs = 500;
constexpr double kHandOverBytes = 4;
constexpr double kHandOverFloorMs = 40;

constexpr uint8_t kSystemRequest = 0x42;
constexpr uint8_t kSystemReply = 0x52;
constexpr uint8_t kBlockRequest = 0x33;
constexpr uint8_t kBlock = 0x34;
constexpr uint8_t kSystemCommand = 0x61;

double PacingMs(uint8_t memoryType) {
  return memoryType == 3 ? 500 : memoryType == 4 ? 1100 : 0;
}

// Fetch: a poll whose answer is what the transfer waits for (the system reply, a block read).
// Block: a block the download sends. Request: a block request (of the upload, or of the
// download's reading back).
enum class Role { Poll, SystemRequest, Fetch, Block, Request, FinalCommand };

// One cycle of the link as the simulator logged it, in the line's time.
struct Cycle {
  Role role = Role::Poll;
  uint8_t memoryType = 0;  // of a block the download sends
  double atMs = 0;         // the frame reached the line
  double frameMs = 0;      // the frame on the line
  double wireMs = 0;       // the frame and its answer
  double answerMs = 0;     // the panel's time to answer
  double intervalMs = 0;   // the read's end after the answer (or its total without one)
  uint32_t block = 0;      // the address of a block sent or fetched, 0 for none
  bool acknowledged = false;  // the answer was an acknowledge

  double LengthMs() const { return wireMs + answerMs + intervalMs; }
  double AnswerBeganMs() const { return atMs + frameMs + answerMs; }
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
  double endMs = 0;    // the last answer the transfer waited for was on the line
  double wireMs = 0, answerMs = 0, intervalMs = 0;  // of the transfer's own frames
  Sum pollsAfterStatus;  // the poll cycle the link starts at a status where no wait is due
  double pacingMs = 0;   // the pauses between blocks
  double finalWaitMs = 0;
  Sum copyWaits;         // a frame held until a copy of the last acknowledge would have been seen
  Sum pollsPastWait;  // the rest of the poll cycle under way when a pause or the wait ended
  int blockFrames = 0;   // blocks sent or fetched, with those sent or fetched again
  int requests = 0;
  std::set<uint32_t> blocks;
  int sentFrames = 0;            // blocks a download sent, with those sent again
  std::set<uint32_t> sentBlocks;
  // Beyond the floor: how long after its floor each frame left.
  double loadMs = 0;  // the first block, after the image was loaded from the database
  Sum lateBlocks[5];  // blocks sent, by memory type
  Sum lateRequests;
  Sum lateFetches;
  double otherLateMs = 0;  // the fetch of the system answer, the final command
  // Where that time went on the line.
  int polls = 0;
  int missedCycles = 0;  // cycles that began after a frame's floor and did not carry it
  double idleMs = 0;     // line idle between one cycle's end and the next frame

  double Total() const {
    return wireMs + answerMs + intervalMs + pollsAfterStatus.ms + pacingMs + finalWaitMs + pollsPastWait.ms +
           copyWaits.ms;
  }
};

bool IsMessage(const panelsim::Bytes& bytes, uint8_t function) {
  return bytes.size() >= 2 && bytes[0] == 0x40 && bytes[1] == function;
}

// Memory type, bank, page and half; never 0, as no block has memory type 0.
uint32_t BlockAddress(const panelsim::Bytes& frame) {
  return frame.size() >= 6 ? uint32_t{frame[2]} << 24 | uint32_t{frame[3]} << 16 | uint32_t{frame[4]} << 8 | frame[5]
                           : 0;
}

// The cycles from the first system request to the end of the transfer (`speedUp` turns the
// log's real milliseconds into the line's time): the last block fetched, by an upload or by the
// download's reading of its complete markers after the final command.
std::vector<Cycle> CyclesOf(const std::vector<panelsim::LogEntry>& log, double speedUp) {
  const panelsim::Bytes poll(panelsim::kPoll.begin(), panelsim::kPoll.end());
  std::vector<Cycle> cycles;
  for (size_t i = 0; i < log.size(); ++i) {
    const panelsim::LogEntry& frame = log[i];
    if (frame.kind != panelsim::LogKind::Received) continue;
    if (cycles.empty() && !IsMessage(frame.bytes, kSystemRequest)) continue;
    const panelsim::LogEntry* reply = nullptr;
    for (size_t j = i + 1; j < log.size() && log[j].kind != panelsim::LogKind::Received; ++j) {
      if (log[j].kind == panelsim::LogKind::Sent) {
        reply = &log[j];
        break;
      }
    }
    Cycle cycle;
    cycle.atMs = frame.atMs * speedUp;
    cycle.frameMs = static_cast<double>(frame.bytes.size()) * kByteMs;
    cycle.wireMs = cycle.frameMs;
    cycle.intervalMs = kReadTotalMs;
    if (reply != nullptr) {
      cycle.wireMs += static_cast<double>(reply->bytes.size()) * kByteMs;
      cycle.answerMs = std::max(0.0, reply->atMs * speedUp - (cycle.atMs + cycle.frameMs));
      cycle.intervalMs = kReadIntervalMs;
      cycle.acknowledged = reply->bytes == panelsim::Bytes(panelsim::kAcknowledge.begin(), panelsim::kAcknowledge.end());
    }
    if (IsMessage(frame.bytes, kSystemRequest)) {
      cycle.role = Role::SystemRequest;
    } else if (IsMessage(frame.bytes, kBlock) && frame.bytes.size() > 2) {
      cycle.role = Role::Block;
      cycle.memoryType = std::min<uint8_t>(frame.bytes[2], 4);
      cycle.block = BlockAddress(frame.bytes);
    } else if (IsMessage(frame.bytes, kBlockRequest)) {
      cycle.role = Role::Request;
    } else if (IsMessage(frame.bytes, kSystemCommand)) {
      cycle.role = Role::FinalCommand;
    } else if (frame.bytes == poll && reply != nullptr &&
               (IsMessage(reply->bytes, kSystemReply) || IsMessage(reply->bytes, kBlock))) {
      cycle.role = Role::Fetch;
      cycle.block = IsMessage(reply->bytes, kBlock) ? BlockAddress(reply->bytes) : 0;
    }
    cycles.push_back(cycle);
  }
  // The transfer ends with the last block fetched: the save, or the download's end, begins with
  // its answer.
  const auto last = std::find_if(cycles.rbegin(), cycles.rend(),
                                 [](const Cycle& cycle) { return cycle.role == Role::Fetch && cycle.block != 0; });
  cycles.erase(last.base(), cycles.end());
  if (!cycles.empty()) cycles.back().intervalMs = 0;
  return cycles;
}

// When a frame of `bytes` after an acknowledge that began at `ackMs` may leave: once a copy
// of it would have been seen, less what of the frame is still on the line then.
double AfterACopyMs(double ackMs, double bytes, double speedUp) {
  const double handOverMs = std::max(kHandOverBytes * kByteMs, kHandOverFloorMs * speedUp);
  return ackMs + kCopyWindowMs + handOverMs + kByteMs - std::max(0.0, bytes * kByteMs - handOverMs);
}

Floor ComputeFloor(const std::vector<panelsim::LogEntry>& log, double speedUp, bool upload) {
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
    if (cycle.role == Role::Poll) {
      ++floor.polls;
      polls.push_back(&cycle);
      continue;
    }
    floor.wireMs += cycle.wireMs;
    floor.answerMs += cycle.answerMs;
    floor.intervalMs += cycle.intervalMs;
    if (cycle.block != 0) {
      ++floor.blockFrames;
      floor.blocks.insert(cycle.block);
    }
    if (cycle.role == Role::Request) ++floor.requests;
    if (cycle.role == Role::Block) {
      ++floor.sentFrames;
      floor.sentBlocks.insert(cycle.block);
    }
    if (previous != nullptr) {
      // The status came at the end of the previous cycle. A message may leave once its wait is
      // over, with the first cycle the link begins from then on: never within the cycle the
      // link begins at the status itself, nor within one under way when the wait ends.
      const double statusMs = previous->atMs + previous->LengthMs();
      // The first block goes as soon as the image is loaded; each further one after the
      // pause of its memory type.
      const bool paced = cycle.role == Role::Block && previous->role == Role::Block;
      const double waitMs = paced                              ? PacingMs(cycle.memoryType)
                            : cycle.role == Role::FinalCommand ? kFinalCommandWaitMs
                                                               : 0;
      const double readyMs = statusMs + waitMs;
      // After an acknowledge, a frame an acknowledge could answer waits for its copy window.
      double copySeenMs = readyMs;
      if (previous->acknowledged) {
        copySeenMs = std::max(readyMs, AfterACopyMs(previous->AnswerBeganMs(), cycle.frameMs / kByteMs, speedUp));
        if (copySeenMs > readyMs) floor.copyWaits.Add(copySeenMs - readyMs);
      }
      double earliestMs = copySeenMs;
      double pollCopyWaitMs = 0;  // for the copy of the acknowledge of the poll begun at the status
      if (!polls.empty() && cycle.role != Role::Fetch) {
        // The link begins a poll the moment it reports a status, before the program can queue
        // anything, unless it waits for a copy.
        constexpr double kProgramsPumpMs = 10;
        if (const Cycle* first = polls.front(); first->atMs <= statusMs + kProgramsPumpMs) {
          earliestMs = std::max(earliestMs, first->atMs + first->LengthMs());
          // The panel acknowledged it: the message waits for that acknowledge's copy window.
          if (first->acknowledged) {
            const double seenMs = AfterACopyMs(first->AnswerBeganMs(), cycle.frameMs / kByteMs, speedUp);
            if (seenMs > earliestMs) {
              pollCopyWaitMs = seenMs - earliestMs;
              floor.copyWaits.Add(pollCopyWaitMs);
              earliestMs = seenMs;
            }
          }
        }
        for (const Cycle* poll : polls) {
          if (poll->atMs <= earliestMs && earliestMs < poll->atMs + poll->LengthMs()) {
            earliestMs = std::max(earliestMs, poll->atMs + poll->LengthMs());
          }
          if (poll->atMs >= earliestMs) ++floor.missedCycles;
        }
      }
      const double pollsMs = earliestMs - copySeenMs - pollCopyWaitMs;
      if (waitMs == 0) {
        if (pollsMs > 0) floor.pollsAfterStatus.Add(pollsMs);
      } else {
        (cycle.role == Role::FinalCommand ? floor.finalWaitMs : floor.pacingMs) += waitMs;
        if (pollsMs > 0) floor.pollsPastWait.Add(pollsMs);
      }
      const double lateMs = cycle.atMs - earliestMs;
      if (cycle.role == Role::Block && previous->role == Role::Fetch) {
        floor.loadMs += lateMs;
      } else if (cycle.role == Role::Block) {
        floor.lateBlocks[cycle.memoryType].Add(lateMs);
      } else if (cycle.role == Role::Request) {
        floor.lateRequests.Add(lateMs);
      } else if (cycle.role == Role::Fetch && upload) {
        floor.lateFetches.Add(lateMs);
      } else {
        floor.otherLateMs += lateMs;
      }
    }
    previous = &cycle;
    polls.clear();
  }
  return floor;
}

// Every space the pattern fills, in the panel.
void HoldThePattern(panelsim::PanelSimulator& panel) {
  std::vector<uint8_t> space(panelsim::kSpaceSize);
  for (const auto& [type, bank] : {std::pair<uint8_t, uint8_t>{2, 0}, {2, 1}, {3, 0}, {3, 1}, {4, 0}, {4, 1}}) {
    for (size_t at = 0; at < space.size(); ++at) {
      space[at] = PatternImageDatabase::PatternByte(type, bank, static_cast<uint16_t>(at));
    }
    panel.writeMemory(type, bank, 0, space);
  }
}

void PrintLine(const char* what, double ms, int count = -1) {
  if (count < 0) {
    std::printf("  %-47s %9.1f s\n", what, ms / 1000);
  } else {
    std::printf("  %-47s %9.1f s  (%d)\n", what, ms / 1000, count);
  }
}

void PrintLate(const char* what, const Sum& late) {
  if (late.count == 0) return;
  char text[64];
  std::snprintf(text, sizeof text, "%s, %5.1f ms each", what, late.ms / late.count);
  PrintLine(text, late.ms, late.count);
}

void PrintFloor(const Floor& floor, double measuredMs, bool upload) {
  PrintLine("wire time of the transfer's frames", floor.wireMs);
  PrintLine("panel's answer time", floor.answerMs);
  PrintLine("link's read intervals", floor.intervalMs);
  PrintLine("link's poll cycle begun at each status", floor.pollsAfterStatus.ms, floor.pollsAfterStatus.count);
  PrintLine("waits for a copy of the last acknowledge", floor.copyWaits.ms, floor.copyWaits.count);
  if (!upload) {
    PrintLine("pauses between blocks", floor.pacingMs);
    PrintLine("wait before the final command", floor.finalWaitMs);
    PrintLine("rest of the poll cycle under way at a wait's end", floor.pollsPastWait.ms, floor.pollsPastWait.count);
  }
  std::printf("floor                                             %9.1f s\n", floor.Total() / 1000);
  std::printf("measured                                          %9.1f s\n", measuredMs / 1000);
  std::printf("measured / floor                                  %9.3f\n", measuredMs / floor.Total());
  std::printf("beyond the floor, how long after its floor each frame left:\n");
  if (upload) {
    PrintLate("block requests", floor.lateRequests);
    PrintLate("polls that fetched a block", floor.lateFetches);
    PrintLine("the system answer's fetch", floor.otherLateMs);
  } else {
    PrintLine("the first block, the image loaded", floor.loadMs);
    for (const int type : {2, 3, 4}) {
      const std::string what = "blocks of memory type " + std::to_string(type);
      PrintLate(what.c_str(), floor.lateBlocks[type]);
    }
    PrintLine("the system answer's fetch, the final command", floor.otherLateMs);
  }
  const int ownCycles = floor.blockFrames + floor.requests + 3;
  std::printf("on the line: %d polls, %d of them begun after the floor of the frame that waited;\n"
              "             %.1f s idle between cycles (%.1f ms a cycle)\n",
              floor.polls, floor.missedCycles, floor.idleMs / 1000, floor.idleMs / (floor.polls + ownCycles));
}

// The lines that tried the link's crediting, each hitting a download its own way.
struct TargetedLine {
  const char* name;
  panelsim::LineFaults faults;
};
const TargetedLine kTargetedLines[] = {
    {"every 25th acknowledge again 325 ms later where a poll's answer goes, the poll's own 1540 ms late, "
     "the next block unheard",
     {.trapEvery = 25, .trapCopyMs = 325, .trapLateMs = 1540}},
    {"the same with three bytes of noise for the copy", {.trapEvery = 25, .trapCopyMs = 325, .trapLateMs = 1540,
                                                         .trapNoise = true}},
    {"every acknowledge again 300 ms later, the first final command unheard",
     {.repeatEvery = 1, .repeatMs = 300, .repeatOnlyAcknowledges = true, .loseFunctionByte = 0x61,
      .loseFunctionByteTimes = 1}},
    {"every 3rd answer again 700 ms later, every 7th frame unheard",
     {.masterByteLostEvery = 7, .repeatEvery = 3, .repeatMs = 700}},
    {"every 3rd answer again 1000 ms later, every 7th frame unheard",
     {.masterByteLostEvery = 7, .repeatEvery = 3, .repeatMs = 1000}},
    {"two bits flipped in every 4th answer and message", {.flipBitsEvery = 4, .flipMasterBitsEvery = 4}},
    {"an echo without its last byte, its tail 5 ms late",
     {.echo = true, .echoLosesLastByte = true, .echoTailLateMs = 5}},
    {"every 25th poll's answer held until just after the next block, which goes unheard, noise in its place",
     {.holdPollEvery = 25}},
    {"every 3rd answer again 300 ms later, every 7th frame unheard",
     {.masterByteLostEvery = 7, .repeatEvery = 3, .repeatMs = 300}},
    {"two bytes changed in 1 answer in 15", {.damageOneIn = 15, .damageBytes = 2}},
    {"a byte changed in 1 answer in 15", {.damageOneIn = 15}},
};

// Lines that damage answers, each hitting an upload its own way: an upload over them takes a block
// only when two reads agree, and should take about twice the reads of a clean one.
const TargetedLine kUploadTargetedLines[] = {
    {"every 3rd answer again 700 ms later, every 7th frame unheard",
     {.masterByteLostEvery = 7, .repeatEvery = 3, .repeatMs = 700}},
    {"every 3rd answer again 1000 ms later, every 7th frame unheard",
     {.masterByteLostEvery = 7, .repeatEvery = 3, .repeatMs = 1000}},
    {"two bits flipped in every 4th answer and message", {.flipBitsEvery = 4, .flipMasterBitsEvery = 4}},
    {"two bits flipped in every 4th answer", {.flipBitsEvery = 4}},
    {"two errors that cancel in the sum in the system reply and every 9th answer, a byte changed in 1 answer in 15",
     {.cancelEvery = 9, .cancelSystemReplies = 1, .damageOneIn = 15, .seed = 5}},
    {"a byte lost from every 7th answer longer than an acknowledge", {.dropByteEvery = 7}},
};

struct Outcome {
  bool ended = false;
  bool exact = false;
  bool complete = false;  // the program said so
  double realSeconds = 0;
  Floor floor;
  std::vector<std::string> lines;  // the transfer's log
};

Outcome RunTransfer(bool upload, double speedUp, const panelsim::LineFaults& line) {
  Outcome outcome;
  const fs::path folder = fs::temp_directory_path() / ("xldr-bench-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  const std::string database = (folder / "site.mdb").string();
  fs::copy_file(fs::path(PROLARCH_TEMPLATE_DIR) / "runtime.dat", database, fs::copy_options::overwrite_existing);

  panelsim::Config config;
  config.system.node = kNode;
  config.system.installedLoops = panelsim::allLoopsOf(panelsim::Layout::TenLoop);
  config.timing.wireTime = true;
  config.timing.timeScale = 1.0 / speedUp;
  config.line = line;
  panelsim::PanelSimulator panel(config);
  if (const std::string error = panel.start(); !error.empty()) {
    std::fprintf(stderr, "panel simulator: %s\n", error.c_str());
    return outcome;
  }
  if (upload) HoldThePattern(panel);

  ScaledClock clock(speedUp);
  LedgerioTransferDatabase databaseManager;
  PatternImageDatabase tables;
  TransferSession session(clock);
  const uint32_t kind = upload ? kTransferKindUpload : kTransferKindDownload;
  const auto started = std::chrono::steady_clock::now();
  outcome.ended = session.Start(panel.devicePath(), kind, kNode, database, 0, databaseManager, tables) &&
                  session.RunToEnd(std::chrono::hours(4));
  outcome.realSeconds = Ms(std::chrono::steady_clock::now() - started).count() / 1000;
  fs::remove_all(folder);
  outcome.lines = session.lines;
  if (!outcome.ended) return outcome;
  outcome.floor = ComputeFloor(panel.log(), speedUp, upload);
  const NONVOL_IMAGE_QX7391& image = session.Operation().Image();
  outcome.exact = upload ? UploadDifference(panel.memory(), image).empty()
                         : DownloadDifference(panel.memory(), image).empty();
  outcome.complete = session.Logged(LoadXldrText(upload ? xldr_res::kUploadDone : xldr_res::kDownloadDone,
                                                 TextSource::Resource));
  return outcome;
}

double LineSeconds(const Outcome& outcome) { return (outcome.floor.endMs - outcome.floor.startMs) / 1000; }

// The blocks a download read back from the panel, over every "Reading back N blocks" line.
unsigned long BlocksReadBack(const Outcome& outcome) {
  const std::string lead = "Reading back ";
  unsigned long blocks = 0;
  for (const std::string& line : outcome.lines) {
    const size_t at = line.find(lead);
    if (at != std::string::npos) blocks += std::strtoul(line.c_str() + at + lead.size(), nullptr, 10);
  }
  return blocks;
}

size_t LinesHolding(const Outcome& outcome, const std::string& text) {
  return static_cast<size_t>(std::count_if(outcome.lines.begin(), outcome.lines.end(), [&](const std::string& line) {
    return line.find(text) != std::string::npos;
  }));
}

const char* Verdict(const Outcome& outcome, bool upload) {
  if (!outcome.ended) return "DID NOT END";
  if (!outcome.complete) return "not complete";
  if (!outcome.exact) return "DATA DIFFER";
  return upload ? "complete, the image holds the panel's memory" : "complete, the panel holds the image";
}
}  // namespace

int main(int argc, char** argv) {
  // Each line as it is known: a targeted run takes many minutes.
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  const std::string direction = argc > 1 ? argv[1] : "download";
  const bool upload = direction == "upload";
  const double speedUp = argc > 2 ? std::atof(argv[2]) : 1.0;
  const std::string line = argc > 3 ? argv[3] : "";
  const bool echo = line == "echo";
  const bool targeted = line == "targeted";
  // With "targeted", the numbers of the lines to run alone (from 1, separated by commas).
  std::set<size_t> only;
  if (argc > 4) {
    std::istringstream list(argv[4]);
    for (std::string number; std::getline(list, number, ',');) only.insert(std::strtoul(number.c_str(), nullptr, 10));
  }
  if ((!upload && direction != "download") || speedUp <= 0 || argc > 5 || (argc > 3 && !echo && !targeted) ||
      (argc > 4 && (!targeted || only.empty() || only.contains(0)))) {
    std::fprintf(stderr, "usage: %s [download|upload [speed-up above 0 [echo|targeted [line,...]]]]\n", argv[0]);
    return 2;
  }
  const Outcome clean = RunTransfer(upload, speedUp, {.echo = echo});
  std::printf("ten-loop %s over %s line, line time x%g (%.1f s real): %s\n", direction.c_str(),
              echo ? "an echoing" : "a clean", speedUp, clean.realSeconds, Verdict(clean, upload));
  if (!clean.ended) return 1;
  const Floor& floor = clean.floor;
  if (upload) {
    std::printf("%d block requests; %d blocks fetched, %zu of them different\n", floor.requests, floor.blockFrames,
                floor.blocks.size());
  } else {
    std::printf("%d block frames sent or read, %zu of them different\n", floor.blockFrames, floor.blocks.size());
  }
  PrintFloor(floor, floor.endMs - floor.startMs, upload);
  std::printf("%zu read-backs, %zu blocks sent again\n", LinesHolding(clean, "Reading back"),
              LinesHolding(clean, "sending it again"));
  bool sound = clean.complete && clean.exact;
  if (targeted) {
    const std::span<const TargetedLine> lines =
        upload ? std::span<const TargetedLine>(kUploadTargetedLines) : std::span<const TargetedLine>(kTargetedLines);
    std::printf(upload ? "\nthe same upload over lines that damage answers (time against the clean one):\n"
                       : "\nthe same download over the lines that tried the link (time against the clean one):\n");
    for (size_t line = 0; line < lines.size(); ++line) {
      if (!only.empty() && !only.contains(line + 1)) continue;
      const Outcome faulty = RunTransfer(upload, speedUp, lines[line].faults);
      std::printf("  %s:\n    %.1f s, %.2f x the clean; %s; ", lines[line].name, LineSeconds(faulty),
                  LineSeconds(faulty) / LineSeconds(clean), Verdict(faulty, upload));
      if (upload) {
        std::printf("%d block requests, %d blocks fetched", faulty.floor.requests, faulty.floor.blockFrames);
      } else {
        std::printf("%d block frames sent for %zu blocks, %zu read-backs of %lu blocks in %d requests, %zu blocks "
                    "sent again, %zu system replies that differ",
                    faulty.floor.sentFrames, faulty.floor.sentBlocks.size(), LinesHolding(faulty, "Reading back"),
                    BlocksReadBack(faulty), faulty.floor.requests, LinesHolding(faulty, "sending it again"),
                    LinesHolding(faulty, "read again differs"));
      }
      std::printf(", %zu failure lines\n", LinesHolding(faulty, "Communications Failure"));
      // A transfer over a faulty line may end without being complete; never complete and wrong.
      sound = sound && (!faulty.complete || faulty.exact);
    }
  }
  return sound ? 0 : 1;
}
