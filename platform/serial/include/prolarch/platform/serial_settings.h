#pragma once
#include <cstdint>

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
