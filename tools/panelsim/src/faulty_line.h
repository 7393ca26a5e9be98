#pragma once
// The line's part in each answer: which byte it loses, what noise comes first, whether it
// holds the answer back. No I/O and no clock; the simulator applies the delay.

#include <functional>
#include <string>

#include "panelsim/frames.h"
#include "panelsim/line_faults.h"

namespace panelsim {

class FaultyLine {
 public:
  using Notes = std::function<void(const std::string&)>;

  FaultyLine(LineFaults faults, Notes notes);

  struct Carried {
    Bytes bytes;       // what reaches the master
    bool late = false;  // leaves the line's delay after the master's frame
    bool repeated = false;  // comes again the line's repeat time after it leaves
  };
  // What the master gets of one answer of the panel.
  Carried carry(Bytes answer);
  // What the panel hears of one master frame.
  Bytes hear(Bytes frame);
  // Whether the cable has been pulled by this master frame: the panel hears nothing more.
  bool pulled() const;

 private:
  void dropByte(Bytes& answer);
  void insertNoise(Bytes& answer);

  LineFaults faults_;
  Notes notes_;
  uint32_t answers_ = 0;
  uint32_t longAnswers_ = 0;
  uint32_t drops_ = 0;
  uint32_t acknowledges_ = 0;
  uint32_t masterFrames_ = 0;
  uint32_t noise_ = 0x2545F491;  // the state of the noise's pseudo-random bytes
};

}  // namespace panelsim
