// One full ten-loop download against the panel simulator on a 2400-baud line in wire time,
// both ends on a scaled clock. Prints the measured time against the floor computed from
// the simulator's frame log.
//
// The floor is what the download cannot do without: every frame that carries it (the
// system request and the poll that fetches its answer, each block, the final command, and
// the panel's reply to each) at 2400 baud 8N1, the panel's own time to answer each, the
// link's read-interval time-out that ends each reply (the link cannot know a reply is over
// sooner), the pause before each block by the memory type it lies in, and the wait before
// the final command. What the measured time holds beyond it: the link's polls between a
// block's status and the next block, and the program's own latency.
//
//   xldr_download_bench [speed-up]      (default 20)

#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <prolarch/qx7391/nonvol_range_mgr.h>
#include <prolarch/xldr/resource_ids.h>

#include "panelsim/simulator.h"
#include "pattern_image_database.h"
#include "scaled_clock.h"
#include "transfer_session.h"

namespace fs = std::filesystem;
using Ms = std::chrono::duration<double, std::milli>;

namespace {
constexpr uint8_t kNode = 5;
constexpr double kByteMs = 1000.0 * 10 / 2400;  // start, 8 data bits, stop at 2400 baud
// The link's read-interval time-out: a reply is over once the line has been quiet this long.
constexpr double kReadIntervalMs = 100;
constexpr double kFinalCommandWaitMs = 12000;

double PacingMs(uint8_t memoryType) {
  return memoryType == 3 ? 500 : memoryType == 4 ? 1100 : 0;
}

struct Floor {
  double wireMs = 0;
  double panelAnswerMs = 0;
  double readIntervalMs = 0;
  double pacingMs = 0;
  double finalWaitMs = 0;
  double startMs = 0;  // the system request reached the panel
  double endMs = 0;    // the panel's answer to the final command was on the line
  int blocks = 0;
  int polls = 0;
  // Per memory type of a block: how many, and the time from the earliest moment it could
  // leave (the previous block's status plus its pause) to when it reached the line.
  double lateMs[5] = {};
  int lateCount[5] = {};

