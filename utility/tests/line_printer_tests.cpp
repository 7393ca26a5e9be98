#include <gtest/gtest.h>

#include <prolarch/platform/stand_in_command.h>
#include <prolarch/utility/csx_printer.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "debug_capture.h"

namespace fs = std::filesystem;

namespace {

// The way the workstation programs use the printer: through a class of their own.
class EventPrinter : public CSX_PRINTER {
public:
  EventPrinter(const char* printer, const char* prefix) : CSX_PRINTER(printer, prefix) {}
  using CSX_PRINTER::FlushPrinter;
  using CSX_PRINTER::FormatLinePrinterEvent;
  using CSX_PRINTER::PrintLine;
};

std::string Blanks(std::size_t count) { return std::string(count, ' '); }

TEST(FormatLinePrinterEvent, EachFieldIsCutOrPaddedToItsColumn) {
  struct Case {
    const char* name;
    std::function<void(CURRENT_EVENT&)> fill;
    std::string expected;
  };
  const auto put = [](char* field, const char* text) { std::strcpy(field, text); };
  const std::vector<Case> cases = {
      {"an event text of 20 characters is cut to 15 and followed by a blank",
       [&](CURRENT_EVENT& e) { put(e.eventText, "ABCDEFGHIJKLMNOPQRST"); },
       "ABCDEFGHIJKLMNO" + Blanks(96) + "\r\n"},
      {"a type of 3 characters is padded to 12",
       [&](CURRENT_EVENT& e) { put(e.deviceTypeText, "ION"); put(e.label, "LOBBY"); },
       Blanks(16) + "ION" + Blanks(10) + "LOBBY" + Blanks(77) + "\r\n"},
      {"a date of 12 characters is cut to 10, and not padded",
       [&](CURRENT_EVENT& e) { put(e.dateText, "12/12/2026XY"); put(e.timeText, "03:15:48 PM"); },
       Blanks(99) + "03:15:48 PM 12/12/2026\r\n"},
      {"an empty label keeps the columns after it in place",
       [&](CURRENT_EVENT& e) {
         put(e.eventText, "FIRE ALARM");
         put(e.deviceTypeText, "SMOKE(ION)");
         put(e.additionalLabel, "DIRTY");
         put(e.addressText, "N001L01D001");
         put(e.timeText, "03:15:48 PM");
         put(e.dateText, "12/12/2026");
       },
       "FIRE ALARM      SMOKE(ION)   " + Blanks(42) + "DIRTY          N001L01D001  03:15:48 PM 12/12/2026\r\n"},
      {"text fields that fill their arrays without a terminator",
       [](CURRENT_EVENT& e) {
         std::memset(e.eventText, 'E', sizeof e.eventText);
         std::memset(e.deviceTypeText, 'T', sizeof e.deviceTypeText);
         std::memset(e.label, 'L', sizeof e.label);
         std::memset(e.additionalLabel, 'A', sizeof e.additionalLabel);
         std::memset(e.addressText, 'D', sizeof e.addressText);
         std::memset(e.timeText, 'H', sizeof e.timeText);
         std::memset(e.reservedText, 'R', sizeof e.reservedText);
         std::memset(e.dateText, 'Y', sizeof e.dateText);
         std::memset(e.operatorText, 'O', sizeof e.operatorText);
       },
       std::string(15, 'E') + " " + std::string(12, 'T') + " " + std::string(41, 'L') + " " + std::string(14, 'A') +
           " " + std::string(12, 'D') + " " + std::string(11, 'H') + " " + std::string(10, 'Y') + "\r\n"},
  };
  EventPrinter printer(nullptr, "Site");
  for (const Case& c : cases) {
    CURRENT_EVENT event;
    c.fill(event);
    EXPECT_EQ(printer.FormatLinePrinterEvent(&event), c.expected) << c.name;
  }
}

// A printer "events" in a spool folder of the test's own.
class SpoolFolderPrinter : public ::testing::Test {
protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "line-printer-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    ::setenv("PROLARCH_SPOOL_FOLDER", folder_.c_str(), 1);
    fs::create_directory(PrinterFolder());
  }
  void TearDown() override {
    ::unsetenv("PROLARCH_SPOOL_FOLDER");
    fs::remove_all(folder_);
  }

