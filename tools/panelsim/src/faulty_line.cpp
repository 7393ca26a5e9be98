#include "faulty_line.h"

#include <algorithm>
#include <utility>

namespace panelsim {

namespace {

constexpr size_t kCodeBytes = 2;
constexpr size_t kControlLength = 3;
// Two bytes that never make an acknowledge, nor add up to it.
constexpr uint8_t kNoise[] = {0x00, 0x7F};

bool every(uint32_t period, uint32_t count) {
  return period != 0 && count % period == 0;
}

}  // namespace

FaultyLine::FaultyLine(LineFaults faults, Notes notes)
    : faults_(faults), notes_(std::move(notes)) {}

FaultyLine::Carried FaultyLine::carry(Bytes answer) {
  Carried carried;
  ++answers_;
  if (answer.size() > kControlLength && every(faults_.dropByteEvery, ++longAnswers_)) {
    dropByte(answer);
  }
  if (std::ranges::equal(answer, kAcknowledge) && every(faults_.noiseBeforeAckEvery, ++acknowledges_)) {
    answer.insert(answer.begin(), std::begin(kNoise), std::end(kNoise));
    if (notes_) notes_("line: noise before the acknowledge");
  }
  if (every(faults_.lateEvery, answers_)) {
    carried.late = true;
    if (notes_) notes_("line: answer held back " + std::to_string(faults_.lateMs) + " ms");
  }
  carried.bytes = std::move(answer);
  return carried;
}

void FaultyLine::dropByte(Bytes& answer) {
  size_t at = answer.size() / 2;
  // Every other drop takes a zero byte: the sum of what is left still holds.
  if (++drops_ % 2 == 1) {
    const auto zero = std::find(answer.begin() + kCodeBytes, answer.end() - 1, 0x00);
    if (zero != answer.end() - 1) at = static_cast<size_t>(zero - answer.begin());
  }
  if (notes_) {
    notes_("line: byte " + std::to_string(at) + " (" + std::to_string(answer[at]) + ") of a " +
           std::to_string(answer.size()) + "-byte answer lost");
  }
  answer.erase(answer.begin() + static_cast<long>(at));
}

}  // namespace panelsim
