#include "crediting.h"

#include <algorithm>
#include <array>
#include <functional>
#include <numeric>
#include <span>

#include "frame.h"

namespace linkbus {

namespace {

// What followed our echo in one cycle, and the latest each of those bytes can have begun.
struct Followed {
  LineHistory::Carried carried;
  size_t firstLook = 0;  // the look that first held any of them
};

const LineBytes& BytesOf(const Followed& followed) { return followed.carried.bytes; }

// Appends the bytes of `look` from `from` on. Every byte after one in the same look had been
// handed over by the look's end, so it began no later than that many bytes' time before.
void Append(LineHistory::Carried& carried, const Look& look, size_t from, LineTime byteTime) {
  const size_t size = look.bytes.size();
  for (size_t k = from; k < size; ++k) {
    carried.bytes.push_back(look.bytes[k]);
    carried.latestBegins.push_back(look.at - byteTime * static_cast<LineTime::rep>(size - k));
  }
}

bool IsAnswer(const LineBytes& bytes) {
  const ReplyKind kind = ClassifyReply(bytes.data(), bytes.size());
  return kind == ReplyKind::Acknowledge || kind == ReplyKind::ControlReply || kind == ReplyKind::Data;
}

// The answer at the head of `bytes` when the rest is its copy, given again by the line sooner
// than the read's quiet time: the copy is a stray read with the answer, not damage to it.
LineBytes AnswerAheadOfItsCopies(const LineBytes& bytes) {
  for (size_t length = 1; 2 * length <= bytes.size(); ++length) {
    if (bytes.size() % length != 0) continue;
    const LineBytes answer(bytes.begin(), bytes.begin() + static_cast<long>(length));
    bool copies = true;
    for (size_t at = length; copies && at < bytes.size(); at += length) {
      copies = std::equal(answer.begin(), answer.end(), bytes.begin() + static_cast<long>(at));
    }
    if (copies && IsAnswer(answer)) return answer;
  }
  return bytes;
}

// Where our echo ends: the look that first held anything else, and how many of its bytes are
// echo. None when nothing else came.
struct EchoEnd {
  size_t look = 0;
  size_t echoBytes = 0;
};

std::optional<EchoEnd> FindEchoEnd(const CycleOnTheLine& cycle) {
  size_t echoEnd = 0;
  for (size_t i = 0; i < cycle.looks.size(); ++i) {
    const Look& look = cycle.looks[i];
    const EchoMatch echo =
        MatchEcho(cycle.frame.data(), cycle.frame.size(), echoEnd, look.bytes.data(), look.bytes.size());
    echoEnd = echo.frameEnd;
    if (echo.bytes < look.bytes.size()) return EchoEnd{i, echo.bytes};
  }
  return std::nullopt;
}

// What followed the echo, the last `givenBack` bytes the echo matched included.
Followed FollowedFrom(const CycleOnTheLine& cycle, const EchoEnd& end, size_t givenBack, const LineBounds& bounds) {
  Followed followed;
  followed.firstLook = end.look;
  Append(followed.carried, cycle.looks[end.look], end.echoBytes - givenBack, bounds.byteTime);
  for (size_t i = end.look + 1; i < cycle.looks.size(); ++i) Append(followed.carried, cycle.looks[i], 0, bounds.byteTime);
  return followed;
}

// Our echo and what followed it. Where the two met in one look, the bytes at their border may be
// either the echo's last ones or, the echo having lost its last ones as it may, the first of an
// answer that begins like them: they go to whichever reading makes a whole answer.
Followed AfterTheEcho(const CycleOnTheLine& cycle, const LineBounds& bounds) {
  const std::optional<EchoEnd> end = FindEchoEnd(cycle);
  if (!end) return {};
  const Followed followed = FollowedFrom(cycle, *end, 0, bounds);
  for (size_t givenBack = 1; !IsAnswer(BytesOf(followed)) && givenBack <= std::min(kEchoLostBytes, end->echoBytes);
       ++givenBack) {
    Followed other = FollowedFrom(cycle, *end, givenBack, bounds);
    if (IsAnswer(BytesOf(other))) return other;
  }
  return followed;
}

// The earliest the first byte that followed can have begun: after the look before the one that
// first held it, less the port's hand-over and the byte's own time. None without such a look.
std::optional<LineTime> EarliestBegin(const CycleOnTheLine& cycle, const Followed& followed,
                                      const LineBounds& bounds) {
  if (followed.firstLook == 0) return std::nullopt;
  return cycle.looks[followed.firstLook - 1].at - bounds.handOver - bounds.byteTime;
}

// The latest that `bytes` can have begun as part of what the line carried before, when they
// were part of it: a copy of them may begin until that time and the copy window.
std::optional<LineTime> LatestBeginWithin(const LineHistory::Carried& carried, std::span<const uint8_t> bytes) {
  if (bytes.empty()) return std::nullopt;
  const auto at = std::find_end(carried.bytes.begin(), carried.bytes.end(), bytes.begin(), bytes.end());
  if (at == carried.bytes.end()) return std::nullopt;
  return carried.latestBegins[static_cast<size_t>(at - carried.bytes.begin())];
}

void Later(std::optional<LineTime>& until, LineTime time) { until = until ? std::max(*until, time) : time; }

// Until when a copy of `bytes` may begin, as the line carried them before.
std::optional<LineTime> CopiesUntil(const LineHistory& history, std::span<const uint8_t> bytes) {
  const std::optional<LineTime> begin = LatestBeginWithin(history.carried, bytes);
  if (!begin) return std::nullopt;
  return *begin + history.copyWindow;
}

// The messages after a sign that an answer may come out of its place whose acknowledges stay
// unconfirmed: a line that holds an answer back gives it where the next message's is due, or not
// at all, and one more covers a message that the link sent again at once.
constexpr uint32_t kMessagesAfterAStray = 2;

// A damaged answer that is plainly the frame's own, in its place: an acknowledge or a control reply
// with one byte spoilt, or, to a poll, a data reply's head and more. Bytes that look like no answer
// may stand where the line held the frame's answer back.
bool OwnAnswerDamaged(const LineBytes& answer, bool message) {
  if (answer.size() == kShortestAnswer) {
    return std::ranges::any_of(std::array{kAcknowledge, kControlReply}, [&](const std::array<uint8_t, 3>& own) {
      return std::inner_product(own.begin(), own.end(), answer.begin(), 0, std::plus<>(), std::not_equal_to<>()) == 1;
    });
  }
  return !message && answer.size() > kShortestAnswer && answer.front() == kMessageStart;
}

// Whether the cycle showed that an answer may come out of its place.
bool AnswerMayComeOutOfPlace(const Verdict& verdict, const LineBytes& followed, bool message) {
  if (verdict.answer.empty()) return message;  // an unanswered message
  if (verdict.whose != Whose::ThisFrame) return true;
  if (followed.size() != verdict.answer.size()) return true;  // copies
  return !IsAnswer(verdict.answer) && !OwnAnswerDamaged(verdict.answer, message);  // noise, damage
}

// A stray that is an answer the line carried before, but began after its copy window and
// while no answer was owed, shows that the line gives copies later than the window: the window
// widens to what it showed, up to the late window.
void WidenForALateCopy(LineHistory& history, const LineBytes& bytes, std::optional<LineTime> earliestBegin,
                       LineTime latestBegin, const LineBounds& bounds) {
  if (!IsAnswer(bytes) || !earliestBegin) return;
  if (history.owedUntil && *earliestBegin <= *history.owedUntil) return;
  const std::optional<LineTime> original = LatestBeginWithin(history.carried, bytes);
  if (!original || *earliestBegin <= *original + history.copyWindow) return;
  history.copyWindow = std::min(bounds.lateWindow, std::max(history.copyWindow, latestBegin - *original));
}

// Forgets what can no longer bear on an answer: what the line carried longer ago than any copy
// of it may come, the late window included, and seen by now.
void Forget(LineHistory& history, LineTime now, const LineBounds& bounds) {
  const LineTime horizon = bounds.lateWindow + bounds.handOver + bounds.byteTime;
  LineHistory::Carried& carried = history.carried;
  const auto kept = std::find_if(carried.latestBegins.begin(), carried.latestBegins.end(),
                                 [&](LineTime begin) { return begin + horizon >= now; });
  const auto forgotten = kept - carried.latestBegins.begin();
  carried.bytes.erase(carried.bytes.begin(), carried.bytes.begin() + forgotten);
  carried.latestBegins.erase(carried.latestBegins.begin(), kept);
}

void Carry(LineHistory& history, const LineHistory::Carried& more) {
  LineHistory::Carried& carried = history.carried;
  carried.bytes.insert(carried.bytes.end(), more.bytes.begin(), more.bytes.end());
  carried.latestBegins.insert(carried.latestBegins.end(), more.latestBegins.begin(), more.latestBegins.end());
}

}  // namespace

LineHistory FreshHistory(const LineBounds& bounds) {
  LineHistory history;
  history.copyWindow = bounds.copyWindow;
  return history;
}

bool AnswerBegun(const CycleOnTheLine& cycle) { return !BytesOf(AfterTheEcho(cycle, LineBounds{})).empty(); }

Verdict Judge(const LineHistory& history, const CycleOnTheLine& cycle, const LineBounds& bounds) {
  Verdict verdict;
  const Followed followed = AfterTheEcho(cycle, bounds);
  verdict.answer = AnswerAheadOfItsCopies(BytesOf(followed));
  if (verdict.answer.empty()) return verdict;
  // The frame's answer begins once the line is free for it: bytes that had begun by then are
  // not its, nor is anything when no frame went out.
  if (cycle.frame.empty() || followed.carried.latestBegins.front() < cycle.lineFree) {
    verdict.whose = Whose::Earlier;
    return verdict;
  }
  std::optional<LineTime> straysUntil = history.owedUntil;
  if (const std::optional<LineTime> copies = CopiesUntil(history, verdict.answer)) Later(straysUntil, *copies);
  const std::optional<LineTime> earliest = EarliestBegin(cycle, followed, bounds);
  if (straysUntil && (!earliest || *earliest < *straysUntil)) {
    verdict.whose = Whose::Unclear;
    return verdict;
  }
  verdict.whose = Whose::ThisFrame;
  const LineTime now = cycle.looks.back().at;
  const bool noStrayBehind = !history.messagesSinceAStray || *history.messagesSinceAStray >= kMessagesAfterAStray;
  const bool framesTaken = !history.lastUnansweredMessage || now >= *history.lastUnansweredMessage + bounds.wariness;
  // Copies read with it show a line that gives strays, as a sign before it would.
  verdict.confirmed = noStrayBehind && framesTaken && verdict.answer.size() == BytesOf(followed).size();
  return verdict;
}

void RememberCycle(LineHistory& history, const CycleOnTheLine& cycle, const Verdict& verdict,
                   const LineBounds& bounds) {
  if (cycle.looks.empty()) return;
  const LineTime now = cycle.looks.back().at;
  const Followed followed = AfterTheEcho(cycle, bounds);
  if (verdict.whose == Whose::Earlier || verdict.whose == Whose::Unclear) {
    WidenForALateCopy(history, BytesOf(followed), EarliestBegin(cycle, followed, bounds),
                      followed.carried.latestBegins.front(), bounds);
  }
  // The frame's own answer may still come unless it came, whole or plainly its own but damaged:
  // after silence, noise, other damage, or bytes that may have been something else.
  const bool answered = verdict.whose == Whose::ThisFrame &&
                        (IsAnswer(verdict.answer) || OwnAnswerDamaged(verdict.answer, cycle.message));
  if (!cycle.frame.empty() && !answered) Later(history.owedUntil, cycle.frameEnd + bounds.lateWindow);
  const bool nothing = ClassifyReply(verdict.answer.data(), verdict.answer.size()) == ReplyKind::Noise;
  if (!cycle.frame.empty() && nothing) Later(history.unansweredUntil, cycle.frameEnd + bounds.lateWindow);
  if (cycle.message && nothing) history.lastUnansweredMessage = now;
  if (AnswerMayComeOutOfPlace(verdict, BytesOf(followed), cycle.message)) {
    history.messagesSinceAStray = 0;
  } else if (cycle.message && history.messagesSinceAStray) {
    ++*history.messagesSinceAStray;
  }
  Carry(history, followed.carried);
  history.lastLook = now;
  Forget(history, now, bounds);
}

void RememberSetAside(LineHistory& history, const std::vector<Look>& looks, const LineBounds& bounds) {
  std::optional<LineTime> earliestBegin;
  LineHistory::Carried stray;
  for (const Look& look : looks) {
    if (stray.bytes.empty()) earliestBegin = history.lastLook - bounds.handOver - bounds.byteTime;
    Append(stray, look, 0, bounds.byteTime);
    history.lastLook = look.at;
  }
  if (stray.bytes.empty()) return;
  WidenForALateCopy(history, stray.bytes, earliestBegin, stray.latestBegins.front(), bounds);
  history.messagesSinceAStray = 0;
  Carry(history, stray);
  Forget(history, history.lastLook, bounds);
}

namespace {
std::optional<LineTime> StraysSeenBy(const LineHistory& history, const LineBounds& bounds, bool message) {
  std::optional<LineTime> until = message ? history.owedUntil : history.unansweredUntil;
  for (const std::span<const uint8_t> answer : {std::span(kAcknowledge), std::span(kControlReply)}) {
    if (const std::optional<LineTime> copies = CopiesUntil(history, answer)) Later(until, *copies);
  }
  if (!until) return std::nullopt;
  return *until + bounds.handOver + bounds.byteTime;
}
}  // namespace

std::optional<LineTime> StraysSeenBy(const LineHistory& history, const LineBounds& bounds) {
  return StraysSeenBy(history, bounds, true);
}

LineTime EarliestWrite(const LineHistory& history, size_t length, bool message, const LineBounds& bounds) {
  const std::optional<LineTime> seen = StraysSeenBy(history, bounds, message);
  if (!seen) return LineTime::min();
  const LineTime onTheLine = bounds.byteTime * static_cast<LineTime::rep>(length) - bounds.handOver;
  return *seen - std::max(LineTime::zero(), onTheLine);
}

}  // namespace linkbus
