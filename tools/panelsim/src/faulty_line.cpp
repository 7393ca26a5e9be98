#include "faulty_line.h"

#include <algorithm>
#include <cstddef>
#include <numeric>
#include <vector>
#include <utility>

namespace panelsim {

namespace {

constexpr size_t kCodeBytes = 2;
constexpr size_t kControlLength = 3;
// Two bytes that never make an acknowledge, nor add up to it.
constexpr uint8_t kNoise[] = {0x00, 0x7F};
// Where the data of a block frame begins: after 40 34 and its address.
constexpr size_t kBlockData = 6;

bool every(uint32_t period, uint32_t count) {
  return period != 0 && count % period == 0;
}

// Where the flips in a master message begin: in a block frame, its data. Its address spoilt with
// the sum still holding would have the panel store the block elsewhere, which no master can see.
size_t masterFlipsFrom(const Bytes& frame) {
  return frame.size() > kBlockData + 1 && frame[1] == kMemoryBlock ? kBlockData : kCodeBytes;
}

std::string ms(uint32_t value) { return std::to_string(value) + " ms"; }

}  // namespace

FaultyLine::FaultyLine(LineFaults faults, Notes notes)
    : faults_(faults), notes_(std::move(notes)), random_(faults.seed), flipRandom_(faults.seed) {}

void FaultyLine::note(const std::string& text) const {
  if (notes_) notes_(text);
}

bool FaultyLine::draw(uint32_t every) {
  return every != 0 && std::uniform_int_distribution<uint32_t>(1, every)(random_) == 1;
}

uint32_t FaultyLine::between(uint32_t first, uint32_t last) { return between(random_, first, last); }

uint32_t FaultyLine::between(std::mt19937& random, uint32_t first, uint32_t last) {
  return std::uniform_int_distribution<uint32_t>(first, last)(random);
}

uint8_t FaultyLine::noiseByte() { return static_cast<uint8_t>(between(0, 255)); }

FaultyLine::Carried FaultyLine::carry(Bytes answer, bool toAPoll) {
  Carried carried;
  ++answers_;
  const bool acknowledge = std::ranges::equal(answer, kAcknowledge);
  if (answer.size() > kControlLength && every(faults_.dropByteEvery, ++longAnswers_)) {
    dropByte(answer);
  }
  // An answer's bit errors fall on any byte after the function code, a block's address included.
  if (answer.size() > kControlLength && every(faults_.flipBitsEvery, ++flips_)) {
    flipBits(answer, flips_ / faults_.flipBitsEvery % 2 == 0, kCodeBytes);
  }
  if (answer.size() > kControlLength && every(faults_.cancelEvery, ++cancels_)) {
    flipBits(answer, true, kCodeBytes);
  }
  if (answer.size() > kCodeBytes && answer[1] == kSystemReply && ++systemReplies_ <= faults_.cancelSystemReplies) {
    flipBits(answer, true, kCodeBytes);
  }
  if (draw(faults_.damageOneIn)) replaceBytes(answer, faults_.damageBytes, "");
  if (acknowledge && every(faults_.noiseBeforeAckEvery, ++acknowledges_)) {
    answer.insert(answer.begin(), std::begin(kNoise), std::end(kNoise));
    note("line: noise before the acknowledge");
  }
  if (every(faults_.insertNoiseEvery, answers_)) insertNoise(answer, 4);
  if (faults_.loseLastByte && !answer.empty()) {
    answer.pop_back();
    note("line: last byte of the answer lost");
  }
  if (every(faults_.lateEvery, answers_)) {
    carried.lateMs = faults_.lateMs;
    note("line: answer held back " + ms(faults_.lateMs));
  }
  if (!faults_.repeatOnlyAcknowledges || acknowledge) ++repeatable_;
  if ((!faults_.repeatOnlyAcknowledges || acknowledge) && every(faults_.repeatEvery, repeatable_)) {
    carried.follower = Follower{answer, faults_.repeatMs};
    note("line: answer repeated " + ms(faults_.repeatMs) + " later");
  }
  if (toAPoll && std::exchange(trapHoldsThePoll_, false)) {
    carried.lateMs = faults_.trapLateMs;
    trapHitsTheMessage_ = true;
    note("line: trap: the poll's answer held back " + ms(faults_.trapLateMs));
  }
  if (!toAPoll && acknowledge && every(faults_.trapEvery, ++messageAcknowledges_)) {
    const Bytes noise{0x00, 0x7F, 0x00};
    carried.follower = Follower{faults_.trapNoise ? noise : answer, faults_.trapCopyMs};
    trapHoldsThePoll_ = true;
    note(std::string("line: trap: ") + (faults_.trapNoise ? "noise" : "the acknowledge again") + " " +
         ms(faults_.trapCopyMs) + " after it");
  }
  if (toAPoll && every(faults_.holdPollEvery, ++polls_)) {
    carried.untilTheNextMessage = std::exchange(answer, Bytes{0x00, 0x7F, 0x00});
    trapHitsTheMessage_ = true;
    note("line: the poll's answer held back until after the next message, noise in its place");
  }
  if (randomFault_) drawFault(carried, answer, *std::exchange(randomFault_, std::nullopt));
  carried.bytes = std::move(answer);
  return carried;
}

void FaultyLine::drawFault(Carried& carried, Bytes& answer, RandomFault fault) {
  switch (fault) {
    case RandomFault::Late:
      if (carried.lateMs) return;
      carried.lateMs = between(100, 2100);
      note("line: random: answer held back " + ms(*carried.lateMs));
      return;
    case RandomFault::Copied:
      if (carried.follower) return;
      carried.follower = Follower{answer, between(50, 450)};
      note("line: random: answer repeated " + ms(carried.follower->afterMs) + " later");
      return;
    case RandomFault::NoiseInside:
      insertNoise(answer, between(1, 3));
      return;
    case RandomFault::ByteReplaced:
      replaceBytes(answer, 1, "random: ");
      return;
    case RandomFault::Split:
      if (answer.size() < 2) return;
      carried.split = Split{between(1, static_cast<uint32_t>(answer.size() - 1)), between(80, 130)};
      note("line: random: answer split at byte " + std::to_string(carried.split->at) + " for " +
           ms(carried.split->pauseMs));
      return;
    case RandomFault::FrameLosesAByte:
      return;  // the frame's, not the answer's
  }
}

Bytes FaultyLine::hear(Bytes frame) {
  ++masterFrames_;
  const bool poll = isPoll(frame);
  if (frame.size() > 1 && every(faults_.masterByteLostEvery, masterFrames_)) {
    loseByte(frame, frame.size() / 2, "");
  }
  if (!poll && std::exchange(trapHitsTheMessage_, false) && frame.size() > 1) {
    loseByte(frame, frame.size() / 2, "trap: ");
  }
  if (!poll && frame.size() > kCodeBytes && frame[1] == faults_.loseFunctionByte &&
      functionBytesLost_ < faults_.loseFunctionByteTimes) {
    ++functionBytesLost_;
    loseByte(frame, frame.size() - 2, "");
  }
  if (!poll && frame.size() > kControlLength && every(faults_.flipMasterBitsEvery, ++masterMessages_)) {
    ++masterFlips_;
    flipBits(frame, masterFlips_ % 2 == 0, masterFlipsFrom(frame));
  }
  // One exchange in `randomEvery` meets one fault: this frame loses a byte, or its answer
  // meets one of the others.
  if (draw(faults_.randomEvery)) {
    const auto fault = static_cast<RandomFault>(between(0, static_cast<uint32_t>(RandomFault::FrameLosesAByte)));
    if (fault != RandomFault::FrameLosesAByte) {
      randomFault_ = fault;
    } else if (frame.size() > 1) {
      loseByte(frame, between(0, static_cast<uint32_t>(frame.size() - 1)), "random: ");
    }
  }
  return frame;
}

void FaultyLine::loseByte(Bytes& frame, size_t at, const std::string& why) {
  note("line: " + why + "byte " + std::to_string(at) + " of a master frame lost");
  frame.erase(frame.begin() + static_cast<long>(at));
}

bool FaultyLine::pulled() const {
  return faults_.floatingFrom != 0 && masterFrames_ >= faults_.floatingFrom;
}

bool FaultyLine::chatters() const { return faults_.chatterMaxMs != 0; }

Bytes FaultyLine::chatter() {
  Bytes bytes(between(1, 3));
  for (uint8_t& byte : bytes) byte = noiseByte();
  return bytes;
}

uint32_t FaultyLine::msToNextChatter() {
  return between(faults_.chatterMinMs, std::max(faults_.chatterMinMs, faults_.chatterMaxMs));
}

void FaultyLine::insertNoise(Bytes& answer, size_t count) {
  const size_t at = answer.empty() ? 0 : between(0, static_cast<uint32_t>(answer.size() - 1));
  for (size_t i = 0; i < count; ++i) answer.insert(answer.begin() + static_cast<long>(at), noiseByte());
  note("line: noise inserted at byte " + std::to_string(at));
}

void FaultyLine::replaceBytes(Bytes& answer, uint32_t count, const std::string& why) {
  std::vector<size_t> places(answer.size());
  std::iota(places.begin(), places.end(), size_t{0});
  std::shuffle(places.begin(), places.end(), random_);
  places.resize(std::min<size_t>(count, places.size()));
  // The changes never cancel in the sum, the last byte's counting against the others': the damage
  // shows.
  uint8_t change = 0;
  const auto changed = [&](size_t at, uint8_t before, uint8_t after) {
    const auto by = static_cast<uint8_t>(after - before);
    return static_cast<uint8_t>(at + 1 == answer.size() ? change - by : change + by);
  };
  for (size_t i = 0; i < places.size(); ++i) {
    uint8_t& byte = answer[places[i]];
    const uint8_t before = byte;
    do {
      byte = static_cast<uint8_t>(before ^ between(1, 255));
    } while (i + 1 == places.size() && changed(places[i], before, byte) == 0);
    change = changed(places[i], before, byte);
    note("line: " + why + "byte " + std::to_string(places[i]) + " of the answer replaced");
  }
}

void FaultyLine::flipBits(Bytes& frame, bool cancelling, size_t first) {
  const size_t last = frame.size() - 1;  // the checksum stays
  if (last < first + 2) return;
  const uint32_t bit = between(flipRandom_, 0, 6);
  const uint8_t mask = static_cast<uint8_t>(1u << bit);
  // A byte with the bit clear gains it, one with it set loses it: the sum stays. Two bytes that
  // both gain it change the sum by twice the bit, never a multiple of 256 below the top bit. Each
  // is drawn among every byte that fits, so that two answers alike are seldom spoilt alike.
  std::vector<size_t> clear;
  std::vector<size_t> set;
  for (size_t at = first; at < last; ++at) ((frame[at] & mask) != 0 ? set : clear).push_back(at);
  std::vector<size_t>& others = cancelling ? set : clear;
  if (clear.empty() || others.size() < (cancelling ? 1u : 2u)) return;
  const size_t gains = between(flipRandom_, 0, static_cast<uint32_t>(clear.size() - 1));
  const size_t gainer = clear[gains];
  if (!cancelling) clear.erase(clear.begin() + static_cast<std::ptrdiff_t>(gains));
  const size_t other = others[between(flipRandom_, 0, static_cast<uint32_t>(others.size() - 1))];
  frame[gainer] ^= mask;
  frame[other] ^= mask;
  note(std::string("line: two bits flipped") + (cancelling ? ", the sum still holding" : ""));
}

void FaultyLine::dropByte(Bytes& answer) {
  size_t at = answer.size() / 2;
  // Every other drop takes a zero byte: the sum of what is left still holds.
  if (++drops_ % 2 == 1) {
    const auto zero = std::find(answer.begin() + kCodeBytes, answer.end() - 1, 0x00);
    if (zero != answer.end() - 1) at = static_cast<size_t>(zero - answer.begin());
  }
  note("line: byte " + std::to_string(at) + " (" + std::to_string(answer[at]) + ") of a " +
       std::to_string(answer.size()) + "-byte answer lost");
  answer.erase(answer.begin() + static_cast<long>(at));
}

}  // namespace panelsim
