#include "panelsim/simulator.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <deque>

#include "faulty_line.h"
#include "frame_assembler.h"
#include "panel.h"
#include "serial_line.h"

namespace panelsim {

namespace {

// How bytes queued for the master leave.
enum class Leaves {
  OnlyWhileTheMasterIsSilent,  // the panel's answer: once the master speaks again, never
  HeldBack,                    // the line holds them back: at their time, whatever the master does
  WithTheAnswerAhead,          // the rest of a split answer queued just ahead, or what the line
                               // gives after it (its copy): held back, and dropped with it
  AsTheEcho,                   // the master's own bytes given back late: at their time or later, never
                               // dropped, as the master tells its echo by what it holds, not by when
};

// One reply on its way out. With wire time each byte leaves when a 2400-baud line would
// have finished carrying it; otherwise the whole reply leaves at its start time.
struct Outgoing {
  Bytes bytes;
  Clock::time_point start;
  Clock::duration perByte;
  Leaves leaves = Leaves::OnlyWhileTheMasterIsSilent;
  size_t written = 0;
  bool logged = false;

  bool held() const { return leaves != Leaves::OnlyWhileTheMasterIsSilent; }
  Clock::time_point byteDone(size_t count) const {
    return start + perByte * static_cast<Clock::rep>(count);
  }
  Clock::time_point nextDue() const { return byteDone(written + 1); }
  Clock::time_point finish() const { return byteDone(bytes.size()); }
  size_t dueCount(Clock::time_point now) const {
    if (now < start) return 0;
    if (perByte == Clock::duration::zero()) return bytes.size();
    return std::min<size_t>(bytes.size(), static_cast<size_t>((now - start) / perByte));
  }
};

// How late the line's held-back bytes may still leave: a little, for the simulator's own
// scheduling. Much later, a copy or a late answer would come at a time the fault does not give
// it (a copy 300 ms after its answer would come 550 ms after it), and a test would try the link
// on a line that no fault of its table makes. It is 50 ms of the line's time, but never less
// than a busy machine may keep the simulator from running: a scaled run shrinks the line's
// times, not the host's.
constexpr double kHeldToleranceMs = 50;
constexpr std::chrono::milliseconds kHeldToleranceFloor{15};

timespec toTimespec(Clock::duration d) {
  const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(d).count();
  return {static_cast<time_t>(ns / 1'000'000'000), static_cast<long>(ns % 1'000'000'000)};
}

}  // namespace

PanelSimulator::PanelSimulator(Config config, std::ostream* logStream)
    : config_(std::move(config)),
      log_(logStream),
      panel_(std::make_unique<Panel>(config_.system, config_.faults,
                                     [this](const std::string& text) { note(text); })),
      origin_(Clock::now()) {}

PanelSimulator::~PanelSimulator() {
  stop();
}

std::string PanelSimulator::start() {
  if (started_) return "the simulator has already been started";
  started_ = true;
  const double scale = config_.timing.timeScale;
  if (!std::isfinite(scale) || scale <= 0) return "the time scale must be above 0";

  std::string error;
  std::unique_ptr<SerialLine> line = config_.device.empty()
                                         ? SerialLine::openPseudoTerminal(error)
                                         : SerialLine::openDevice(config_.device, error);
  if (!line) return error;
  if (!config_.memoryFile.empty()) {
    const std::lock_guard lock(panelMutex_);
    if (std::optional<std::string> loadError = panel_->memory().load(config_.memoryFile)) {
      return *loadError;
    }
  }
  wakeFd_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  if (wakeFd_ < 0) return std::string("cannot create an event: ") + std::strerror(errno);

  line_ = std::move(line);
  devicePath_ = line_->masterPath();
  origin_ = Clock::now();
  note("node " + std::to_string(config_.system.node) + " serves " + devicePath_);
  running_ = true;
  thread_ = std::thread([this] { serve(); });
  return {};
}

void PanelSimulator::stop() {
  if (thread_.joinable()) {
    const uint64_t one = 1;
    [[maybe_unused]] const ssize_t n = ::write(wakeFd_, &one, sizeof one);
    thread_.join();
  }
  running_ = false;
  if (line_) {
    saveMemory();
    line_.reset();
  }
  if (wakeFd_ >= 0) {
    ::close(wakeFd_);
    wakeFd_ = -1;
  }
}

std::vector<uint8_t> PanelSimulator::readMemory(uint8_t memoryType, uint8_t bank,
                                                uint16_t address, size_t length) const {
  std::vector<uint8_t> data(length);
  const std::lock_guard lock(panelMutex_);
  if (!panel_->memory().read(memoryType, bank, address, data)) data.clear();
  return data;
}

bool PanelSimulator::writeMemory(uint8_t memoryType, uint8_t bank, uint16_t address,
                                 std::span<const uint8_t> data) {
  const std::lock_guard lock(panelMutex_);
  return panel_->memory().write(memoryType, bank, address, data);
}

MemoryImage PanelSimulator::memory() const {
  const std::lock_guard lock(panelMutex_);
  return panel_->memory();
}

void PanelSimulator::note(const std::string& text) {
  log_.add({elapsedMs(), LogKind::Note, {}, text});
}

double PanelSimulator::elapsedMs() const {
  return std::chrono::duration<double, std::milli>(Clock::now() - origin_).count();
}

void PanelSimulator::saveMemory() {
  if (config_.saveFile.empty()) return;
  const std::optional<std::string> error = memory().save(config_.saveFile);
  note(error ? "memory not saved: " + *error : "memory saved to " + config_.saveFile);
}

void PanelSimulator::serve() {
  const Timing& timing = config_.timing;
  const auto scaled = [&](double nominalMs) {
    return std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double, std::milli>(nominalMs * timing.timeScale));
  };
  const auto sinceStartMs = [&](Clock::time_point t) {
    return std::chrono::duration<double, std::milli>(t - origin_).count();
  };
  const Clock::duration byteTime =
      timing.wireTime ? scaled(1000.0 * kBitsPerByte / kLineBaud) : Clock::duration::zero();
  const Clock::duration turnaround = scaled(timing.turnaroundMs);
  const int fd = line_->fd();
  FrameAssembler assembler(scaled(timing.idleGapMs));
  FaultyLine faultyLine(config_.line, [this](const std::string& text) { note(text); });
  std::deque<Outgoing> outgoing;
  // A poll's answer the line holds back until the next master message has gone.
  std::optional<Bytes> heldForTheNextMessage;

