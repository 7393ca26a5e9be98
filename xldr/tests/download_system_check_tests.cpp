#include <gtest/gtest.h>

#include <prolarch/xldr/download_system_check.h>

#include <cstdio>
#include <functional>

namespace {
constexpr uint8_t kNode = 12;

// A ten-loop panel with loops 1 and 2, loop 2 of Style 6 with its detectors in their own mode.
QX7391_SYSTEM_DATA Panel() {
  QX7391_SYSTEM_DATA record;
  record.node = kNode;
  record.loopStyle[1] = 4;
  record.loopStyle[2] = 6;
  record.detectorMode[2] = 1;
  return record;
}
}  // namespace

// The reply read again at a download's end, against the one the download went on with: what the
// download wrote may come back as it was or as sent; what chose its blocks and commands must be
// as it was.
TEST(DownloadSystemCheck, JudgesOnlyWhatTheDownloadRestsOn) {
  using Change = std::function<void(QX7391_SYSTEM_DATA&)>;
  struct Case {
    const char* name;
    Change sent;       // the record the download built for the panel
    Change readAgain;  // the reply read again
    bool same;
  };
  const Change none = [](QX7391_SYSTEM_DATA&) {};
  const Case cases[] = {
      {"the same reply", none, none, true},
      {"the Job Name and a timer as sent",
       [](QX7391_SYSTEM_DATA& r) {
         std::snprintf(r.jobName, sizeof r.jobName, "CEDAR HILL MALL N012");
         r.alarmVerificationTime = 26;
       },
       [](QX7391_SYSTEM_DATA& r) {
         std::snprintf(r.jobName, sizeof r.jobName, "CEDAR HILL MALL N012");
         r.alarmVerificationTime = 26;
       },
       true},
      {"settings the download does not rest on, whatever they read",
       none, [](QX7391_SYSTEM_DATA& r) { r.batteryType = 9; }, true},
      {"a loop's style and modes as sent", [](QX7391_SYSTEM_DATA& r) { r.loopStyle[1] = 6, r.moduleMode[1] = 1; },
       [](QX7391_SYSTEM_DATA& r) { r.loopStyle[1] = 6, r.moduleMode[1] = 1; }, true},
      {"a loop's style neither as it was nor as sent", none, [](QX7391_SYSTEM_DATA& r) { r.loopStyle[1] = 6; }, false},
      {"a loop more", none, [](QX7391_SYSTEM_DATA& r) { r.loopStyle[5] = 4; }, false},
      {"a loop less", none, [](QX7391_SYSTEM_DATA& r) { r.loopStyle[2] = 0, r.detectorMode[2] = 0; }, false},
      {"the other panel kind", none, [](QX7391_SYSTEM_DATA& r) { r.qx7391Database = 0; }, false},
      {"a QB board", none, [](QX7391_SYSTEM_DATA& r) { r.qb5512Installed = 1; }, false},
      {"improved diagnostics", none, [](QX7391_SYSTEM_DATA& r) { r.improvedDiagnosticsPresent = 1; }, false},
      {"another node", none, [](QX7391_SYSTEM_DATA& r) { r.node = 13; }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QX7391_SYSTEM_DATA sent = Panel();
    c.sent(sent);
    QX7391_SYSTEM_DATA readAgain = Panel();
    c.readAgain(readAgain);
    EXPECT_EQ(DownloadRestsOnTheSame(Panel(), readAgain, sent, kNode), c.same);
  }
  // A panel that answered node 0 may answer with the node it was sent.
  QX7391_SYSTEM_DATA nodeZero = Panel();
  nodeZero.node = 0;
  EXPECT_TRUE(DownloadRestsOnTheSame(nodeZero, Panel(), Panel(), kNode));
}
