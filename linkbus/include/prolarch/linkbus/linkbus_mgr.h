#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include <prolarch/export.h>
#include <prolarch/kvn_message.h>
#include <prolarch/platform/monotonic_clock.h>
#include <prolarch/platform/serial_settings.h>
#include <prolarch/user_data.h>

// The RS-485 converter between the serial port and the panel network.
enum HARDWARE_485 : int32_t {
  HARDWARE_485_RTS_SWITCHED = 1,  // the transmitter follows the RTS line
  HARDWARE_485_NO_RTS = 2,        // needs no switching; RTS is held off
};

// Outcome of a poll cycle, the status callback's third argument.
enum LINKBUS_STATUS : uint8_t {
  LINKBUS_STATUS_GOOD = 0,          // sent, and acknowledged (or, where a reply was asked for, answered)
  LINKBUS_STATUS_WRITE_FAILED = 1,  // the port refused the frame three times
  // Acknowledged while the line had lately shown strays, noise, damage or an unanswered
  // message: a stray beyond the link's bounds may have been taken for the acknowledge, and only
  // what the panel holds can confirm it.
  LINKBUS_STATUS_GOOD_UNCONFIRMED = 2,
  LINKBUS_STATUS_BAD_REPLY = 30,    // bad checksum, or an acknowledge where a reply was asked for
  LINKBUS_STATUS_NO_REPLY = 31,     // the panel neither acknowledged nor answered, or the read failed
};

// (always 0, sequence number of the message whose cycle ended or 0, status)
using LINKBUS_STATUS_CALLBACK = void (*)(unsigned char, uint32_t, unsigned char);
// A received frame; it is valid only during the call.
using LINKBUS_MESSAGE_CALLBACK = void (*)(KVN_MESSAGE*);

// Runs work on the thread that connected, in the order it was posted. The comms thread posts
// every callback and log line through it; the caller keeps it alive while connected and
// until it has run what was posted. While much posted work waits to run, the comms thread
// waits for it: a caller that falls behind slows the link rather than piling work up.
class LINKBUS_DISPATCHER {
public:
  virtual ~LINKBUS_DISPATCHER() = default;
  virtual void Post(std::function<void()> task) = 0;
};

// Where logged traffic goes: each new line on top, so the newest stands first. A list that
// ends tells the link, which then writes into it no more.
class PROLARCH_EXPORT LINKBUS_LOG_LIST {
public:
  LINKBUS_LOG_LIST() = default;
  LINKBUS_LOG_LIST(const LINKBUS_LOG_LIST&) = delete;
  LINKBUS_LOG_LIST& operator=(const LINKBUS_LOG_LIST&) = delete;
  virtual ~LINKBUS_LOG_LIST();
  virtual void InsertAtTop(const std::string& line) = 0;
};

// The one link of this process to the panel network.
class PROLARCH_EXPORT LINKBUS_MGR {
public:
  LINKBUS_MGR() = delete;

  // Opens "COM<comPort>", sets it up and starts polling. Null `timeouts` or `dcb` select the
  // link's defaults (2400 baud 8N1). A null `clock` is the system's steady clock.
  // False when already connected or when the port cannot be opened or set up.
  static bool Connect(LINKBUS_STATUS_CALLBACK statusCallback, LINKBUS_MESSAGE_CALLBACK messageCallback,
                      unsigned char comPort, const COMMTIMEOUTS* timeouts, const DCB* dcb,
                      HARDWARE_485 hardware, bool manualRts, LINKBUS_DISPATCHER& dispatcher,
                      MonotonicClock* clock = nullptr);
  // Stops polling and closes the port; messages not yet sent are never sent. A process that
  // ends while connected stops the link the same way.
  static void Disconnect();
  // Encodes the message at once and queues it; returns its sequence number (never 0), or 0
  // when not connected or when the message does not fit in a frame (nothing is queued).
  static uint16_t DataRequest(const USER_DATA& message, int32_t expectReply);
  // Switches logging of the traffic into `listBox` (null keeps the list given before).
  // False when logging is asked for and no list is known.
  static bool SetDebugLogging(bool on, bool includeControl, LINKBUS_LOG_LIST* listBox);
  // Why the port failed, as "COM<n> (<device>): <the system's reason>": the last Connect that
  // could not open or set up its port, or the port's latest failed write or read since.
  // Empty when neither happened.
  static std::string PortFault();
};
