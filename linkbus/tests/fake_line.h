#pragma once
// The link's port on a fake clock: bytes reach the receive side at set times, reads and waits
// keep the link's default read time-outs, and a write is done at once, as on a pseudo-terminal
// (the cycle itself lets the frame's wire time pass). Records what the cycle does to the line.
#include <algorithm>
#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <fake_clock.h>

#include "../src/link_port.h"
#include "../src/poll_cycle.h"

class FakeLine final : public linkbus::LinkPort {
public:
  using Bytes = std::vector<uint8_t>;
  using Duration = MonotonicClock::Duration;
  static constexpr std::chrono::milliseconds kInterval{100};
  static constexpr std::chrono::milliseconds kTurnaround{20};

  explicit FakeLine(FakeClock& clock) : clock_(clock) {}

  // What one byte takes on the line, as the link counts it.
  static Duration ByteTime() { return linkbus::LinkOptions{}.byteTime; }
  static Duration WireTime(size_t bytes) { return ByteTime() * static_cast<Duration::rep>(bytes); }

  // `bytes` reach the receive side at `at`.
  void ArriveAt(Duration at, const Bytes& bytes) {
    if (!bytes.empty()) arrivals_.emplace(at, bytes);
  }
  // The panel's answer to the next frame that goes out: it begins `delay` after the frame has
  // left and is there to read once it has crossed the line; a line that repeats it begins it
  // again `copyAfter` after it began.
  void Reply(Bytes bytes, Duration delay = kTurnaround, Duration copyAfter = Duration::zero()) {
    answers.push_back({std::move(bytes), delay, copyAfter});
  }

  void PurgeTransmit() override { actions.push_back("purge tx"); }
  void PurgeReceive() override {
    actions.push_back("purge rx");
    Arrive();
    received_.clear();
  }
  size_t BytesWaiting() override {
    if (frameLeft_ && clock_.now >= *frameLeft_) {
      clock_.now += lookLate;
      frameLeft_.reset();
    }
    Arrive();
    return received_.size();
  }
  void SetDtr(bool on) override { actions.push_back(on ? "dtr on" : "dtr off"); }
  void SetRts(bool on) override { actions.push_back(on ? "rts on" : "rts off"); }

  SerialIo Write(const uint8_t* bytes, size_t size) override {
    actions.push_back("write");
    const Bytes frame(bytes, bytes + size);
    written.push_back(frame);
    SerialIo result = SerialIo::Ok;
    if (!writeResults.empty()) {
      result = writeResults.front();
      writeResults.pop_front();
    }
    if (result != SerialIo::Ok) return result;
    const Duration start = clock_.now;
    const Duration end = start + WireTime(size);
    writeTimes.push_back(start);
    if (echo) {
      Bytes back = echo(frame);
      const size_t late = std::min(echoTailBytes, back.size());
      ArriveAt(end + echoTailDelay, Bytes(back.end() - static_cast<long>(late), back.end()));
      back.resize(back.size() - late);
      ArriveAt(start, back);
    }
    if (!answers.empty()) {
      const Answer& answer = answers.front();
      const Duration crossing = WireTime(answer.bytes.size());
      ArriveAt(end + answer.delay + crossing, answer.bytes);
      if (answer.copyAfter != Duration::zero()) ArriveAt(end + answer.delay + answer.copyAfter + crossing, answer.bytes);
      answers.pop_front();
    }
    frameLeft_ = end;
    return result;
  }

  SerialIo Read(uint8_t* buffer, size_t capacity, size_t& received) override {
    actions.push_back("read");
    readTimes.push_back(clock_.now);
    received = 0;
    SerialIo result = SerialIo::Ok;
    if (!readResults.empty()) {
      result = readResults.front();
      readResults.pop_front();
    }
    if (result == SerialIo::Interrupted) return result;
    const Duration total = clock_.now + std::chrono::milliseconds(8 * capacity + 20);
    Duration lastByte{};
    for (;;) {
      Arrive();
      const size_t take = std::min(capacity - received, received_.size());
      if (take != 0) {
        std::copy_n(received_.begin(), take, buffer + received);
        received_.erase(received_.begin(), received_.begin() + static_cast<long>(take));
        received += take;
        lastByte = clock_.now;
      }
      if (received == capacity) break;
      const Duration deadline = received != 0 ? std::min(total, lastByte + Duration(kInterval)) : total;
      if (!arrivals_.empty() && arrivals_.begin()->first <= deadline) {
        clock_.now = std::max(clock_.now, arrivals_.begin()->first);
        continue;
      }
      clock_.now = std::max(clock_.now, deadline);
      break;
    }
    // A failing read ends no sooner than its total time-out.
    if (result == SerialIo::Failed) clock_.now = std::max(clock_.now, total);
    return result;
  }

  // A read that fails or is interrupted shows in the wait for it first: an interrupted wait
  // takes its result; a failing port fails the wait and then the read.
  SerialIo WaitForBytes(Duration deadline, bool& ready) override {
    ready = false;
    if (!readResults.empty() && readResults.front() != SerialIo::Ok) {
      const SerialIo result = readResults.front();
      if (result == SerialIo::Interrupted) readResults.pop_front();
      return result;
    }
    Arrive();
    ready = !received_.empty() || (!arrivals_.empty() && arrivals_.begin()->first <= deadline);
    if (received_.empty()) clock_.now = std::max(clock_.now, ready ? arrivals_.begin()->first : deadline);
    return SerialIo::Ok;
  }

  struct Answer {
    Bytes bytes;
    Duration delay;
    Duration copyAfter;
  };
  std::vector<std::string> actions;
  std::vector<Bytes> written;
  std::vector<Duration> writeTimes;
  std::vector<Duration> readTimes;
  std::deque<SerialIo> writeResults;
  std::deque<SerialIo> readResults;
  std::deque<Answer> answers;
  // What the line gives back of each frame as it goes out; none when empty. The last
  // `echoTailBytes` of it come `echoTailDelay` after the frame has left.
  std::function<Bytes(const Bytes&)> echo;
  size_t echoTailBytes = 0;
  Duration echoTailDelay{};
  // How late the link first looks at the line once a frame has left, as a busy machine wakes
  // it late.
  Duration lookLate{};

private:
  // Moves what has arrived by now to the receive side.
  void Arrive() {
    while (!arrivals_.empty() && arrivals_.begin()->first <= clock_.now) {
      const Bytes& bytes = arrivals_.begin()->second;
      received_.insert(received_.end(), bytes.begin(), bytes.end());
      arrivals_.erase(arrivals_.begin());
    }
  }

  FakeClock& clock_;
  std::optional<Duration> frameLeft_;
  std::multimap<Duration, Bytes> arrivals_;
  std::deque<uint8_t> received_;
};

// The line's echo of a frame: whole, or as a faulty converter gives it.
inline FakeLine::Bytes WholeEcho(const FakeLine::Bytes& frame) { return frame; }