  // Queues bytes for the master from `start` on, behind whatever is queued before them.
  const auto queue = [&](Bytes bytes, Clock::time_point start, Clock::duration perByte, Leaves leaves) {
    if (!outgoing.empty()) start = std::max(start, outgoing.back().finish());
    outgoing.push_back({std::move(bytes), start, perByte, leaves});
  };

  const auto handle = [&](ReceivedFrame frame) {
    log_.add({sinceStartMs(frame.firstByte), LogKind::Received, frame.bytes, {}});
    // On a real line the frame has not fully arrived before its bytes had time to cross.
    const Clock::time_point end =
        std::max(frame.lastByte,
                 frame.firstByte + byteTime * static_cast<Clock::rep>(frame.bytes.size()));
    const bool poll = isPoll(frame.bytes);
    frame.bytes = faultyLine.hear(std::move(frame.bytes));
    if (!poll && heldForTheNextMessage) {
      queue(std::move(*heldForTheNextMessage), end + turnaround, byteTime, Leaves::HeldBack);
      heldForTheNextMessage.reset();
    }
    if (faultyLine.pulled()) {
      note("line: cable pulled, the floating line gives 00 00");
      queue(Bytes{0x00, 0x00}, end + turnaround, byteTime, Leaves::OnlyWhileTheMasterIsSilent);
      return;
    }
    std::optional<Bytes> reply;
    bool save = false;
    {
      const std::lock_guard lock(panelMutex_);
      reply = panel_->answer(frame.bytes, sinceStartMs(end) / timing.timeScale);
      save = panel_->takeSaveRequest();
    }
    if (save) saveMemory();
    if (!reply) return;
    FaultyLine::Carried carried = faultyLine.carry(std::move(*reply), poll);
    if (carried.untilTheNextMessage) heldForTheNextMessage = std::move(carried.untilTheNextMessage);
    Bytes& answer = carried.bytes;
    const Clock::time_point start = end + (carried.lateMs ? scaled(*carried.lateMs) : turnaround);
    const Leaves leaves = carried.lateMs ? Leaves::HeldBack : Leaves::OnlyWhileTheMasterIsSilent;
    const size_t head = carried.split ? carried.split->at : answer.size();
    queue(Bytes(answer.begin(), answer.begin() + static_cast<long>(head)), start, byteTime, leaves);
    const Clock::time_point began = outgoing.back().start;
    if (carried.split) {
      queue(Bytes(answer.begin() + static_cast<long>(head), answer.end()),
            outgoing.back().finish() + scaled(carried.split->pauseMs), byteTime, Leaves::WithTheAnswerAhead);
    }
    if (carried.follower) {
      queue(std::move(carried.follower->bytes), began + scaled(carried.follower->afterMs), byteTime,
            Leaves::WithTheAnswerAhead);
    }
  };