  fs::path PrinterFolder(const std::string& printer = "events") const { return folder_ / printer; }

  static std::string FileText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // The bytes of each job queued for the printer, in order.
  std::vector<std::string> Jobs(const std::string& printer = "events") const {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(PrinterFolder(printer)))
      if (entry.path().extension() == ".raw") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    std::vector<std::string> jobs;
    for (const fs::path& file : files) jobs.push_back(FileText(file));
    return jobs;
  }

  // Line `n` as the workstation programs print it.
  static std::string EventLine(EventPrinter& printer, int n) {
    CURRENT_EVENT event;
    std::strcpy(event.eventText, "FIRE ALARM");
    std::snprintf(event.addressText, sizeof event.addressText, "N001L01D%03d", n);
    return printer.FormatLinePrinterEvent(&event);
  }

  fs::path folder_;
};

TEST_F(SpoolFolderPrinter, NineteenLinesWaitAndTheTwentiethPrintsThemAsOneJob) {
  EventPrinter printer("events", "Site 3");
  std::string expected;
  for (int n = 1; n <= 19; ++n) {
    expected += EventLine(printer, n);
    printer.PrintLine(EventLine(printer, n).c_str());
  }
  EXPECT_TRUE(Jobs().empty());
  expected += EventLine(printer, 20);
  printer.PrintLine(EventLine(printer, 20).c_str());
  EXPECT_EQ(Jobs(), std::vector<std::string>{expected});
  EXPECT_EQ(FileText(PrinterFolder() / "000001.name"), "Site 3 Event");

  // The buffer starts afresh; a flush sends what is there.
  printer.PrintLine(EventLine(printer, 21).c_str());
  EXPECT_EQ(Jobs().size(), 1u);
  printer.FlushPrinter();
  EXPECT_EQ(Jobs(), (std::vector<std::string>{expected, EventLine(printer, 21)}));
  printer.FlushPrinter();
  EXPECT_EQ(Jobs().size(), 2u);

  uint32_t jobCount = 9, jobStatus = 9;
  EXPECT_EQ(printer.GetPrinterStatus(jobCount, jobStatus), CHK_PRNT_STAT_ERR::Success);
  EXPECT_EQ(jobCount, 1u);  // the queue is asked for its first job only
  EXPECT_EQ(jobStatus, 0u);
}

TEST_F(SpoolFolderPrinter, ADisabledPrinterPrintsNothingButIsStillSupervised) {
  EventPrinter printer("events", "Site");
  printer.DisableLinePrinter();
  for (int n = 1; n <= 20; ++n) printer.PrintLine(EventLine(printer, n).c_str());
  printer.FlushPrinter();
  EXPECT_TRUE(Jobs().empty());
  uint32_t jobCount = 9, jobStatus = 9;
  EXPECT_EQ(printer.GetPrinterStatus(jobCount, jobStatus), CHK_PRNT_STAT_ERR::Success);

  // Lines given while disabled were dropped, not kept for later.
  printer.EnableLinePrinter();
  printer.PrintLine("after\r\n");
  printer.FlushPrinter();
  EXPECT_EQ(Jobs(), std::vector<std::string>{"after\r\n"});
}