  double Total() const { return wireMs + panelAnswerMs + readIntervalMs + pacingMs + finalWaitMs; }
};

bool IsMessage(const panelsim::LogEntry& entry, uint8_t function) {
  return entry.bytes.size() >= 2 && entry.bytes[0] == 0x40 && entry.bytes[1] == function;
}

// Times in the log are real milliseconds since the simulator started; `speedUp` turns them
// into the line's own time.
Floor ComputeFloor(const std::vector<panelsim::LogEntry>& log, double speedUp) {
  Floor floor;
  bool started = false;
  double previousStatusMs = -1;  // when the link could report the previous block's status
  for (size_t i = 0; i < log.size(); ++i) {
    const panelsim::LogEntry& frame = log[i];
    if (frame.kind != panelsim::LogKind::Received) continue;
    const double at = frame.atMs * speedUp;
    if (!IsMessage(frame, 0x42) && !started) continue;
    if (!started) {
      started = true;
      floor.startMs = at;
    }
    if (frame.bytes == panelsim::Bytes(panelsim::kPoll.begin(), panelsim::kPoll.end())) ++floor.polls;
    // The panel's reply to this frame, if it gave one before the next frame came.
    const panelsim::LogEntry* reply = nullptr;
    for (size_t j = i + 1; j < log.size() && log[j].kind != panelsim::LogKind::Received; ++j) {
      if (log[j].kind == panelsim::LogKind::Sent) {
        reply = &log[j];
        break;
      }
    }
    const bool fetchesSystemAnswer = reply != nullptr && IsMessage(*reply, 0x52);
    const bool essential = IsMessage(frame, 0x42) || IsMessage(frame, 0x34) || IsMessage(frame, 0x61) ||
                           fetchesSystemAnswer;
    if (!essential || reply == nullptr) continue;
    const double frameMs = frame.bytes.size() * kByteMs;
    const double replyAt = reply->atMs * speedUp;
    floor.wireMs += frameMs + reply->bytes.size() * kByteMs;
    floor.panelAnswerMs += std::max(0.0, replyAt - (at + frameMs));
    if (IsMessage(frame, 0x34)) {
      const uint8_t type = std::min<uint8_t>(frame.bytes[2], 4);
      if (floor.blocks++ > 0) {
        floor.pacingMs += PacingMs(type);
        floor.lateMs[type] += at - (previousStatusMs + PacingMs(type));
        ++floor.lateCount[type];
      }
      previousStatusMs = replyAt + reply->bytes.size() * kByteMs + kReadIntervalMs;
    }
    if (IsMessage(frame, 0x61)) {
      floor.finalWaitMs = kFinalCommandWaitMs;
      floor.endMs = replyAt + reply->bytes.size() * kByteMs;
    } else {
      floor.readIntervalMs += kReadIntervalMs;
    }
  }
  return floor;
}
// The panel holds the image in every block of the download, the markers aside.
bool PanelHoldsImage(const panelsim::PanelSimulator& panel, const NONVOL_IMAGE_QX7391& image) {
  const panelsim::MemoryImage memory = panel.memory();
  NONVOL_RANGE_MGR_QX7391 ranges;
  ranges.InitRangePtrs(image.GetNodeSystemInfo(), kTransferKindDownload, 0);
  do {
    NONVOL_BLOCK_DATA block;
    ranges.GetCurrentNonvolBlockPtrs(0, block.memoryType, block.bank, block.page, block.half);
    image.GetNonVolBlockFromBuffer(&block);
    std::array<uint8_t, panelsim::kBlockSize> held{};
    memory.readBlock({block.memoryType, block.bank, block.page, block.half}, held);
    const uint16_t address = static_cast<uint16_t>(block.page * 256 + block.half * 128);
    for (uint32_t i = 0; i < NONVOL_BLOCK_DATA::kDataSize; ++i) {
      const uint16_t at = static_cast<uint16_t>(address + i);
      const bool marker = (block.memoryType == 2 && (at == 0x010C || at == 0x0180)) ||
                          (block.memoryType == 3 && block.bank == 0 && (at == 0x7B1D || at == 0x7B80));
      if (held[i] != (marker ? 0xEF : block.data[i])) return false;
    }
  } while (ranges.AdvanceRangePtrs(0) != XLDR_RANGE_PAST_END);
  return true;
}
}  // namespace

int main(int argc, char** argv) {
  const double speedUp = argc > 1 ? std::atof(argv[1]) : 20.0;
  if (speedUp <= 0) {
    std::fprintf(stderr, "usage: %s [speed-up above 0]\n", argv[0]);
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
  std::printf("ten-loop download, %d block frames, line time x%.0f (%.1f s real), panel %s the image\n",
              floor.blocks, speedUp, realSeconds, PanelHoldsImage(panel, session.Operation().Image()) ? "holds" : "DOES NOT HOLD");
  std::printf("  wire time of the frames   %10.1f s\n", floor.wireMs / 1000);
  std::printf("  panel's answer time       %10.1f s\n", floor.panelAnswerMs / 1000);
  std::printf("  link's read intervals     %10.1f s\n", floor.readIntervalMs / 1000);
  std::printf("  pauses between blocks     %10.1f s\n", floor.pacingMs / 1000);
  std::printf("  wait before final command %10.1f s\n", floor.finalWaitMs / 1000);
  std::printf("floor                       %10.1f s\n", floor.Total() / 1000);
  std::printf("measured                    %10.1f s  (%d polls on the line)\n", measuredMs / 1000, floor.polls);
  std::printf("measured / floor            %10.3f\n", measuredMs / floor.Total());
  for (const int type : {2, 3, 4}) {
    if (floor.lateCount[type] == 0) continue;
    std::printf("  blocks of memory type %d: %4d, each %5.0f ms after it could have left\n", type,
                floor.lateCount[type], floor.lateMs[type] / floor.lateCount[type]);
  }
  return session.Logged(LoadXldrText(xldr_res::kDownloadDone, TextSource::Resource)) ? 0 : 1;
}