  // What the line holds back leaves at its time or not at all: a busy machine that kept the
  // simulator from sending it would make it a fault of another kind. The clock is read again
  // right before the first byte goes, since the simulator may have been kept from running
  // since `now`, and the log is written only after it has gone.
  const Clock::duration heldTolerance =
      std::max<Clock::duration>(scaled(kHeldToleranceMs), kHeldToleranceFloor);
  const auto masterSpoke = [&] {
    pollfd in{fd, POLLIN, 0};
    return ::poll(&in, 1, 0) > 0 && (in.revents & POLLIN) != 0;
  };
  const auto writeDue = [&](Clock::time_point now) {
    while (!outgoing.empty()) {
      Outgoing& o = outgoing.front();
      const size_t due = o.dueCount(now);
      if (due > o.written) {
        // An answer begins only while the master is silent: a frame it has written since is read
        // first, which drops the answer.
        if (!o.held() && o.written == 0 && masterSpoke()) return;
        if (o.held() && o.leaves != Leaves::AsTheEcho && o.written == 0 &&
            Clock::now() > o.start + heldTolerance) {
          note("line: held bytes dropped, the simulator could not send them in time");
          outgoing.pop_front();
          continue;
        }
        const ssize_t n = ::write(fd, o.bytes.data() + o.written, due - o.written);
        if (n < 0 && errno != EAGAIN && errno != EINTR) {
          note(std::string("reply lost, write failed: ") + std::strerror(errno));
          outgoing.pop_front();
          continue;
        }
        if (n > 0 && !o.logged) {
          log_.add({sinceStartMs(now), LogKind::Sent, o.bytes, {}});
          o.logged = true;
        }
        if (n > 0) o.written += static_cast<size_t>(n);
      }
      if (o.written < o.bytes.size()) return;
      outgoing.pop_front();
    }
  };

  // The line is half-duplex: once the master speaks again it has stopped listening, and an
  // answer that has not begun to leave would only collide with it (a panel that answers that
  // late is a busy machine's simulator, not a panel). The copy the line would have made of it
  // goes with it; what the line holds back of earlier answers, and the master's echo, still leave.
  const auto dropUnsent = [&] {
    for (auto o = outgoing.begin(); o != outgoing.end();) {
      if (o->written != 0 || o->held()) {
        ++o;
        continue;
      }
      note("answer dropped: the master spoke again before it left");
      o = outgoing.erase(o);
      while (o != outgoing.end() && o->leaves == Leaves::WithTheAnswerAhead) o = outgoing.erase(o);
    }
  };

  // Bytes that reach the master as they cross the line, ahead of anything queued: its own, as
  // the line gives them back, and the line's chatter.
  const auto writeAtOnce = [&](std::span<const uint8_t> bytes) {
    while (!bytes.empty()) {
      const ssize_t n = ::write(fd, bytes.data(), bytes.size());
      if (n > 0) {
        bytes = bytes.subspan(static_cast<size_t>(n));
      } else if (n < 0 && errno == EINTR) {
        continue;
      } else {
        note(std::string("bytes cut short: ") + (n < 0 ? std::strerror(errno) : "nothing written"));
        return;
      }
    }
  };