TEST_F(SpoolFolderPrinter, APrinterNotAvailableGivesThreeAndPrintsNothing) {
  const std::string longest(25, 'p');
  const std::string tooLong = longest + "q";
  fs::create_directory(PrinterFolder(longest));
  fs::create_directory(PrinterFolder(tooLong));
  struct Case {
    const char* name;
    const char* printer;
    CHK_PRNT_STAT_ERR expected;
  };
  const Case cases[] = {
      {"no such printer", "missing", CHK_PRNT_STAT_ERR::NotAvailable},
      {"no printer name", nullptr, CHK_PRNT_STAT_ERR::NotAvailable},
      // Cut to 25 characters it would name another printer, which must print nothing of it.
      {"a name longer than 25 characters", tooLong.c_str(), CHK_PRNT_STAT_ERR::NotAvailable},
      {"a name of 25 characters", longest.c_str(), CHK_PRNT_STAT_ERR::Success},
  };
  for (const Case& c : cases) {
    EventPrinter printer(c.printer, "Site");
    uint32_t jobCount = 9, jobStatus = 9;
    EXPECT_EQ(printer.GetPrinterStatus(jobCount, jobStatus), c.expected) << c.name;
    EXPECT_EQ(jobCount, 0u) << c.name;
    EXPECT_EQ(jobStatus, 0u) << c.name;
    printer.PrintLine("line\r\n");
    printer.FlushPrinter();
  }
  EXPECT_TRUE(Jobs(tooLong).empty());
  EXPECT_EQ(Jobs(longest), std::vector<std::string>{"line\r\n"});
}

TEST_F(SpoolFolderPrinter, TenFailedStatusQueriesEndTheSupervisionWithTwoLinesOnce) {
  EventPrinter printer("events", "Site");
  fs::remove(PrinterFolder());
  DebugCapture debug;
  uint32_t jobCount = 9, jobStatus = 9;
  for (int n = 1; n <= 10; ++n) EXPECT_EQ(printer.GetPrinterStatus(jobCount, jobStatus), CHK_PRNT_STAT_ERR::Error) << n;
  EXPECT_EQ(debug.lines, std::vector<std::string>(10, "Exception in GetPrinterStatus when calling OpenPrinter. Error code: 1801"));

  debug.lines.clear();
  fs::create_directory(PrinterFolder());  // back again: the supervision stays off all the same
  for (int n = 11; n <= 13; ++n) {
    EXPECT_EQ(printer.GetPrinterStatus(jobCount, jobStatus), CHK_PRNT_STAT_ERR::SupervisionOff) << n;
    EXPECT_EQ(jobCount, 0u);
    EXPECT_EQ(jobStatus, 0u);
  }
  EXPECT_EQ(debug.lines, (std::vector<std::string>{"Excessive errors while checking line printer status.",
                                                   "Line printer supervision is being discontinued."}));
}

TEST_F(SpoolFolderPrinter, ALineLongerThanTheRoomLeftSendsTheBufferFirst) {
  EventPrinter printer("events", "Site");
  const std::string line130 = std::string(128, 'a') + "\r\n";
  std::string nineteen;
  for (int n = 1; n <= 19; ++n) {
    nineteen += line130;
    printer.PrintLine(line130.c_str());  // 2470 of the 2600 characters
  }
  const std::string line200 = std::string(198, 'b') + "\r\n";
  printer.PrintLine(line200.c_str());
  EXPECT_EQ(Jobs(), std::vector<std::string>{nineteen});

  // The long line waits as the first of the next job; one longer than the whole buffer sends
  // it first in turn, and is cut to the buffer.
  printer.PrintLine(std::string(3000, 'c').c_str());
  printer.FlushPrinter();
  EXPECT_EQ(Jobs(), (std::vector<std::string>{nineteen, line200, std::string(2600, 'c')}));
}

