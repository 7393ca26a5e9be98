#include <gtest/gtest.h>

#include <prolarch/utility/host_address.h>
#include <prolarch/utility/lvq_timer.h>
#include <prolarch/utility/time_zone.h>

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <netinet/in.h>
#include <time.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "debug_capture.h"

namespace {

uint32_t fakeMilliseconds = 0;
uint32_t FakeTicks() { return fakeMilliseconds; }

class TickTimer : public ::testing::Test {
protected:
  void SetUp() override {
    LVQ_TIMER::SetTickSource(FakeTicks);
    LVQ_TIMER::newWindowsTimer = LVQ_TIMER::oldWindowsTimer = LVQ_TIMER::secondCounter = 0;
  }
  void TearDown() override { LVQ_TIMER::SetTickSource(nullptr); }
};

TEST_F(TickTimer, CountsHundredMillisecondTicksAcrossTheWrap) {
  struct Step {
    uint32_t milliseconds;  // the tick count read
    uint32_t counter;       // the count after the call
  };
  const Step steps[] = {
      {5000, 50},          // the first call adds the whole count
      {6500, 65},          // 1.5 s later: 15 more
      {6599, 65},          // less than a tick
      {6600, 66},
      {4294967000u, 42949670},  // just before the 32-bit millisecond count wraps
      {1000, 42949682},    // 1.296 s later, after the wrap: 12 ticks more, not only the 10 after it
  };
  for (const Step& step : steps) {
    fakeMilliseconds = step.milliseconds;
    EXPECT_EQ(LVQ_TIMER::TimeKeeper(), step.counter) << step.milliseconds;
    EXPECT_EQ(LVQ_TIMER::secondCounter, step.counter);
    EXPECT_EQ(LVQ_TIMER::newWindowsTimer, step.milliseconds / 100);
    EXPECT_EQ(LVQ_TIMER::oldWindowsTimer, step.milliseconds / 100);
  }
}

TEST(TickTimerClock, RunsOnTheMonotonicClock) {
  LVQ_TIMER::secondCounter = LVQ_TIMER::oldWindowsTimer = 0;
  const uint32_t first = LVQ_TIMER::TimeKeeper();
  EXPECT_GT(first, 0u);
  EXPECT_LE(LVQ_TIMER::TimeKeeper() - first, 1u);
}

SYSTEMTIME Time(uint16_t year, uint16_t month, uint16_t day, uint16_t hour, uint16_t minute, uint16_t second = 0,
                uint16_t milliseconds = 0) {
  SYSTEMTIME t;
  t.wYear = year;
  t.wMonth = month;
  t.wDay = day;
  t.wHour = hour;
  t.wMinute = minute;
  t.wSecond = second;
  t.wMilliseconds = milliseconds;
  return t;
}

TEST(CompareTime, OrdersByEveryFieldButTheDayOfTheWeek) {
  const SYSTEMTIME base = Time(2024, 6, 15, 12, 30, 30, 500);
  struct Case {
    SYSTEMTIME other;
    int32_t result;  // base compared with other
  };
  SYSTEMTIME otherWeekday = base;
  otherWeekday.wDayOfWeek = 4;
  const Case cases[] = {
      {otherWeekday, 0},
      {Time(2025, 1, 1, 0, 0), -1},          {Time(2024, 6, 15, 12, 30, 30, 501), -1},
      {Time(2024, 6, 15, 12, 30, 30, 499), 1}, {Time(2024, 5, 31, 23, 59, 59, 999), 1},
      {Time(2024, 6, 15, 13, 0), -1},        {Time(2024, 6, 15, 12, 31), -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LVQ_TIMER::CompareTime(&base, &c.other), c.result);
    EXPECT_EQ(LVQ_TIMER::CompareTime(&c.other, &base), -c.result);
  }
  EXPECT_EQ(LVQ_TIMER::CompareTime(nullptr, &base), -1);
  EXPECT_EQ(LVQ_TIMER::CompareTime(nullptr, nullptr), 0);
}

bool SameTime(const SYSTEMTIME& a, const SYSTEMTIME& b) {
  return LVQ_TIMER::CompareTime(&a, &b) == 0 && a.wDayOfWeek == b.wDayOfWeek;
}

TEST(TimeZoneShift, MovesAcrossDaysMonthsAndYears) {
  struct Case {
    SYSTEMTIME before;
    int32_t minutes;
    SYSTEMTIME after;
    uint16_t dayOfWeek;
  };
  const Case cases[] = {
      {Time(2024, 1, 1, 0, 30), -60, Time(2023, 12, 31, 23, 30), 0},  // over the year end, a Sunday
      {Time(2023, 12, 31, 23, 30), 60, Time(2024, 1, 1, 0, 30), 1},
      {Time(2024, 2, 28, 23, 0), 120, Time(2024, 2, 29, 1, 0), 4},    // leap day
      {Time(2023, 2, 28, 23, 0), 120, Time(2023, 3, 1, 1, 0), 3},
      {Time(2000, 3, 1, 0, 0, 15, 250), -1, Time(2000, 2, 29, 23, 59, 15, 250), 2},
      {Time(2024, 7, 1, 12, 0), 365 * 24 * 60, Time(2025, 7, 1, 12, 0), 2},
      {Time(1601, 1, 1, 1, 0), -60, Time(1601, 1, 1, 0, 0), 1},
  };
  for (const Case& c : cases) {
    SYSTEMTIME t = c.before;
    SYSTEMTIME expected = c.after;
    expected.wDayOfWeek = c.dayOfWeek;
    EXPECT_EQ(SystemTimeTimezoneBiasAdj(&t, c.minutes), 1) << c.before.wYear << " " << c.minutes;
    EXPECT_TRUE(SameTime(t, expected)) << t.wYear << "-" << t.wMonth << "-" << t.wDay << " " << t.wHour << ":"
                                       << t.wMinute << " day " << t.wDayOfWeek;
    t = c.before;
    EXPECT_EQ(SysTimeTimezoneBiasAdj(&t, c.minutes), 1);
    EXPECT_TRUE(SameTime(t, expected));
  }
}

TEST(TimeZoneShift, InvalidTimesAreRefusedUnchanged) {
  struct Case {
    SYSTEMTIME time;
    int32_t minutes;
    const char* line;
  };
  const Case cases[] = {
      {Time(2024, 13, 1, 0, 0), -60, "ERR: SystemTimeToFileTime() - BiasDiff=-60"},
      {Time(2023, 2, 29, 0, 0), 30, "ERR: SystemTimeToFileTime() - BiasDiff=30"},
      {Time(2024, 1, 0, 0, 0), 30, "ERR: SystemTimeToFileTime() - BiasDiff=30"},
      {Time(2024, 1, 1, 24, 0), 30, "ERR: SystemTimeToFileTime() - BiasDiff=30"},
      {Time(1600, 12, 31, 0, 0), 30, "ERR: SystemTimeToFileTime() - BiasDiff=30"},
      {Time(1601, 1, 1, 0, 30), -31, "ERR: FileTimeToSystemTime() - BiasDiff=-31"},
      {Time(30827, 12, 31, 23, 30), 31, "ERR: FileTimeToSystemTime() - BiasDiff=31"},
  };
  for (const Case& c : cases) {
    SYSTEMTIME t = c.time;
    DebugCapture capture;
    EXPECT_EQ(SystemTimeTimezoneBiasAdj(&t, c.minutes), 0) << c.line;
    EXPECT_TRUE(SameTime(t, c.time));
    EXPECT_EQ(capture.lines, std::vector<std::string>{c.line});
  }
  SYSTEMTIME invalid = Time(2024, 13, 1, 0, 0);
  EXPECT_EQ(SystemTimeTimezoneBiasAdj(&invalid, 0), 1);  // no shift asked: nothing to convert
  EXPECT_EQ(SystemTimeTimezoneBiasAdj(nullptr, 5), 0);
}

TEST(TimeZoneBias, FollowsTheLocalZone) {
  const char* saved = std::getenv("TZ");
  const std::string previous = saved == nullptr ? "" : saved;
  struct Case {
    const char* zone;
    int32_t bias;
  };
  for (const Case& c : {Case{"UTC0", 0}, Case{"EST5", 300}, Case{"<+0530>-5:30", -330}, Case{"<-03>3", 180}}) {
    ::setenv("TZ", c.zone, 1);
    EXPECT_EQ(GetLocalTimeZoneBias(), c.bias) << c.zone;
  }
  // With daylight saving all year round the daylight offset is the one in force.
  ::setenv("TZ", "XST5XDT4,J1/0,J365/24", 1);
  EXPECT_EQ(GetLocalTimeZoneBias(), 240);
  if (saved == nullptr) {
    ::unsetenv("TZ");
  } else {
    ::setenv("TZ", previous.c_str(), 1);
  }
  ::tzset();
}

TEST(HostAddress, LoopbackAndOwnInterfacesAreLocal) {
  EXPECT_EQ(IsIpAddressLocal("127.0.0.1"), 1);
  for (const char* text : {"192.0.2.1", "127.0.0.2", "not an address", "", "300.1.1.1", "10.0.0"}) {
    EXPECT_EQ(IsIpAddressLocal(text), 0) << text;
  }
  EXPECT_EQ(IsIpAddressLocal(nullptr), 0);

  ifaddrs* interfaces = nullptr;
  ASSERT_EQ(::getifaddrs(&interfaces), 0);
  for (const ifaddrs* entry = interfaces; entry != nullptr; entry = entry->ifa_next) {
    if (entry->ifa_addr == nullptr || entry->ifa_addr->sa_family != AF_INET) continue;
    char text[INET_ADDRSTRLEN];
    ::inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(entry->ifa_addr)->sin_addr, text, sizeof text);
    EXPECT_EQ(IsIpAddressLocal(text), 1) << text;
  }
  ::freeifaddrs(interfaces);
}

}  // namespace