  // The echo as the line's converter gives it. The master writes each frame at once, so a
  // read that finds no frame under way begins one, and a read holds a frame to its end.
  const auto echo = [&](std::span<const uint8_t> bytes) {
    const LineFaults& line = config_.line;
    if (line.echoLosesFirstByte && !bytes.empty() && !assembler.idleDeadline()) bytes = bytes.subspan(1);
    if (line.echoLosesLastByte && !bytes.empty()) bytes = bytes.first(bytes.size() - 1);
    const size_t late = line.echoTailLateMs != 0 ? std::min<size_t>(2, bytes.size()) : 0;
    writeAtOnce(bytes.first(bytes.size() - late));
    if (late == 0) return;
    Bytes tail(bytes.end() - static_cast<long>(late), bytes.end());
    queue(std::move(tail), Clock::now() + scaled(line.echoTailLateMs), Clock::duration::zero(),
          Leaves::AsTheEcho);
    outgoing.back().logged = true;  // our own bytes, no answer of the panel
  };

  // A chattering line gives bursts of noise whatever else crosses it.
  std::optional<Clock::time_point> nextChatter;
  if (faultyLine.chatters()) {
    note("line: chatters every " + std::to_string(config_.line.chatterMinMs) + " to " +
         std::to_string(config_.line.chatterMaxMs) + " ms");
    nextChatter = Clock::now() + scaled(faultyLine.msToNextChatter());
  }

  std::array<uint8_t, 1024> buffer;
  for (;;) {
    const Clock::time_point now = Clock::now();
    std::optional<Clock::time_point> wake = assembler.idleDeadline();
    if (nextChatter) wake = wake ? std::min(*wake, *nextChatter) : *nextChatter;
    bool writing = false;
    if (!outgoing.empty()) {
      const Clock::time_point due = outgoing.front().nextDue();
      if (due <= now) {
        writing = true;
      } else {
        wake = wake ? std::min(*wake, due) : due;
      }
    }
    pollfd fds[2] = {{fd, static_cast<short>(POLLIN | (writing ? POLLOUT : 0)), 0},
                     {wakeFd_, POLLIN, 0}};
    timespec timeout{};
    if (wake) timeout = toTimespec(std::max(Clock::duration::zero(), *wake - now));
    if (::ppoll(fds, 2, wake ? &timeout : nullptr, nullptr) < 0) {
      if (errno == EINTR) continue;
      note(std::string("poll failed: ") + std::strerror(errno));
      break;
    }
    if (fds[1].revents & POLLIN) break;

    bool hungUp = (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) && !(fds[0].revents & POLLIN);
    if (fds[0].revents & POLLIN) {
      for (;;) {
        const ssize_t n = ::read(fd, buffer.data(), buffer.size());
        if (n > 0) {
          if (config_.line.echo) echo(std::span(buffer.data(), static_cast<size_t>(n)));
          dropUnsent();
          for (ReceivedFrame& frame :
               assembler.add(std::span(buffer.data(), static_cast<size_t>(n)), Clock::now())) {
            dropUnsent();  // a frame behind another in one read: the master spoke again
            handle(std::move(frame));
          }
          continue;
        }
        if (n < 0 && errno == EINTR) continue;
        hungUp = n == 0 || errno != EAGAIN;
        break;
      }
    }
    if (hungUp) {
      note("the line hung up");
      break;
    }
    if (std::optional<ReceivedFrame> frame = assembler.endByIdleGap(Clock::now())) {
      handle(std::move(*frame));
    }
    writeDue(Clock::now());
    if (nextChatter && Clock::now() >= *nextChatter) {
      const Bytes noise = faultyLine.chatter();
      writeAtOnce(noise);
      nextChatter = Clock::now() + scaled(faultyLine.msToNextChatter());
    }
  }
  running_ = false;
}

}  // namespace panelsim
