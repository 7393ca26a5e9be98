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
  if (every(faults_.insertNoiseEvery, answers_)) insertNoise(answer);
  if (faults_.loseLastByte && !answer.empty()) {
    answer.pop_back();
    if (notes_) notes_("line: last byte of the answer lost");
  }
  if (every(faults_.lateEvery, answers_)) {
    carried.late = true;
    if (notes_) notes_("line: answer held back " + std::to_string(faults_.lateMs) + " ms");
  }
  if (every(faults_.repeatEvery, answers_)) {
    carried.repeated = true;
    if (notes_) notes_("line: answer repeated " + std::to_string(faults_.repeatMs) + " ms later");
  }
  carried.bytes = std::move(answer);
  return carried;
}

Bytes FaultyLine::hear(Bytes frame) {
  ++masterFrames_;
  if (frame.size() > 1 && every(faults_.masterByteLostEvery, masterFrames_)) {
    const size_t at = frame.size() / 2;
    if (notes_) notes_("line: byte " + std::to_string(at) + " of a master frame lost");
    frame.erase(frame.begin() + static_cast<long>(at));
  }
  return frame;
}

bool FaultyLine::pulled() const {
  return faults_.floatingFrom != 0 && masterFrames_ >= faults_.floatingFrom;
}

void FaultyLine::insertNoise(Bytes& answer) {
  const auto next = [&] {
    noise_ ^= noise_ << 13;
    noise_ ^= noise_ >> 17;
    noise_ ^= noise_ << 5;
    return noise_;
  };
  const size_t at = answer.empty() ? 0 : next() % answer.size();
  for (int i = 0; i < 4; ++i) answer.insert(answer.begin() + static_cast<long>(at), static_cast<uint8_t>(next()));
  if (notes_) notes_("line: noise inserted at byte " + std::to_string(at));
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
