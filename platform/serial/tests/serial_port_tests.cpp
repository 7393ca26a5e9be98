#include <gtest/gtest.h>

#include <prolarch/platform/registry.h>
#include <prolarch/platform/serial_port.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <thread>
#include <vector>

#include <unistd.h>

#include "../src/termios_settings.h"
#include "pseudo_terminal.h"

using namespace std::chrono_literals;
using Bytes = std::vector<uint8_t>;

namespace {
std::chrono::milliseconds Since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
}

DCB Settings(uint32_t baud, uint8_t byteSize, SerialParity parity, SerialStopBits stopBits) {
  DCB dcb;
  dcb.baudRate = baud;
  dcb.byteSize = byteSize;
  dcb.parity = parity;
  dcb.stopBits = stopBits;
  return dcb;
}

// A port opened on a fresh pseudo-terminal at 2400 baud 8N1.
class SerialPortOnPty : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(port.Open(pty.DevicePath()));
    ASSERT_TRUE(port.SetLineSettings(DCB{}));
  }

  Bytes Read(size_t capacity, SerialIo expected = SerialIo::Ok) {
    Bytes buffer(capacity);
    size_t received = 99;
    EXPECT_EQ(port.Read(buffer.data(), capacity, received), expected);
    buffer.resize(received);
    return buffer;
  }

  PseudoTerminal pty;
  SerialPort port;
};
}  // namespace

TEST(ComPortDevicePath, MapsTheFourPortsThroughTheSettingsStoreAndTheOverride) {
  const std::filesystem::path store = std::filesystem::temp_directory_path() / ("serial-ports-" + std::to_string(::getpid()) + ".ini");
  std::filesystem::remove(store);
  ::setenv("PROLARCH_REGISTRY", store.c_str(), 1);
  const char usb[] = "/dev/ttyUSB0";
  ASSERT_EQ(prolarch::registry::SettingsStore(store).WriteText("SOFTWARE\\Prolarch\\Serial Ports", "COM3", usb,
                                                                sizeof usb),
            prolarch::registry::kSuccess);
  ::setenv("PROLARCH_COM2", "/dev/ttyUSB7", 1);
  struct Case {
    uint8_t port;
    const char* path;
  };
  for (const Case& c : {Case{1, "/dev/ttyS0"}, Case{2, "/dev/ttyUSB7"}, Case{3, "/dev/ttyUSB0"},
                        Case{4, "/dev/ttyS3"}, Case{0, ""}, Case{5, ""}}) {
    EXPECT_EQ(ComPortDevicePath(c.port), c.path) << "COM" << int(c.port);
  }
  ::setenv("PROLARCH_COM2", "", 1);
  EXPECT_EQ(ComPortDevicePath(2), "/dev/ttyS1") << "an empty override counts as none";
  ::unsetenv("PROLARCH_COM2");
  std::filesystem::remove(store);
  EXPECT_EQ(ComPortDevicePath(3), "/dev/ttyS2") << "no store, no mapping";
}

TEST(SerialPortOpen, RefusesWhatIsNotAFreeTerminalAndSaysWhy) {
  SerialPort port;
  EXPECT_FALSE(port.Open(""));
  EXPECT_EQ(port.LastError(), "no device");
  EXPECT_FALSE(port.Open("/nonexistent/ttyS9"));
  EXPECT_EQ(port.LastError(), "No such file or directory");
  EXPECT_FALSE(port.IsOpen());

  char plainFile[] = "/tmp/serial-plain-XXXXXX";
  const int fd = ::mkstemp(plainFile);
  ASSERT_GE(fd, 0);
  EXPECT_FALSE(port.Open(plainFile)) << "a plain file is no serial port";
  EXPECT_EQ(port.LastError(), "not a serial port");
  ::close(fd);
  std::remove(plainFile);

  PseudoTerminal pty;
  ASSERT_TRUE(port.Open(pty.DevicePath()));
  SerialPort second;
  EXPECT_FALSE(second.Open(pty.DevicePath())) << "the port is not shared";
  EXPECT_EQ(second.LastError(), "in use by another program");
  port.Close();
  EXPECT_TRUE(second.Open(pty.DevicePath())) << "closing frees it";
}

