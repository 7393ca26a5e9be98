#include <prolarch/utility/lvq_timer.h>

#include <time.h>

#include <tuple>

namespace {

uint32_t MonotonicMilliseconds() {
  timespec now{};
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<uint32_t>(static_cast<uint64_t>(now.tv_sec) * 1000u + static_cast<uint64_t>(now.tv_nsec) / 1000000u);
}

LVQ_TIMER::TickSource tickSource = MonotonicMilliseconds;

}  // namespace

uint32_t LVQ_TIMER::newWindowsTimer = 0;
uint32_t LVQ_TIMER::oldWindowsTimer = 0;
uint32_t LVQ_TIMER::secondCounter = 0;

LVQ_TIMER::~LVQ_TIMER() = default;

void LVQ_TIMER::SetTickSource(TickSource source) { tickSource = source != nullptr ? source : MonotonicMilliseconds; }

uint32_t LVQ_TIMER::TimeKeeper() {
  const uint32_t ticks = tickSource() / 100u;
  // Both values are at most 2^32 / 100 ticks, so in milliseconds they fit 32 bits, and the
  // unsigned difference is the time elapsed even when the tick count wrapped in between
  // (adding only the ticks after the wrap would lose those before it).
  secondCounter += static_cast<uint32_t>(ticks * 100u - oldWindowsTimer * 100u) / 100u;
  newWindowsTimer = ticks;
  oldWindowsTimer = ticks;
  return secondCounter;
}

int32_t LVQ_TIMER::CompareTime(const SYSTEMTIME* a, const SYSTEMTIME* b) {
  if (a == nullptr || b == nullptr) return (a == nullptr) == (b == nullptr) ? 0 : (a == nullptr ? -1 : 1);
  const auto key = [](const SYSTEMTIME& t) {
    return std::tie(t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond, t.wMilliseconds);
  };
  if (key(*a) < key(*b)) return -1;
  return key(*a) == key(*b) ? 0 : 1;
}
