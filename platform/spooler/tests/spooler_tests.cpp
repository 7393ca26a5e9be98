#include <gtest/gtest.h>

#include <prolarch/platform/spooler.h>
#include <prolarch/platform/stand_in_command.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "run_command.h"

namespace fs = std::filesystem;
using namespace prolarch::spooler;
using namespace std::chrono_literals;

namespace {

class ScratchFolder : public ::testing::Test {
protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "spooler-test-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
  }
  void TearDown() override { fs::remove_all(folder_); }

  static std::string FileText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

  fs::path folder_;
};

class PrintClientTest : public ScratchFolder {
protected:
  void SetUp() override {
    ScratchFolder::SetUp();
    lp_.emplace(folder_, "lp");
    lpstat_.emplace(folder_, "lpstat");
  }
  PrintClient Client(std::chrono::milliseconds timeLimit = 20s) const {
    return PrintClient(lp_->Path().string(), lpstat_->Path().string(), timeLimit);
  }

  std::optional<StandInCommand> lp_;
  std::optional<StandInCommand> lpstat_;
};

TEST_F(PrintClientTest, SendsTheBytesAsOneRawJobUnderTheDocumentName) {
  const std::string data = std::string("FIRE ALARM      SMOKE\r\nline two\r\n") + '\0' + "after a zero byte\r\n";
  EXPECT_EQ(Client().PrintRaw("events", "Site 3 Event", data), data.size());
  ASSERT_EQ(lp_->Calls(), 1);
  EXPECT_EQ(lp_->Arguments(1), (std::vector<std::string>{"-d", "events", "-t", "Site 3 Event", "-o", "raw"}));
  EXPECT_EQ(lp_->Input(1), data);
}

TEST_F(PrintClientTest, AJobTheClientDoesNotQueueTookNothing) {
  lp_->Reply("lp: The printer or class does not exist.\n", 1);
  EXPECT_EQ(Client().PrintRaw("events", "Event", "line\r\n"), 0u);

  // A client that quits without reading the job, even with a good status, queued nothing;
  // and its quitting is no signal to the caller.
  lp_->Reply("", 0);
  lp_->IgnoreInput();
  EXPECT_EQ(Client().PrintRaw("events", "Event", std::string(4 * 1024 * 1024, 'x')), 0u);

  EXPECT_EQ(PrintClient((folder_ / "no-such-lp").string(), "lpstat").PrintRaw("events", "Event", "line\r\n"), 0u);
}

TEST_F(PrintClientTest, KnowsAPrinterByItsQueue) {
  struct Case {
    int exitStatus;
    SpoolError expected;
  };
  for (const Case& c : {Case{0, SpoolError::None}, Case{1, SpoolError::InvalidPrinterName}}) {
    lpstat_->Reply("printer events is idle.  enabled since Sat 12 Dec 2026\n", c.exitStatus);
    EXPECT_EQ(Client().OpenPrinter("events"), c.expected) << c.exitStatus;
  }
  EXPECT_EQ(lpstat_->Arguments(1), (std::vector<std::string>{"-p", "events"}));
  EXPECT_EQ(Client().OpenPrinter(""), SpoolError::InvalidPrinterName);
  EXPECT_EQ(PrintClient("lp", (folder_ / "no-such-lpstat").string()).OpenPrinter("events"), SpoolError::FileNotFound);
}

TEST_F(PrintClientTest, ReadsTheFirstJobOfTheQueue) {
  struct Case {
    const char* name;
    std::string reply;
    int exitStatus;
    JobQuery expected;
  };
  const std::string idle = "printer events is idle.  enabled since Sat 12 Dec 2026 03:15:48 PM UTC\n";
  const std::string jobs =
      "events-12               operator          2460   Sat 12 Dec 2026 03:15:48 PM UTC\n"
      "events-13               operator           123   Sat 12 Dec 2026 03:16:02 PM UTC\n";
  const std::vector<Case> cases = {
      {"empty queue", idle, 0, {SpoolError::None, std::nullopt}},
      {"waiting jobs", idle + jobs, 0, {SpoolError::None, 0u}},
      {"first job printing", "printer events now printing events-12.  enabled since Sat 12 Dec 2026\n" + jobs, 0,
       {SpoolError::None, kJobPrinting}},
      {"another job printing", "printer events now printing events-11.  enabled since Sat 12 Dec 2026\n" + jobs, 0,
       {SpoolError::None, 0u}},
      {"queue stopped", "printer events disabled since Sat 12 Dec 2026 -\n\tPaper out\n" + jobs, 0,
       {SpoolError::None, kJobError}},
      {"a printer whose name only begins alike", idle + "events2-4  operator  10  Sat 12 Dec 2026\n", 0,
       {SpoolError::None, std::nullopt}},
      {"client failed", "", 1, {SpoolError::GenFailure, std::nullopt}},
  };
  for (const Case& c : cases) {
    lpstat_->Reply(c.reply, c.exitStatus);
    const JobQuery query = Client().FirstJob("events");
    EXPECT_EQ(query.error, c.expected.error) << c.name;
    EXPECT_EQ(query.firstJobStatus, c.expected.firstJobStatus) << c.name;
  }
  EXPECT_EQ(lpstat_->Arguments(1), (std::vector<std::string>{"-p", "events", "-o", "events"}));
  EXPECT_EQ(PrintClient("lp", (folder_ / "no-such-lpstat").string()).FirstJob("events").error, SpoolError::FileNotFound);
}