TEST(LineSettings, ConvertToTerminalSettingsAndBack) {
  const DCB cases[] = {
      Settings(2400, 8, SerialParity::None, SerialStopBits::One),
      Settings(9600, 7, SerialParity::Even, SerialStopBits::Two),
      Settings(19200, 5, SerialParity::Odd, SerialStopBits::One),
  };
  for (const DCB& wanted : cases) {
    termios tio{};
    tio.c_iflag = ICRNL | IXON | ISTRIP;
    tio.c_oflag = OPOST;
    tio.c_lflag = ICANON | ECHO | ISIG;
    tio.c_cflag = CS8 | PARENB | CRTSCTS;
    ASSERT_TRUE(ToTermios(wanted, tio)) << wanted.baudRate;
    EXPECT_EQ(tio.c_lflag & (ICANON | ECHO | ISIG), 0u) << "not raw";
    EXPECT_EQ(tio.c_oflag & OPOST, 0u) << "output would be translated";
    EXPECT_EQ(tio.c_iflag & (ICRNL | IXON | ISTRIP), 0u) << "input would be translated";
    EXPECT_EQ(tio.c_cflag & (CLOCAL | CREAD), tcflag_t(CLOCAL | CREAD));

    DCB got = Settings(0, 0, SerialParity::None, SerialStopBits::One);
    ASSERT_TRUE(FromTermios(tio, got));
    EXPECT_EQ(got.baudRate, wanted.baudRate);
    EXPECT_EQ(got.byteSize, wanted.byteSize);
    EXPECT_EQ(got.parity, wanted.parity);
    EXPECT_EQ(got.stopBits, wanted.stopBits);
    EXPECT_FALSE(got.ctsFlowControl || got.xonXoffIn || got.xonXoffOut || got.parityCheck);
  }
  termios tio{};
  EXPECT_FALSE(ToTermios(Settings(12345, 8, SerialParity::None, SerialStopBits::One), tio));
  EXPECT_FALSE(ToTermios(Settings(2400, 4, SerialParity::None, SerialStopBits::One), tio));
  EXPECT_FALSE(ToTermios(Settings(2400, 9, SerialParity::None, SerialStopBits::One), tio));
}

TEST_F(SerialPortOnPty, AppliesAndReadsBackTheLineSettings) {
  const DCB wanted = Settings(9600, 8, SerialParity::None, SerialStopBits::Two);
  ASSERT_TRUE(port.SetLineSettings(wanted));
  const termios tio = pty.Attributes();
  EXPECT_EQ(::cfgetospeed(&tio), speed_t{B9600});
  EXPECT_EQ(tio.c_lflag & ICANON, 0u);
  DCB got;
  ASSERT_TRUE(port.GetLineSettings(got));
  EXPECT_EQ(got.baudRate, 9600u);
  EXPECT_EQ(got.stopBits, SerialStopBits::Two);
  EXPECT_FALSE(port.SetLineSettings(Settings(12345, 8, SerialParity::None, SerialStopBits::One)));
}

// A pseudo-terminal has neither RS-485 mode nor modem lines: RTS toggling falls back to the
// port's own switching, whose line calls fail quietly, and the bytes still go out untouched.
TEST_F(SerialPortOnPty, WritesEveryByteAsGivenWhateverTheRtsControl) {
  for (RtsControl rts : {RtsControl::Disable, RtsControl::Enable, RtsControl::Toggle}) {
    DCB dcb;
    dcb.rtsControl = rts;
    dcb.dtrControl = DtrControl::Disable;
    ASSERT_TRUE(port.SetLineSettings(dcb));
    const Bytes frame = {0x40, 0x42, 0x0A, 0x0D, 0x11, 0x13, 0x82};
    EXPECT_EQ(port.Write(frame.data(), frame.size()), SerialIo::Ok);
    EXPECT_EQ(pty.Receive(frame.size() + 1, 50ms), frame);
  }
}

// A write clears nothing on the receive side, whoever switches RTS: an answer may already be
// on its way, and the caller tells its own frame's echo from it.
TEST_F(SerialPortOnPty, WhatCameInWhileThePortRaisedRtsForAWriteIsReadLikeAnythingElse) {
  for (RtsControl rts : {RtsControl::Disable, RtsControl::Enable, RtsControl::Toggle}) {
    DCB dcb;
    dcb.rtsControl = rts;
    ASSERT_TRUE(port.SetLineSettings(dcb));
    pty.Send({9, 9});
    // Both bytes come in together: once one is read, the other is waiting.
    port.SetTimeouts({.readTotalTimeoutConstant = 5000});
    ASSERT_EQ(Read(1), (Bytes{9}));
    EXPECT_EQ(port.BytesWaiting(), 1u);
    const Bytes frame = {0xFE, 0xFE, 0xFC};
    ASSERT_EQ(port.Write(frame.data(), frame.size()), SerialIo::Ok);
    EXPECT_EQ(pty.Receive(frame.size(), 2s), frame);
    port.SetTimeouts({.readTotalTimeoutConstant = 20});
    EXPECT_EQ(Read(10), Bytes{9}) << static_cast<int>(rts);
    EXPECT_EQ(port.BytesWaiting(), 0u);
  }
}

