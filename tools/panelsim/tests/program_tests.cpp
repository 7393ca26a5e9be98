// The panelsim program itself: its help, its refusal of bad options, and a run driven over
// the device it prints, ended by SIGTERM.

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "panelsim/memory_image.h"
#include "panelsim/options.h"
#include "running_panel.h"

namespace panelsim::test {
namespace {

// A started program with its standard output on a pipe (standard error joins it when asked).
class Program {
 public:
  explicit Program(std::vector<std::string> arguments, bool joinStderr = false) {
    int out[2];
    if (::pipe(out) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(out[1], STDOUT_FILENO);
      if (joinStderr) ::dup2(out[1], STDERR_FILENO);
      ::close(out[0]);
      ::close(out[1]);
      std::vector<char*> argv{const_cast<char*>(PANELSIM_PROGRAM)};
      for (std::string& a : arguments) argv.push_back(a.data());
      argv.push_back(nullptr);
      ::execv(PANELSIM_PROGRAM, argv.data());
      ::_exit(127);
    }
    ::close(out[1]);
    output_ = ::fdopen(out[0], "r");
  }
  ~Program() {
    if (pid_ > 0 && !exited_) {
      ::kill(pid_, SIGKILL);
      wait();
    }
    if (output_) std::fclose(output_);
  }

  std::string line() {
    char buffer[512];
    if (!output_ || !std::fgets(buffer, sizeof buffer, output_)) return {};
    std::string text = buffer;
    if (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
  }
  std::string rest() {
    std::string text;
    for (std::string l = line(); !l.empty() || !std::feof(output_); l = line()) text += l + '\n';
    return text;
  }
  void signal(int number) { ::kill(pid_, number); }
  // The exit status, or -1 when the program did not exit normally.
  int wait() {
    int status = 0;
    ::waitpid(pid_, &status, 0);
    exited_ = true;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

 private:
  pid_t pid_ = -1;
  bool exited_ = false;
  FILE* output_ = nullptr;
};

TEST(Program, HelpDocumentsEveryOption) {
  Program program({"--help"});
  const std::string help = program.rest();
  EXPECT_EQ(program.wait(), 0);
  EXPECT_EQ(help, helpText());
  for (const std::string& name : optionNames()) {
    EXPECT_NE(help.find("  " + name + " "), std::string::npos) << name;
  }
}

TEST(Program, ABadOptionEndsWithTheReason) {
  Program program({"--node", "300"}, true);
  const std::string output = program.rest();
  EXPECT_EQ(program.wait(), 2);
  EXPECT_NE(output.find("panelsim: --node: expected a number from 0 to 240"), std::string::npos)
      << output;
}

TEST(Program, ServesTheDeviceItPrintsAndSavesTheMemoryWhenTerminated) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                    ("panelsim-program-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string scenario = (dir / "scenario").string();
  const std::string saved = (dir / "saved.bin").string();
  const std::string log = (dir / "frames.log").string();
  std::ofstream(scenario) << "--node 9\n--turnaround-ms 1\n--save " << saved << "\n";

  {
    Program program({"--scenario", scenario, "--log", log});
    const std::string device = program.line();
    ASSERT_FALSE(device.empty());
    {
      ScriptedMaster master(device);
      ASSERT_TRUE(master.isOpen()) << device;
      EXPECT_EQ(master.exchange(kSystemRequest, 3), kAck);
      const Bytes reply = master.poll(kSystemReplyLength);
      ASSERT_EQ(reply.size(), kSystemReplyLength);
      EXPECT_EQ(reply[72], 9);
      EXPECT_EQ(master.exchange(blockMessage(4, 1, 0x12, 1, Bytes(128, 0x77)), 3), kAck);
    }
    program.signal(SIGTERM);
    EXPECT_EQ(program.wait(), 0);
  }

  MemoryImage image;
  ASSERT_EQ(image.load(saved), std::nullopt);
  Bytes block(128);
  ASSERT_TRUE(image.read(4, 1, 0x1280, block));
  EXPECT_EQ(block, Bytes(128, 0x77));
  std::stringstream frames;
  frames << std::ifstream(log).rdbuf();
  EXPECT_NE(frames.str().find("RX 40 42 82"), std::string::npos);
  EXPECT_NE(frames.str().find("TX FF FF FE"), std::string::npos);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace panelsim::test
