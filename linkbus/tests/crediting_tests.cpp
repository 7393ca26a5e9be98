#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "../src/crediting.h"
#include "../src/frame.h"
#include "test_message.h"

using namespace linkbus;
using namespace std::chrono_literals;

namespace {
using Bytes = std::vector<uint8_t>;

constexpr LineTime kByte = std::chrono::nanoseconds(1'000'000'000LL * 10 / 2400);
const LineBounds kBounds{.byteTime = kByte,
                         .lateWindow = 2200ms,
                         .copyWindow = 500ms,
                         .handOver = 4 * kByte,
                         .wariness = 60s};

const Bytes kPoll = {0xFE, 0xFE, 0xFC};
const Bytes kAck = {0xFF, 0xFF, 0xFE};
const Bytes kCommand = {0x40, 0x61, 0x01, 0xA2};  // 17 ms on the line
const Bytes kData = {0x40, 0x52, 0x92};

LineTime Ms(double ms) { return std::chrono::duration_cast<LineTime>(std::chrono::duration<double, std::milli>(ms)); }

Bytes Block() {
  Bytes block = {0x40, 0x34, 3, 1, 0x00, 0x01};
  block.resize(138, 0x5A);  // 579 ms on the line
  return WithChecksum(block);
}

// What the line showed before the cycle: bytes it carried, each run begun at a time, one byte's
// time a byte.
struct Past {
  std::vector<std::pair<double, Bytes>> carried = {};
  std::optional<double> owedUntil = std::nullopt;
  std::optional<uint32_t> messagesSinceAStray = std::nullopt;
  std::optional<double> lastUnansweredMessage = std::nullopt;
  LineTime copyWindow = kBounds.copyWindow;
};

LineHistory HistoryOf(const Past& past) {
  LineHistory history = FreshHistory(kBounds);
  history.copyWindow = past.copyWindow;
  for (const auto& [begun, bytes] : past.carried) {
    for (size_t k = 0; k < bytes.size(); ++k) {
      history.carried.bytes.push_back(bytes[k]);
      history.carried.latestBegins.push_back(Ms(begun) + kByte * static_cast<LineTime::rep>(k));
    }
  }
  if (past.owedUntil) history.owedUntil = Ms(*past.owedUntil);
  history.messagesSinceAStray = past.messagesSinceAStray;
  if (past.lastUnansweredMessage) history.lastUnansweredMessage = Ms(*past.lastUnansweredMessage);
  return history;
}

// A frame written at 0 that the line was free for once it had crossed, the line found empty as
// it went, and the looks after.
CycleOnTheLine CycleOf(const Bytes& frame, const std::vector<std::pair<double, Bytes>>& looks) {
  CycleOnTheLine cycle;
  cycle.frame = frame;
  cycle.message = frame != kPoll;
  cycle.frameEnd = cycle.lineFree = kByte * static_cast<LineTime::rep>(frame.size());
  cycle.looks.push_back({LineTime::zero(), {}});
  for (const auto& [at, bytes] : looks) cycle.looks.push_back({Ms(at), bytes});
  return cycle;
}

const char* NameOf(Whose whose) {
  switch (whose) {
    case Whose::Nobody: return "nobody's";
    case Whose::Earlier: return "earlier";
    case Whose::Unclear: return "unclear";
    case Whose::ThisFrame: return "this frame's";
  }
  return "?";
}
}  // namespace

// Whose the bytes after a frame are, from what came when and what the line showed before: the
// frame's answer only when nothing else can be those bytes within the bounds.
TEST(Crediting, SaysWhoseTheBytesAfterAFrameAre) {
  struct Case {
    const char* name;
    Past past;
    Bytes frame;
    std::vector<std::pair<double, Bytes>> looks;  // after the one as the frame went
    Whose whose;
    bool confirmed = true;
  };
  const Bytes block = Block();
  const Case cases[] = {
      {"an acknowledge on a line that has shown nothing", {}, kCommand, {{17, {}}, {50, kAck}}, Whose::ThisFrame},
      {"our echo, then the acknowledge", {}, kCommand, {{17, kCommand}, {50, kAck}}, Whose::ThisFrame},
      {"nothing but our echo", {}, kCommand, {{17, kCommand}, {1150, {}}}, Whose::Nobody},
      // A copy the line gives sooner than the read's quiet time is read with its answer.
      {"an acknowledge read with its copy", {}, kCommand, {{17, {}}, {350, {0xFF, 0xFF, 0xFE, 0xFF, 0xFF, 0xFE}}},
       Whose::ThisFrame, false},
      {"an echo without its last byte, its tail late with the acknowledge behind it", {}, kCommand,
       {{10, {0x40, 0x61}}, {60, {0x01, 0xFF, 0xFF, 0xFE}}}, Whose::ThisFrame},
      {"an echo without its last byte, the acknowledge beginning as that byte did", {}, {0x40, 0x61, 0x9E, 0xFF},
       {{10, {0x40, 0x61, 0x9E}}, {60, kAck}}, Whose::ThisFrame},
      {"bytes that came while the frame was on the line", {}, block, {{300, {}}, {579, kAck}}, Whose::Earlier},
      {"nothing went out", {}, {}, {{50, kAck}}, Whose::Earlier},
      // An answer owed to a frame that got none begins within the late window.
      {"an acknowledge while an earlier frame's is owed", {.owedUntil = 1000}, kCommand, {{17, {}}, {50, kAck}},
       Whose::Unclear},
      {"the owed answer's time over, seen while the frame was on the line", {.owedUntil = 400}, block,
       {{421, {}}, {640, kAck}}, Whose::ThisFrame},
      {"the look on the line a hand-over too soon, the one as it left late", {.owedUntil = 400}, block,
       {{410, {}}, {640, kAck}}, Whose::Unclear},
      // A copy is the same bytes, begun within the copy window of the answer it copies.
      {"an acknowledge as the line may give the last one again", {.carried = {{-100, kAck}}}, kPoll,
       {{13, {}}, {45, kAck}}, Whose::Unclear},
      {"the copy window of the last acknowledge over", {.carried = {{-600, kAck}}}, kPoll, {{13, {}}, {45, kAck}},
       Whose::ThisFrame},
      {"a data reply is no copy of an acknowledge", {.carried = {{-100, kAck}}}, kPoll, {{13, {}}, {45, kData}},
       Whose::ThisFrame},
      {"a data reply the line carried before may be its copy", {.carried = {{-100, kData}}}, kPoll,
       {{13, {}}, {45, kData}}, Whose::Unclear},
      {"an acknowledge inside damaged bytes the line carried", {.carried = {{-100, {0x00, 0x7F, 0xFF, 0xFF, 0xFE}}}},
       kPoll, {{13, {}}, {45, kAck}}, Whose::Unclear},
      {"an acknowledge that reached the link in two pieces", {.carried = {{-300, {0xFF}}, {-180, {0xFF, 0xFE}}}},
       kPoll, {{13, {}}, {45, kAck}}, Whose::Unclear},
      {"a copy window the line has widened", {.carried = {{-800, kAck}}, .copyWindow = 900ms}, kPoll,
       {{13, {}}, {45, kAck}}, Whose::Unclear},
      // Beyond the bounds only content tells: an answer held back may land where one of the next
      // two messages' acknowledges is due, and after a message left unanswered the line may have
      // spoilt any frame for the wariness.
      {"the first message after a stray", {.messagesSinceAStray = 0}, kCommand, {{17, {}}, {50, kAck}},
       Whose::ThisFrame, false},
      {"the second message after a stray", {.messagesSinceAStray = 1}, kCommand, {{17, {}}, {50, kAck}},
       Whose::ThisFrame, false},
      {"the third message after a stray", {.messagesSinceAStray = 2}, kCommand, {{17, {}}, {50, kAck}},
       Whose::ThisFrame},
      {"a line that has lately left a message unanswered", {.messagesSinceAStray = 9, .lastUnansweredMessage = -30'000},
       kCommand, {{17, {}}, {50, kAck}}, Whose::ThisFrame, false},
      {"a message left unanswered longer ago than the wariness",
       {.messagesSinceAStray = 9, .lastUnansweredMessage = -61'000}, kCommand, {{17, {}}, {50, kAck}},
       Whose::ThisFrame},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Verdict verdict = Judge(HistoryOf(c.past), CycleOf(c.frame, c.looks), kBounds);
    EXPECT_EQ(verdict.whose, c.whose) << NameOf(verdict.whose);
    if (c.whose == Whose::ThisFrame) {
      EXPECT_EQ(verdict.confirmed, c.confirmed);
    }
  }
}

// What a cycle leaves for the next: a frame whose own answer did not surely come still owes it,
// so that it is credited to no later frame; what the line showed may be a sign that an answer can
// come out of its place (the next messages' acknowledges unconfirmed), and a message left without
// any answer, that the line spoils frames on their way to the panel.
TEST(Crediting, AFrameWithoutItsSureAnswerStillOwesIt) {
  struct Case {
    const char* name;
    Past past;
    Bytes frame;
    std::vector<std::pair<double, Bytes>> looks;
    bool owes;
    std::optional<uint32_t> messagesSinceAStray;  // after the cycle
    bool unansweredMessage = false;
  };
  const Bytes damagedData = {0x40, 0x52, 0x93, 0x11};
  const Case cases[] = {
      {"a poll answered whole", {}, kPoll, {{13, {}}, {45, kAck}}, false, std::nullopt},
      {"a poll answered by what may be a copy", {.carried = {{-100, kAck}}}, kPoll, {{13, {}}, {45, kAck}}, true, 0},
      {"a poll answered with noise", {}, kPoll, {{13, {}}, {45, {0x00, 0x7F, 0x00}}}, true, 0},
      {"a poll answered whole, its copy read with it", {}, kPoll, {{13, {}}, {345, {0xFF, 0xFF, 0xFE, 0xFF, 0xFF, 0xFE}}},
       false, 0},
      {"a silent poll", {}, kPoll, {{1150, {}}}, true, std::nullopt},
      {"a silent message", {}, kCommand, {{1150, {}}}, true, 0, true},
      {"a message with bytes before its answer", {}, Block(), {{579, kAck}}, true, 0},
      // Plainly the frame's own answer, damaged: nothing of it is left to come, nor owed.
      {"a poll answered with its acknowledge, a byte spoilt", {}, kPoll, {{13, {}}, {45, {0xFF, 0x3B, 0xFE}}}, false,
       std::nullopt},
      {"a message answered with its acknowledge, a byte spoilt", {}, kCommand, {{17, {}}, {50, {0xFF, 0xFF, 0x7E}}},
       false, std::nullopt},
      {"a message answered with two bytes of an acknowledge spoilt", {}, kCommand,
       {{17, {}}, {50, {0xFF, 0x3B, 0x7E}}}, true, 0},
      {"a poll answered with a data reply, damaged", {}, kPoll, {{13, {}}, {120, damagedData}}, false, std::nullopt},
      {"a message answered with a data reply, damaged", {}, kCommand, {{17, {}}, {120, damagedData}}, true, 0},
      // Messages answered in their place count on from a stray.
      {"a message acknowledged after a stray", {.messagesSinceAStray = 0}, kCommand, {{17, {}}, {50, kAck}}, false, 1},
      {"a poll answered after a stray", {.messagesSinceAStray = 0}, kPoll, {{13, {}}, {45, kAck}}, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LineHistory history = HistoryOf(c.past);
    const CycleOnTheLine cycle = CycleOf(c.frame, c.looks);
    RememberCycle(history, cycle, Judge(history, cycle, kBounds), kBounds);
    EXPECT_EQ(history.owedUntil.has_value(), c.owes);
    if (c.owes && history.owedUntil) {
      EXPECT_EQ(*history.owedUntil, cycle.frameEnd + kBounds.lateWindow);
    }
    EXPECT_EQ(history.messagesSinceAStray, c.messagesSinceAStray);
    EXPECT_EQ(history.lastUnansweredMessage.has_value(), c.unansweredMessage);
  }
}

// What the next frame waits for: a message for every answer still owed, a poll only for that of
// a frame that got nothing at all (a damaged answer was most likely the frame's, and a poll's
// read is judged all the same); both for a copy of an acknowledge.
TEST(Crediting, APollWaitsOnlyForTheAnswerOfAFrameThatGotNothing) {
  struct Case {
    const char* name;
    std::vector<std::pair<double, Bytes>> looks;  // after the block request
    bool messageWaits;
    bool pollWaits;
  };
  const Bytes damaged = {0x40, 0x52, 0x93};
  const Case cases[] = {
      {"answered whole", {{17, {}}, {50, kData}}, false, false},
      {"answered damaged", {{17, {}}, {50, damaged}}, true, false},
      {"nothing came", {{1150, {}}}, true, true},
      {"acknowledged", {{17, {}}, {50, kAck}}, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LineHistory history = FreshHistory(kBounds);
    const CycleOnTheLine cycle = CycleOf(kCommand, c.looks);
    RememberCycle(history, cycle, Judge(history, cycle, kBounds), kBounds);
    const LineTime after = cycle.looks.back().at;
    EXPECT_EQ(EarliestWrite(history, kCommand.size(), true, kBounds) > after, c.messageWaits);
    EXPECT_EQ(EarliestWrite(history, kPoll.size(), false, kBounds) > after, c.pollWaits);
  }
}

// A copy seen later than the copy window shows that the line gives them that late: the window
// widens to it, no further than the late window; a stray an owed answer explains widens nothing.
TEST(Crediting, ACopyLaterThanTheWindowWidensIt) {
  struct Case {
    const char* name;
    Past past;
    double strayAt;  // an acknowledge set aside, whole by then
    LineTime window;
  };
  const Case cases[] = {
      {"within the window", {.carried = {{0, kAck}}}, 300, 500ms},
      {"700 ms after the acknowledge", {.carried = {{0, kAck}}}, 712.5, Ms(712.5) - 3 * kByte},
      {"later than any answer comes", {.carried = {{0, kAck}}}, 4000, 2200ms},
      {"while an answer was owed", {.carried = {{0, kAck}}, .owedUntil = 2500}, 712.5, 500ms},
      {"nothing it copies", {.carried = {{0, kData}}}, 712.5, 500ms},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LineHistory history = HistoryOf(c.past);
    history.lastLook = Ms(c.strayAt - 50);
    RememberSetAside(history, {{Ms(c.strayAt), kAck}}, kBounds);
    EXPECT_EQ(history.copyWindow, c.window);
    EXPECT_EQ(history.messagesSinceAStray, 0u);
  }
}

namespace {

// A line within the bounds, and a link that writes and looks at it as it pleases: sometimes as
// soon as the rule lets a frame go and looks when it says, sometimes sooner, sometimes late. The
// panel answers each frame it heard once, at once or late within the late window; the line may
// give an answer again within the copy window, drop noise between answers or into them, and
// hand bytes over late within the hand-over time; our echo comes back, a byte or two lost.
class SimulatedLine {
public:
  struct Fault {
    double unheard = 0;    // the panel did not hear a frame (damaged on its way)
    double late = 0;       // the answer begins late, within the late window
    double copied = 0;     // the line gives the answer again within the copy window
    double noise = 0;      // a byte or two of noise after a frame
    bool echo = false;     // the line gives our frames back
  };

  SimulatedLine(uint32_t seed, Fault fault) : random_(seed), fault_(fault) {}

  // Runs `cycles` cycles; returns the first stray credited to a frame, or an empty text.
  std::string Run(int cycles, int& credited) {
    LineHistory history = FreshHistory(kBounds);
    LineTime now{};
    for (int n = 0; n < cycles; ++n) {
      now = Settle(history, now);
      const Bytes frame = NextFrame();
      const LineTime earliest = EarliestWrite(history, frame.size(), frame != kPoll, kBounds);
      const double handOverMs = std::chrono::duration<double, std::milli>(kBounds.handOver).count();
      if (Chance(0.6)) {
        now = std::max(now, earliest);
      } else if (Chance(0.5) && earliest != LineTime::min()) {
        now = std::max(now, earliest - Ms(Uniform(0, 4 * handOverMs)));  // a little too soon
      } else {
        now += Ms(Uniform(0, 800));
      }
      now = Settle(history, now);  // the line is found empty as the frame goes
      CycleOnTheLine cycle = Write(frame, now, history);
      const Verdict verdict = Judge(history, cycle, kBounds);
      if (verdict.whose == Whose::ThisFrame && IsAnswer(verdict.answer)) {
        ++credited;
        if (const std::string stray = Stray(verdict.answer, frames_.size() - 1); !stray.empty()) {
          return "cycle " + std::to_string(n) + ": " + stray;
        }
      }
      RememberCycle(history, cycle, verdict, kBounds);
      now = cycle.looks.back().at;
    }
    return {};
  }

private:
  enum class Origin { Answer, Copy, Noise, Echo };
  struct Sent {
    LineTime begin;
    Bytes bytes;
    Origin origin;
    size_t frame;  // of an answer or an echo
  };
  struct Byte {
    LineTime whole;       // it had crossed the line
    LineTime delay;       // the port's hand-over, within its time
    LineTime handedOver;  // in the order the bytes crossed, never before one ahead of it
    uint8_t value;
    size_t sent;  // which of sent_
  };

  static bool IsAnswer(const Bytes& bytes) {
    const ReplyKind kind = ClassifyReply(bytes.data(), bytes.size());
    return kind == ReplyKind::Acknowledge || kind == ReplyKind::ControlReply || kind == ReplyKind::Data;
  }

  bool Chance(double p) { return std::uniform_real_distribution<double>(0, 1)(random_) < p; }
  double Uniform(double from, double to) { return std::uniform_real_distribution<double>(from, to)(random_); }
  // Anywhere in the range, or at its far end, where a bound is tried hardest.
  double Edgy(double from, double to) { return Chance(0.5) ? Uniform(from, to) : Uniform(to - (to - from) / 20, to); }

  Bytes NextFrame() {
    switch (std::uniform_int_distribution<int>(0, 3)(random_)) {
      case 0: return kPoll;
      case 1: return kCommand;
      case 2: return WithChecksum({0x40, 0x33, 3, 0, 0, 0, 0x7F, 1});
      default: return Block();
    }
  }

  // The panel's line carries `bytes` from `begin`, unless it is busy then: one talker at a time,
  // and nothing is put off past its time.
  void Emit(LineTime begin, Bytes bytes, Origin origin, size_t frame) {
    const LineTime end = begin + kByte * static_cast<LineTime::rep>(bytes.size());
    for (const Sent& other : sent_) {
      if (other.origin == Origin::Echo) continue;
      const LineTime otherEnd = other.begin + kByte * static_cast<LineTime::rep>(other.bytes.size());
      if (begin < otherEnd && other.begin < end) return;
    }
    Cross(begin, bytes, origin, frame);
  }

  // Each byte is whole a byte's time after the one before; the port hands them over in the
  // order they crossed, each within its hand-over time.
  void Cross(LineTime begin, const Bytes& bytes, Origin origin, size_t frame) {
    sent_.push_back({begin, bytes, origin, frame});
    for (size_t k = 0; k < bytes.size(); ++k) {
      const LineTime whole = begin + kByte * static_cast<LineTime::rep>(k + 1);
      const LineTime delay = std::chrono::duration_cast<LineTime>(kBounds.handOver * Edgy(0, 1));
      bytes_.push_back({whole, delay, whole + delay, bytes[k], sent_.size() - 1});
    }
    std::stable_sort(bytes_.begin() + static_cast<long>(next_), bytes_.end(),
                     [](const Byte& a, const Byte& b) { return a.whole < b.whole; });
    LineTime last = next_ != 0 ? bytes_[next_ - 1].handedOver : LineTime::min();
    for (size_t k = next_; k < bytes_.size(); ++k) {
      bytes_[k].handedOver = last = std::max(last, bytes_[k].whole + bytes_[k].delay);
    }
  }

  // The link reads what the port holds at `at`.
  Look LookAt(LineTime at) {
    Look look{at, {}};
    while (next_ < bytes_.size() && bytes_[next_].handedOver <= at) {
      look.bytes.push_back(bytes_[next_].value);
      taken_.push_back(bytes_[next_].sent);
      takenValues_.push_back(bytes_[next_].value);
      ++next_;
    }
    return look;
  }

  // Reads and sets aside what the port holds until a look finds it empty; returns that look's time.
  LineTime Settle(LineHistory& history, LineTime at) {
    for (;;) {
      const Look look = LookAt(at);
      RememberSetAside(history, {look}, kBounds);
      if (look.bytes.empty()) return at;
      at += Ms(Uniform(1, 120));
    }
  }

  CycleOnTheLine Write(const Bytes& frame, LineTime start, const LineHistory& history) {
    const size_t index = frames_.size();
    frames_.push_back(frame);
    CycleOnTheLine cycle;
    cycleStart_ = taken_.size();
    cycle.frame = frame;
    cycle.message = frame != kPoll;
    cycle.frameEnd = cycle.lineFree = start + kByte * static_cast<LineTime::rep>(frame.size());
    cycle.looks.push_back({start, {}});
    if (fault_.echo) EchoOf(frame, start, index);
    Answer(frame, cycle.frameEnd, index);
    if (Chance(fault_.noise)) {
      const size_t length = Chance(0.5) ? 1 : 2;
      Emit(cycle.frameEnd + Ms(Uniform(0, 1500)), Bytes(length, Chance(0.5) ? 0x00 : 0x7F), Origin::Noise, 0);
    }
    // While the frame is on the line: where the rule asks for a look, or anywhere, or not at all.
    const std::optional<LineTime> seen = StraysSeenBy(history, kBounds);
    LineTime look = start;
    if (seen && *seen < cycle.frameEnd && Chance(0.8)) {
      // On time, late, or early by part of the hand-over, when a stray may not yet be seen.
      const double handOverMs = std::chrono::duration<double, std::milli>(kBounds.handOver).count();
      look = *seen + Ms(Chance(0.6) ? 0 : Chance(0.5) ? Uniform(0, 30) : -Uniform(0, handOverMs));
    } else if (Chance(0.3)) {
      look = start + Ms(Uniform(0, 600));
    }
    if (look > start && look < cycle.frameEnd) cycle.looks.push_back(LookAt(look));
    // As the frame has left, or somewhat later; then until the line is quiet.
    LineTime at = std::max(look, cycle.frameEnd) + Ms(Chance(0.7) ? 0 : Uniform(0, 40));
    cycle.looks.push_back(LookAt(at));
    LineTime until = at + 1100ms;
    for (;;) {
      if (next_ >= bytes_.size() || bytes_[next_].handedOver > until) {
        cycle.looks.push_back({until, {}});
        break;
      }
      at = std::max(at, bytes_[next_].handedOver) + Ms(Chance(0.6) ? 0 : Uniform(0, 20));
      cycle.looks.push_back(LookAt(at));
      until = at + 100ms;
    }
    return cycle;
  }

  void EchoOf(const Bytes& frame, LineTime start, size_t index) {
    Bytes echo = frame;
    const int lost = std::uniform_int_distribution<int>(0, 2)(random_);
    for (int i = 0; i < lost && echo.size() > 1; ++i) {
      echo.erase(echo.begin() + std::uniform_int_distribution<long>(0, static_cast<long>(echo.size()) - 1)(random_));
    }
    Cross(start, echo, Origin::Echo, index);
  }

  void Answer(const Bytes& frame, LineTime frameEnd, size_t index) {
    if (Chance(fault_.unheard)) return;
    Bytes answer = kAck;
    if (frame == kPoll && Chance(0.3)) answer = WithChecksum({0x40, 0x52, static_cast<uint8_t>(index)});
    const LineTime begin = frameEnd + (Chance(fault_.late) ? Ms(Edgy(50, 2199)) : Ms(Uniform(1, 40)));
    const size_t before = sent_.size();
    Emit(begin, answer, Origin::Answer, index);
    if (sent_.size() != before && Chance(fault_.copied)) Emit(begin + Ms(Edgy(1, 499)), answer, Origin::Copy, 0);
  }

  // Why the credited bytes are not the whole answer of frame `index`; empty when they are. They
  // are the last taken in the cycle, or ahead of copies of them read with them.
  std::string Stray(const Bytes& answer, size_t index) const {
    size_t first = taken_.size() - std::min(answer.size(), taken_.size() - cycleStart_);
    while (first >= cycleStart_ + answer.size() &&
           std::equal(answer.begin(), answer.end(), takenValues_.begin() + static_cast<long>(first - answer.size()))) {
      first -= answer.size();
    }
    const size_t origin = taken_[first];
    for (size_t k = first; k < first + answer.size() && k < taken_.size(); ++k) {
      if (taken_[k] != origin) return "bytes of two sendings credited";
    }
    const Sent& sent = sent_[origin];
    if (sent.origin == Origin::Copy) return "a copy credited to frame " + std::to_string(index);
    if (sent.origin != Origin::Answer) return "noise or echo credited";
    if (sent.frame != index) {
      return "the answer of frame " + std::to_string(sent.frame) + " credited to frame " + std::to_string(index);
    }
    return {};
  }

  std::mt19937 random_;
  Fault fault_;
  std::vector<Bytes> frames_;
  std::vector<Sent> sent_;
  std::vector<Byte> bytes_;
  size_t next_ = 0;
  std::vector<size_t> taken_;  // which sending each byte taken came from
  std::vector<uint8_t> takenValues_;
  size_t cycleStart_ = 0;  // the first byte taken in the cycle under way
};

}  // namespace

// Over many timelines within the bounds (late answers, copies, noise, frames the panel did not
// hear, echoes, polls, short messages and blocks, a link that writes and looks early, on time or
// late), no stray is ever credited to a frame.
TEST(Crediting, NoStrayIsCreditedOnAnyLineWithinTheBounds) {
  const SimulatedLine::Fault faults[] = {
      {},
      {.echo = true},
      {.late = 0.3},
      {.copied = 0.3},
      {.unheard = 0.2, .late = 0.2, .copied = 0.2},
      {.unheard = 0.2, .late = 0.2, .copied = 0.3, .noise = 0.2, .echo = true},
      {.unheard = 0.5, .late = 0.5, .copied = 0.5, .noise = 0.5},
  };
  int credited = 0;
  for (uint32_t seed = 1; seed <= 500; ++seed) {
    const SimulatedLine::Fault& fault = faults[seed % std::size(faults)];
    SimulatedLine line(seed, fault);
    const std::string stray = line.Run(60, credited);
    ASSERT_EQ(stray, "") << "seed " << seed;
  }
  // The rule does credit: most frames the panel answered are credited to it.
  EXPECT_GT(credited, 500 * 60 / 4);
}