TEST_F(SerialPortOnPty, ReadEndsWhenFullWithoutWaiting) {
  port.SetTimeouts({.readIntervalTimeout = 5000, .readTotalTimeoutConstant = 5000});
  pty.Send({1, 2, 3, 4, 5, 6});
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(Read(5), (Bytes{1, 2, 3, 4, 5}));
  EXPECT_LT(Since(start), 2000ms);
  port.SetTimeouts({.readTotalTimeoutConstant = 20});
  EXPECT_EQ(Read(5), (Bytes{6})) << "the rest stays for the next read";
}

TEST_F(SerialPortOnPty, ReadWithNothingToReadEndsAtTheTotalDeadlineEmpty) {
  // The interval time-out starts only with a first byte, so it must not end this read early.
  port.SetTimeouts({.readIntervalTimeout = 5, .readTotalTimeoutMultiplier = 1, .readTotalTimeoutConstant = 40});
  const auto start = std::chrono::steady_clock::now();
  EXPECT_TRUE(Read(20).empty());
  EXPECT_GE(Since(start), 60ms);
}

TEST_F(SerialPortOnPty, ReadEndsAtAGapBetweenBytesAndJoinsBurstsWithinIt) {
  port.SetTimeouts({.readIntervalTimeout = 300});  // no total deadline at all
  auto peer = std::async(std::launch::async, [&] {
    pty.Send({0xAB, 0xCD});
    std::this_thread::sleep_for(20ms);
    pty.Send({0x76});
  });
  EXPECT_EQ(Read(135), (Bytes{0xAB, 0xCD, 0x76}));
  peer.get();
}

TEST_F(SerialPortOnPty, PurgeDropsWhatWasReceived) {
  pty.Send({9, 9, 9});
  std::this_thread::sleep_for(10ms);
  ASSERT_TRUE(port.Purge(true, true));
  port.SetTimeouts({.readTotalTimeoutConstant = 20});
  EXPECT_TRUE(Read(10).empty());
}

TEST_F(SerialPortOnPty, AFailingLineFailsEveryReadAndWriteButNoReadBeforeItsTotalTimeOut) {
  // A caller reading in a loop must not spin on a line that fails at once.
  port.SetTimeouts({.readTotalTimeoutConstant = 200});
  pty.CloseMaster();
  for (int i = 0; i < 2; ++i) {
    const auto start = std::chrono::steady_clock::now();
    Read(10, SerialIo::Failed);
    EXPECT_GE(Since(start), 200ms);
    EXPECT_FALSE(port.LastError().empty());
  }
  const Bytes frame = {0xFE, 0xFE, 0xFC};
  EXPECT_EQ(port.Write(frame.data(), frame.size()), SerialIo::Failed);
  EXPECT_EQ(port.LastError(), "Input/output error");

  port.SetTimeouts({.readTotalTimeoutConstant = 60000});
  auto reader = std::async(std::launch::async, [&] { return Read(10, SerialIo::Interrupted); });
  EXPECT_EQ(reader.wait_for(50ms), std::future_status::timeout) << "the failed read waits out its time";
  port.Interrupt();
  ASSERT_EQ(reader.wait_for(2s), std::future_status::ready) << "the wait after a failure ends at an interrupt";
  reader.get();
}

TEST_F(SerialPortOnPty, InterruptEndsABlockedReadAndEveryLaterWait) {
  auto reader = std::async(std::launch::async, [&] { return Read(10, SerialIo::Interrupted); });
  EXPECT_EQ(reader.wait_for(50ms), std::future_status::timeout) << "a read without time-outs waits";
  port.Interrupt();
  ASSERT_EQ(reader.wait_for(2s), std::future_status::ready);
  EXPECT_TRUE(reader.get().empty());
  Read(10, SerialIo::Interrupted);

  ASSERT_TRUE(port.Open(pty.DevicePath()));
  port.SetTimeouts({.readTotalTimeoutConstant = 10});
  Read(10, SerialIo::Ok);
}

TEST_F(SerialPortOnPty, WriteThatCannotFinishFailsAtItsDeadlineOrOnInterrupt) {
  // The peer never reads, so the line fills up.
  const Bytes big(1 << 20, 0x55);
  port.SetTimeouts({.writeTotalTimeoutConstant = 50});
  EXPECT_EQ(port.Write(big.data(), big.size()), SerialIo::Failed);

  port.SetTimeouts({});
  auto writer = std::async(std::launch::async, [&] { return port.Write(big.data(), big.size()); });
  EXPECT_EQ(writer.wait_for(50ms), std::future_status::timeout);
  port.Interrupt();
  ASSERT_EQ(writer.wait_for(2s), std::future_status::ready);
  EXPECT_EQ(writer.get(), SerialIo::Interrupted);
}
