#pragma once
#include <array>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <vector>

#include <prolarch/qx7391/cbe_err.h>

#include "equation_text.h"
#include "panel_layout.h"

namespace qx7391 {

// Byte codes of the reverse form.
namespace reverse_code {
inline constexpr uint8_t kSoftDelay = 0xF6;
inline constexpr uint8_t kTimeWindow = 0xF7;
inline constexpr uint8_t kDelay = 0xF8;
inline constexpr uint8_t kEnd = 0xF9;
inline constexpr uint8_t kXZone = 0xFA;
inline constexpr uint8_t kNot = 0xFB;
inline constexpr uint8_t kOr = 0xFC;
inline constexpr uint8_t kAnd = 0xFD;
}  // namespace reverse_code

// Reverse text to reverse binary: one group, in prefix order, whose closing ")" ends the
// scan; the text after it is ignored.
class ReverseCbeEncoder {
public:
  ReverseCbeEncoder(const char* text, PanelLayout layout);
  // Writes the equation, or the empty form on a non-zero code.
  CBE_ERR Encode(CbeRecord out);

private:
  struct Group {
    bool isNot = false;
    int32_t operands = 0;
  };
  using TimeBytes = std::array<uint8_t, 6>;

  CBE_ERR Scan();
  CBE_ERR ScanTerm();
  CBE_ERR GetGroupWord();
  CBE_ERR GetDelay();
  CBE_ERR GetTime(int32_t& seconds, bool& fieldAbove59);
  CBE_ERR GetTim();
  CBE_ERR GetTimDate(TimeBytes& window);
  CBE_ERR GetStartStopTime(TimeBytes& window);
  CBE_ERR OpenGroup(uint8_t code, std::span<const uint8_t> parameters, bool isNot);
  CBE_ERR CloseGroup();
  CBE_ERR AddOperand(std::span<const uint8_t> bytes);
  CBE_ERR Put(std::span<const uint8_t> bytes);

  EquationText text_;
  PanelLayout layout_;
  std::array<uint8_t, CBE_RECORD_SIZE> bytes_{};
  size_t count_ = 0;
  std::vector<Group> open_;
  bool closed_ = false;
};

}  // namespace qx7391
