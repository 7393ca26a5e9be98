#pragma once
// Whose answer is this: the one rule by which the link credits what the line carries to the
// frame it wrote, as a pure function of the line's timeline (the frames written, the bytes the
// port handed over and when, the stated bounds). The poll cycle does the reading and writing;
// every decision about what the bytes are is taken here.
//
// The bounds: an answer begins within the late window after its frame has left, or never; a
// line that gives an answer twice begins the copy within the copy window after the answer
// began, or never; the port hands a byte over within its hand-over time after the byte has
// crossed the line; the echo of our frame comes ahead of anything else, a byte or two of it
// lost. Within them an answer is credited to a frame only when nothing else can be those bytes:
// they began after the line was free for the frame's answer, and no answer still owed to an
// earlier frame nor any copy of what the line carried (a copy is the same bytes) can have begun
// when they may have. Bytes the link cannot place are set aside: a data reply still names what
// it carries, an acknowledge names nothing and counts for no frame.
//
// Beyond the bounds time cannot be the truth, and an acknowledge may be unconfirmed, for the
// caller to confirm by content. After the line has shown that an answer may come out of its place
// (a stray, a copy, noise or damage where an answer was due, a message left unanswered), the
// answer it may stand for, held back, could land where the acknowledge of one of the next messages
// is due: those are unconfirmed. After a message left unanswered (the panel did not take it: the
// line spoils frames on their way to it, some so that their sum still holds), every acknowledge is
// unconfirmed for the wariness. An answer that came damaged in its place, plainly its frame's own,
// leaves nothing of that frame to come. A copy seen later than the copy window widens it.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include <prolarch/platform/monotonic_clock.h>

namespace linkbus {

using LineBytes = std::vector<uint8_t>;
using LineTime = MonotonicClock::Duration;

// What the crediting rests on, on the link's clock.
struct LineBounds {
  LineTime byteTime;    // one byte on the line
  LineTime lateWindow;  // an answer begins within this long after its frame has left, or never
  LineTime copyWindow;  // a copy begins within this long after its answer began, or never
  LineTime handOver;    // the port hands a byte over within this long after it has crossed the line
  LineTime wariness;    // for this long after a message left unanswered, an acknowledge is unconfirmed
};

// One look at the line: the bytes the port handed over since the last look (none when it had
// none), taken when the look ended.
struct Look {
  LineTime at{};
  LineBytes bytes;
};

// One cycle on the line: the frame written, from when the line was free for its answer, and
// every look at the line from the write on.
struct CycleOnTheLine {
  LineBytes frame;         // as written; empty when the port refused it
  bool message = false;    // a queued message, else the poll
  LineTime frameEnd{};     // the frame had surely crossed the line
  LineTime lineFree{};     // its answer may begin: as soon as the line could have carried the
                           // frame, or with manual RTS once RTS dropped
  std::vector<Look> looks;  // the first one at the write, which found nothing
};

// What the line has shown that bears on whose a later answer is.
struct LineHistory {
  // Bytes the line carried, oldest first, and the latest each of them can have begun on the
  // line. A copy of any run of them may still come: a copy is looked for across the pieces the
  // line carried, as an answer may have reached the link in two.
  struct Carried {
    LineBytes bytes;
    std::vector<LineTime> latestBegins;
  };
  Carried carried;
  // An answer to an earlier frame may begin until then.
  std::optional<LineTime> owedUntil;
  // Of those, an answer to a frame that got none at all: a poll waits for it rather than talk
  // over it. After a damaged answer or a stray the frame's answer is owed too, for no message may
  // take a stray for its own, but what came was most likely it.
  std::optional<LineTime> unansweredUntil;
  // Messages taken with an answer in their place since the line last showed that an answer may
  // come out of its place; none before it ever has.
  std::optional<uint32_t> messagesSinceAStray;
  // When a message was last left without any answer.
  std::optional<LineTime> lastUnansweredMessage;
  // The copy window as the line has shown it: the bound's, or wider.
  LineTime copyWindow{};
  // When the line was last looked at.
  LineTime lastLook{};
};

LineHistory FreshHistory(const LineBounds& bounds);

enum class Whose {
  Nobody,     // nothing but our echo came
  Earlier,    // bytes that began before the line was free for the frame's answer
  Unclear,    // bytes that may be the frame's answer, or a stray
  ThisFrame,  // the frame's answer
};

struct Verdict {
  Whose whose = Whose::Nobody;
  LineBytes answer;  // what followed our echo; of an answer read with its copies, the answer
  // Of the frame's answer: nothing beyond the bounds can have been taken for it either (see
  // above).
  bool confirmed = false;
};

// Whether anything but our echo has come in the cycle so far.
bool AnswerBegun(const CycleOnTheLine& cycle);

// Whose are the bytes that followed the frame's echo.
Verdict Judge(const LineHistory& history, const CycleOnTheLine& cycle, const LineBounds& bounds);

// The history once the cycle judged as `verdict` has ended.
void RememberCycle(LineHistory& history, const CycleOnTheLine& cycle, const Verdict& verdict,
                   const LineBounds& bounds);
// The history once `looks` have read bytes that came before any frame was written (a stray set
// aside, or its part that came in one look): all of them a stray.
void RememberSetAside(LineHistory& history, const std::vector<Look>& looks, const LineBounds& bounds);

// When a frame of `length` bytes may go so that its answer can be judged: once every such stray
// would have been handed over by a look made while the frame is still on the line, with the
// hand-over time to spare (a long frame), or by the look made as it goes (a short one). Of the
// answers still owed, a poll waits only for that of a frame that got none at all, rather than talk
// over it: what its read holds is judged all the same (never credited while an answer owed or a
// copy may come, and a data reply names what it carries), and what is owed stays owed to whatever
// message follows. Copies of an acknowledge or a control reply are waited for by every frame.
LineTime EarliestWrite(const LineHistory& history, size_t length, bool message, const LineBounds& bounds);
// When every stray that the answer of the next frame could be taken for has been handed over:
// an answer still owed, or a copy of an acknowledge or control reply the line carried (the
// answers a message gets, and a poll when the panel has nothing to send). A look at the line
// then that finds nothing of them proves them absent. None when no such stray may come.
std::optional<LineTime> StraysSeenBy(const LineHistory& history, const LineBounds& bounds);

}  // namespace linkbus
