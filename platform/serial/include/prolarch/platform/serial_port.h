#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include <prolarch/platform/monotonic_clock.h>
#include <prolarch/platform/serial_settings.h>

struct termios;

enum class SerialIo : uint8_t {
  Ok,           // done; a read may have ended by a time-out with fewer bytes, even none
  Failed,       // the port reported an error, or a write did not finish in its time
  Interrupted,  // Interrupt() was called
};

// The device that "COM<n>" names, for COM1 to COM4: the environment variable PROLARCH_COM<n>
// when set; else the value "COM<n>" under "SOFTWARE\Prolarch\Serial Ports" in the settings
// store when there is one; else /dev/ttyS0 to /dev/ttyS3. Empty for any other number.
std::string ComPortDevicePath(uint8_t comPort);

// One serial device, opened for this process alone. One thread uses the port at a time,
// except Interrupt(), which any thread may call to end a blocked read or write at once.
class SerialPort {
public:
  using Duration = MonotonicClock::Duration;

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
  // How many received bytes wait to be read; 0 when the port cannot tell.
  size_t BytesWaiting();

  bool GetLineSettings(DCB& settings);
  // RtsControl::Toggle uses the driver's RS-485 mode when it has one, otherwise the port
  // raises RTS around every write itself. What comes in meanwhile (the line's echo of the
  // bytes written, where the converter passes it) is read like anything else.
  bool SetLineSettings(const DCB& settings);
  void SetTimeouts(const COMMTIMEOUTS& timeouts) { timeouts_ = timeouts; }

  // Modem lines. Best effort: a pseudo-terminal has none, and the result says so.
  bool SetDtr(bool on);
  bool SetRts(bool on);

  // Writes all `size` bytes and waits until they have left the port.
  SerialIo Write(const uint8_t* bytes, size_t size);
  // Reads up to `capacity` bytes within the read time-outs; `received` gets the count. A read
  // that fails returns no sooner than its total time-out would have ended it, so that a caller
  // reading in a loop does not spin on a line that fails at once (a pulled adapter, a hang-up).
  SerialIo Read(uint8_t* buffer, size_t capacity, size_t& received);
  // Waits until received bytes can be read (`ready`) or the deadline on the port's clock
  // passes, without reading them.
  SerialIo WaitReadable(Duration deadline, bool& ready);

  // Why the last open, set-up, read or write failed, in the system's words.
  const std::string& LastError() const { return lastError_; }

  // Ends the current wait of a read or write, and every later one, with Interrupted until
  // the port is opened again.
  void Interrupt();

private:
  bool ApplyModemLine(int line, bool on);
  // The terminal's current settings; false (with the reason kept) when they cannot be read.
  bool ReadTerminalSettings(termios& tio);
  // Keeps `reason` as the last error; returns Failed.
  SerialIo Fail(std::string reason);
  // Waits, without looking at the port, until the deadline or the wake-up.
  SerialIo Pause(Duration deadline);
  SerialIo WaitUntilSent(Duration deadline, bool hasDeadline);
  // Waits until `fd_` is ready for `events`, the wake-up fires, or the deadline passes.
  // Returns Ok when ready or timed out (`timedOut` tells which).
  SerialIo WaitFor(short events, Duration deadline, bool hasDeadline, bool& timedOut);

  MonotonicClock& clock_;
  int fd_ = -1;
  int wakeFd_ = -1;
  COMMTIMEOUTS timeouts_{};
  DtrControl dtrControl_ = DtrControl::Enable;
  RtsControl rtsControl_ = RtsControl::Enable;
  bool rtsAroundWrite_ = false;
  std::string lastError_;
};
