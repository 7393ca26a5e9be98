#pragma once
// The line's part in each answer: which byte it loses, what noise comes first, whether it
// holds the answer back, splits it or gives it twice; and its part in each master frame. No I/O
// and no clock; the simulator applies the delays.

#include <cstddef>
#include <functional>
#include <optional>
#include <random>
#include <string>

#include "panelsim/frames.h"
#include "panelsim/line_faults.h"

namespace panelsim {

class FaultyLine {
 public:
  using Notes = std::function<void(const std::string&)>;

  FaultyLine(LineFaults faults, Notes notes);

  // Bytes the line gives some time after an answer began, however the master speaks meanwhile:
  // a copy of the answer, or noise.
  struct Follower {
    Bytes bytes;
    uint32_t afterMs = 0;
  };
  // An answer that reaches the master in two pieces, the second after a pause.
  struct Split {
    size_t at = 0;
    uint32_t pauseMs = 0;
  };
  struct Carried {
    Bytes bytes;                        // what reaches the master
    std::optional<uint32_t> lateMs;     // leaves this long after the master's frame instead of
                                        // after the turnaround, however the master speaks
    std::optional<Follower> follower;
    std::optional<Split> split;
    // Held back until just after the next master message, in place of that message's answer.
    std::optional<Bytes> untilTheNextMessage;
  };
  // What the master gets of one answer of the panel, to a poll or to a message.
  Carried carry(Bytes answer, bool toAPoll);
  // What the panel hears of one master frame.
  Bytes hear(Bytes frame);
  // Whether the cable has been pulled by this master frame: the panel hears nothing more.
  bool pulled() const;

  // The line's chatter, when it chatters: the bytes of the next burst, and the time until it.
  bool chatters() const;
  Bytes chatter();
  uint32_t msToNextChatter();

 private:
  void dropByte(Bytes& answer);
  void insertNoise(Bytes& answer, size_t count);
  // `count` bytes at distinct places (at most every byte).
  void replaceBytes(Bytes& answer, uint32_t count, const std::string& why);
  // Flips a bit in each of two bytes from `first` on (never the checksum), cancelling in the
  // frame's sum or not.
  void flipBits(Bytes& frame, bool cancelling, size_t first);
  void loseByte(Bytes& frame, size_t at, const std::string& why);
  enum class RandomFault { Late, Copied, NoiseInside, ByteReplaced, Split, FrameLosesAByte };
  // Applies a fault drawn at random for the answer.
  void drawFault(Carried& carried, Bytes& answer, RandomFault fault);
  bool draw(uint32_t every);
  uint32_t between(uint32_t first, uint32_t last);
  static uint32_t between(std::mt19937& random, uint32_t first, uint32_t last);
  uint8_t noiseByte();
  void note(const std::string& text) const;

  LineFaults faults_;
  Notes notes_;
  std::mt19937 random_;
  // The bit flips draw from a stream of their own: which bytes an answer's flips spoil follows
  // the seed, however many answers the timing of the link and the panel put before it.
  std::mt19937 flipRandom_;
  uint32_t answers_ = 0;
  uint32_t repeatable_ = 0;  // answers that the line's repeat counts
  uint32_t longAnswers_ = 0;
  uint32_t drops_ = 0;
  uint32_t acknowledges_ = 0;
  uint32_t messageAcknowledges_ = 0;
  uint32_t masterFrames_ = 0;
  uint32_t masterMessages_ = 0;
  uint32_t functionBytesLost_ = 0;
  uint32_t flips_ = 0;
  uint32_t masterFlips_ = 0;
  uint32_t cancels_ = 0;
  uint32_t systemReplies_ = 0;
  // The trap has copied an acknowledge: the next poll's answer is held back, and then the next
  // message loses a byte.
  bool trapHoldsThePoll_ = false;
  bool trapHitsTheMessage_ = false;
  uint32_t polls_ = 0;
  // The fault drawn for the answer to the frame heard last.
  std::optional<RandomFault> randomFault_;
};

}  // namespace panelsim
