#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

// The reads of one thing the panel holds (a block of its memory, its system record). A line that
// damages answers may damage one so that the 8-bit sum still holds: there, a value is taken only
// once two reads of it agree. On a line that has shown no damage one read takes it, and stays
// open to confirmation should the line show damage later.
class Readings {
public:
  enum class Agreement {
    OneRead,  // the line has shown no damage: a first read takes the value
    Needed,   // it has: two reads must agree
  };
  // Adds a read; true when the value is taken after it: on a first read alone when one read
  // takes it, or on two reads that agree. A read that differs from the one a value was taken on
  // shows damage the sum let through: neither is taken until a read agrees with one of them. A
  // value two reads agreed on stays.
  bool Add(std::span<const uint8_t> read, Agreement agreement);
  bool Taken() const { return taken_.has_value(); }
  // Taken on one read, without a second that agrees.
  bool TakenOnOneRead() const { return taken_ && !agreed_; }
  // A value taken on one read is taken no more: its read waits for one that agrees with it.
  void Unconfirm();
  // The value taken; empty when none is.
  std::span<const uint8_t> Value() const;

private:
  // Distinct reads no two of which agreed; a line that keeps damaging answers differently makes
  // more, of which the latest are kept.
  static constexpr size_t kReadsKept = 16;
  std::vector<std::vector<uint8_t>> reads_;
  std::optional<size_t> taken_;  // the read taken
  bool agreed_ = false;
};