// Printed events are a record: lines of a job the printer did not take go out with the next
// flush; only when the buffer is full do the oldest lines give way, said once per overflow.
TEST_F(SpoolFolderPrinter, LinesOfAJobThePrinterDidNotTakeWaitForTheNextFlush) {
  EventPrinter printer("events", "Site");
  fs::remove(PrinterFolder());
  DebugCapture debug;
  printer.PrintLine("line 1\r\n");
  printer.FlushPrinter();
  EXPECT_EQ(debug.lines, std::vector<std::string>{"ERROR - A error writing to the printer has occurred"});
  printer.PrintLine("line 2\r\n");
  fs::create_directory(PrinterFolder());
  printer.FlushPrinter();
  EXPECT_EQ(Jobs(), std::vector<std::string>{"line 1\r\nline 2\r\n"});

  fs::remove_all(PrinterFolder());
  debug.lines.clear();
  const auto line = [](int n) { return "event " + std::to_string(1000 + n) + std::string(116, '.') + "\r\n"; };  // 128
  for (int n = 1; n <= 22; ++n) printer.PrintLine(line(n).c_str());  // 20 fit in the buffer
  EXPECT_EQ(std::count(debug.lines.begin(), debug.lines.end(), "Line printer buffer full: 1 oldest line(s) dropped."), 2);
  fs::create_directory(PrinterFolder());
  printer.FlushPrinter();
  std::string kept;
  for (int n = 3; n <= 22; ++n) kept += line(n);
  EXPECT_EQ(Jobs(), std::vector<std::string>{kept});
}

// The printer on the system's print client, found on PATH as usual.
class PrintClientPrinter : public ::testing::Test {
protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "print-client-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    path_ = std::getenv("PATH") != nullptr ? std::getenv("PATH") : "";
    ::setenv("PATH", (folder_.string() + ":" + path_).c_str(), 1);
    ::unsetenv("PROLARCH_SPOOL_FOLDER");
  }
  void TearDown() override {
    ::setenv("PATH", path_.c_str(), 1);
    fs::remove_all(folder_);
  }

  fs::path folder_;
  std::string path_;
};

TEST_F(PrintClientPrinter, PrintsRawJobsAndReadsTheQueueThroughTheClient) {
  const StandInCommand lp(folder_, "lp");
  const StandInCommand lpstat(folder_, "lpstat");
  lpstat.Reply(
      "printer events now printing events-7.  enabled since Sat 12 Dec 2026 03:15:48 PM UTC\n"
      "events-7                operator          2460   Sat 12 Dec 2026 03:15:48 PM UTC\n");
  EventPrinter printer("events", "Site 3");
  std::string expected;
  for (int n = 1; n <= 20; ++n) {
    const std::string line = "line " + std::to_string(n) + "\r\n";
    expected += line;
    printer.PrintLine(line.c_str());
  }
  ASSERT_EQ(lp.Calls(), 1);
  EXPECT_EQ(lp.Arguments(1), (std::vector<std::string>{"-d", "events", "-t", "Site 3 Event", "-o", "raw"}));
  EXPECT_EQ(lp.Input(1), expected);

  uint32_t jobCount = 0, jobStatus = 0;
  EXPECT_EQ(printer.GetPrinterStatus(jobCount, jobStatus), CHK_PRNT_STAT_ERR::Success);
  EXPECT_EQ(jobCount, 1u);
  EXPECT_EQ(jobStatus, 0x10u);  // printing
  EXPECT_EQ(lpstat.Arguments(lpstat.Calls()), (std::vector<std::string>{"-p", "events", "-o", "events"}));

  // A printer the client no longer knows, or a queue it cannot read, is a counted error.
  const int next = lpstat.Calls() + 1;
  lpstat.ReplyAtCall(next, "lpstat: Invalid destination name in list \"events\".\n", 1);
  lpstat.ReplyAtCall(next + 2, "", 1);
  DebugCapture debug;
  EXPECT_EQ(printer.GetPrinterStatus(jobCount, jobStatus), CHK_PRNT_STAT_ERR::Error);
  EXPECT_EQ(printer.GetPrinterStatus(jobCount, jobStatus), CHK_PRNT_STAT_ERR::Error);
  EXPECT_EQ(debug.lines, (std::vector<std::string>{"Exception in GetPrinterStatus when calling OpenPrinter. Error code: 1801",
                                                   "Exception in GetPrinterStatus when calling EnumJobs. Error code: 31"}));
}

}  // namespace
