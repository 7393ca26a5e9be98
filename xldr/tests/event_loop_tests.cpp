#include <gtest/gtest.h>

#include <prolarch/xldr/manual_event_loop.h>

#include <string>
#include <thread>
#include <vector>

#include <fake_clock.h>

using namespace std::chrono_literals;

namespace {
int64_t Milliseconds(MonotonicClock::Duration duration) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(duration).count();
}

class SteadyClock final : public MonotonicClock {
public:
  Duration Now() override { return std::chrono::steady_clock::now().time_since_epoch(); }
  Duration RealSpan(Duration span) override { return span; }
  Duration ClockSpan(Duration real) override { return real; }
  void SleepFor(Duration span) override { std::this_thread::sleep_for(span); }
};

TEST(ManualEventLoop, TimersTickOnTheirBeatAndPostedWorkGoesFirst) {
  FakeClock clock;
  ManualEventLoop loop(clock);
  const auto start = clock.now;
  std::vector<std::string> events;
  loop.StartTimer(1, 1000ms, [&] { events.push_back("tick@" + std::to_string(Milliseconds(clock.now - start))); });
  loop.StartTimer(2, 400ms, [&] {
    events.push_back("fast@" + std::to_string(Milliseconds(clock.now - start)));
    loop.Post([&] { events.push_back("posted"); });
  });
  loop.RunFor(1000ms);
  EXPECT_EQ(events, (std::vector<std::string>{"fast@400", "posted", "fast@800", "posted", "tick@1000"}));
}

TEST(ManualEventLoop, TicksMissedWhileBusyComeAsOneAndKeepTheBeat) {
  FakeClock clock;
  ManualEventLoop loop(clock);
  const auto start = clock.now;
  std::vector<int64_t> ticks;
  loop.StartTimer(1, 10ms, [&] { ticks.push_back(Milliseconds(clock.now - start)); });
  loop.Post([&] { clock.now += 35ms; });  // a long piece of work
  loop.RunFor(55ms);
  EXPECT_EQ(ticks, (std::vector<int64_t>{35, 40, 50}));
}

TEST(ManualEventLoop, ATimerStoppedOrRestartedFromItsOwnTick) {
  FakeClock clock;
  ManualEventLoop loop(clock);
  int ticks = 0;
  loop.StartTimer(7, 10ms, [&] {
    if (++ticks == 3) loop.StopTimer(7);
  });
  loop.RunFor(100ms);
  EXPECT_EQ(ticks, 3);
  EXPECT_FALSE(loop.TimerRunning(7));

  int restarted = 0;
  loop.StartTimer(8, 10ms, [&] {
    ++restarted;
    loop.StartTimer(8, 50ms, [&] { ++restarted; });
  });
  loop.RunFor(100ms);
  EXPECT_EQ(restarted, 2);  // at 10 ms, then 50 ms later
}

TEST(ManualEventLoop, RunUntilStopsWhenDoneOrAtTheLimit) {
  FakeClock clock;
  ManualEventLoop loop(clock);
  int ticks = 0;
  loop.StartTimer(1, 100ms, [&] { ++ticks; });
  EXPECT_TRUE(loop.RunUntil([&] { return ticks == 3; }, 10s));
  EXPECT_EQ(ticks, 3);
  const auto before = clock.now;
  EXPECT_FALSE(loop.RunUntil([] { return false; }, 250ms));
  EXPECT_EQ(Milliseconds(clock.now - before), 250);
}

TEST(ManualEventLoop, WorkPostedFromAnotherThreadWakesAWait) {
  SteadyClock clock;
  ManualEventLoop loop(clock);
  bool ran = false;
  std::thread poster([&] {
    std::this_thread::sleep_for(20ms);
    loop.Post([&] { ran = true; });
  });
  const auto start = std::chrono::steady_clock::now();
  EXPECT_TRUE(loop.RunUntil([&] { return ran; }, 10s));
  poster.join();
  EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
}
}  // namespace