TEST_F(PrintClientTest, AClientThatHangsIsStoppedAndCountsAsFailed) {
  lpstat_->Hang(60);
  EXPECT_EQ(Client(300ms).FirstJob("events").error, SpoolError::GenFailure);
}

TEST_F(PrintClientTest, RunsTheClientInTheCLocale) {
  ::setenv("LC_ALL", "de_DE.UTF-8", 1);
  const CommandResult result = RunCommand({"/bin/sh", "-c", "echo \"$LC_ALL\""}, {}, 20s);
  ::unsetenv("LC_ALL");
  EXPECT_EQ(result.output, "C\n");
}

class SpoolFolderTest : public ScratchFolder {
protected:
  void SetUp() override {
    ScratchFolder::SetUp();
    fs::create_directory(folder_ / "events");
  }
};

TEST_F(SpoolFolderTest, QueuesEachJobWithItsDocumentNameInOrder) {
  SpoolFolder spool(folder_);
  EXPECT_EQ(spool.OpenPrinter("events"), SpoolError::None);
  EXPECT_EQ(spool.FirstJob("events").firstJobStatus, std::nullopt);

  EXPECT_EQ(spool.PrintRaw("events", "Site Event", "first\r\n"), 7u);
  EXPECT_EQ(spool.PrintRaw("events", "Site Event", "second\r\n"), 8u);
  EXPECT_EQ(FileText(folder_ / "events" / "000001.raw"), "first\r\n");
  EXPECT_EQ(FileText(folder_ / "events" / "000001.name"), "Site Event");
  EXPECT_EQ(FileText(folder_ / "events" / "000002.raw"), "second\r\n");
  EXPECT_EQ(spool.FirstJob("events").firstJobStatus, 0u);

  // The queue goes on after the first job has printed.
  fs::remove(folder_ / "events" / "000001.raw");
  EXPECT_EQ(spool.PrintRaw("events", "Site Event", "third\r\n"), 7u);
  EXPECT_EQ(FileText(folder_ / "events" / "000003.raw"), "third\r\n");
}

TEST_F(SpoolFolderTest, OnlyAFolderInsideTheSpoolFolderIsAPrinter) {
  fs::create_directory(folder_ / "spool");
  fs::create_directory(folder_ / "spool" / "events");
  std::ofstream(folder_ / "spool" / "plain-file") << "not a printer";
  SpoolFolder spool(folder_ / "spool");
  for (const char* name : {"", ".", "..", "../spool/events", "events/..", "missing", "plain-file"}) {
    EXPECT_EQ(spool.OpenPrinter(name), SpoolError::InvalidPrinterName) << name;
    EXPECT_EQ(spool.PrintRaw(name, "Event", "line\r\n"), 0u) << name;
    EXPECT_EQ(spool.FirstJob(name).error, SpoolError::InvalidPrinterName) << name;
  }
  EXPECT_EQ(std::distance(fs::recursive_directory_iterator(folder_), fs::recursive_directory_iterator()), 4);
}

TEST(SpoolerFromEnvironment, TheSpoolFolderWhenOneIsNamedElseThePrintClient) {
  ::setenv("PROLARCH_SPOOL_FOLDER", "/tmp/some-spool", 1);
  EXPECT_NE(dynamic_cast<SpoolFolder*>(SpoolerFromEnvironment().get()), nullptr);
  ::unsetenv("PROLARCH_SPOOL_FOLDER");
  EXPECT_NE(dynamic_cast<PrintClient*>(SpoolerFromEnvironment().get()), nullptr);
}

}  // namespace
