#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include <prolarch/platform/monotonic_clock.h>

enum class SerialParity : uint8_t { None, Odd, Even };
enum class SerialStopBits : uint8_t { One, Two };
enum class DtrControl : uint8_t { Disable, Enable };
// Toggle: the transmitter follows RTS, raised only while a frame goes out.
enum class RtsControl : uint8_t { Disable, Enable, Toggle };

// Line settings of a serial port. The port always runs raw: no echo, no line editing, no
// character translation.
struct DCB {
  uint32_t baudRate = 2400;
  uint8_t byteSize = 8;  // 5 to 8
  SerialParity parity = SerialParity::None;
  SerialStopBits stopBits = SerialStopBits::One;
  bool ctsFlowControl = false;  // hold output while CTS is off (RTS/CTS handshake)
  bool xonXoffOut = false;      // obey XON/XOFF from the other end
  bool xonXoffIn = false;       // send XON/XOFF when the input fills
  bool parityCheck = false;     // check the parity of received bytes
  DtrControl dtrControl = DtrControl::Enable;
  RtsControl rtsControl = RtsControl::Enable;
};

// Time-outs in milliseconds; 0 switches one off.
struct COMMTIMEOUTS {
  // Longest gap between two received bytes; counts from the first byte of a read.
  uint32_t readIntervalTimeout = 0;
  // A read ends at the latest multiplier x requested bytes + constant after it began.
  uint32_t readTotalTimeoutMultiplier = 0;
  uint32_t readTotalTimeoutConstant = 0;
  // A write (until its last byte has left the port) takes at most multiplier x bytes + constant.
  uint32_t writeTotalTimeoutMultiplier = 0;
  uint32_t writeTotalTimeoutConstant = 0;
};

enum class SerialIo : uint8_t {
  Ok,           // done; a read may have ended by a time-out with fewer bytes, even none
  Failed,       // the port reported an error, or a write did not finish in its time
  Interrupted,  // Interrupt() was called
};

// The device that "COM<n>" names: the environment variable PROLARCH_COM<n> when set, else
// /dev/ttyS0 to /dev/ttyS3 for COM1 to COM4. Empty for any other number.
std::string ComPortDevicePath(uint8_t comPort);

// One serial device, opened for this process alone. One thread uses the port at a time,
// except Interrupt(), which any thread may call to end a blocked read or write at once.
class SerialPort {
public:
  explicit SerialPort(MonotonicClock& clock = SystemMonotonicClock());
  ~SerialPort();
  SerialPort(const SerialPort&) = delete;
  SerialPort& operator=(const SerialPort&) = delete;

  // Opens an existing terminal device for reading and writing; fails when the device is
  // missing, is not a terminal, or is held by another process.
  bool Open(const std::string& devicePath);
  void Close();
  bool IsOpen() const { return fd_ >= 0; }

  // Drops what waits to be sent and/or what was received and not yet read.
  bool Purge(bool transmitSide, bool receiveSide);

  bool GetLineSettings(DCB& settings) const;
  // RtsControl::Toggle uses the driver's RS-485 mode when it has one, otherwise the port
  // raises RTS around every write itself.
  bool SetLineSettings(const DCB& settings);
  void SetTimeouts(const COMMTIMEOUTS& timeouts) { timeouts_ = timeouts; }

  // Modem lines. Best effort: a pseudo-terminal has none, and the result says so.
  bool SetDtr(bool on);
  bool SetRts(bool on);

  // Writes all `size` bytes and waits until they have left the port.
  SerialIo Write(const uint8_t* bytes, size_t size);
  // Reads up to `capacity` bytes within the read time-outs; `received` gets the count.
  SerialIo Read(uint8_t* buffer, size_t capacity, size_t& received);

  // Ends the current blocking call and makes every later one return Interrupted until the
  // port is opened again.
  void Interrupt();

private:
  bool ApplyModemLine(int line, bool on);
  SerialIo WaitUntilSent(MonotonicClock::Duration deadline, bool hasDeadline);
  SerialIo WriteBytes(const uint8_t* bytes, size_t size);
  // Waits until `fd_` is ready for `events`, the wake-up fires, or the deadline passes.
  // Returns Ok when ready or timed out (`timedOut` tells which).
  SerialIo WaitFor(short events, MonotonicClock::Duration deadline, bool hasDeadline, bool& timedOut);

  MonotonicClock& clock_;
  int fd_ = -1;
  int wakeFd_ = -1;
  COMMTIMEOUTS timeouts_{};
  DtrControl dtrControl_ = DtrControl::Enable;
  RtsControl rtsControl_ = RtsControl::Enable;
  bool rtsAroundWrite_ = false;
};
