#pragma once
#include <cstdint>

#include <prolarch/current_event.h>
#include <prolarch/export.h>
#include <prolarch/general_system_status.h>
#include <prolarch/network_statistics.h>
#include <prolarch/qx7391_event.h>
#include <prolarch/user_data.h>

// Messages of the panel network's event service, for the network's workstation programs:
// fixed requests, and decoders that turn a panel's event, priority-signal, data-refresh and
// CCBE-status messages into event records.
//
// Every decoder takes the message's bytes and how many there are; a message shorter than its
// layout is refused (false) without touching the records. Points are named by their SCB index
// in the ten-loop layout; texts by number come from the string table, device types and trouble
// texts from the device-type table.

// Acknowledges a signal: 40 91 and the two bytes the sender stores.
class PROLARCH_EXPORT SIGNAL_ACK_MESS : public USER_DATA {
public:
  bool Encode(unsigned char* buffer, unsigned int size, unsigned int* length) const override;

  uint8_t signal[2] = {};
};

// 40 98.
class PROLARCH_EXPORT BLOCK_ACKNOWLEDGE_MESS : public USER_DATA {
public:
  bool Encode(unsigned char* buffer, unsigned int size, unsigned int* length) const override;
};

// 40 9B.
class PROLARCH_EXPORT REQUEST_STATUS_INFORMATION_MESS : public USER_DATA {
public:
  bool Encode(unsigned char* buffer, unsigned int size, unsigned int* length) const override;
};

// 40 A0.
class PROLARCH_EXPORT SIGNAL_SILENCE_MESS : public USER_DATA {
public:
  bool Encode(unsigned char* buffer, unsigned int size, unsigned int* length) const override;
};

// 40 A2.
class PROLARCH_EXPORT SYSTEM_RESET_MESS : public USER_DATA {
public:
  bool Encode(unsigned char* buffer, unsigned int size, unsigned int* length) const override;
};

// 40 AA.
class PROLARCH_EXPORT DATA_REFRESH_MESS : public USER_DATA {
public:
  bool Encode(unsigned char* buffer, unsigned int size, unsigned int* length) const override;
};

// The decode-only messages encode nothing: Encode writes nothing and gives length 0.

// A point's event. The caller sets the event's system number and node first.
class PROLARCH_EXPORT SIGNAL_INFORMATION_MESS : public USER_DATA {
public:
  static constexpr uint32_t kLength = 48;
  bool Encode(unsigned char* buffer, unsigned int size, unsigned int* length) const override;
  // True when an event was decoded: a message for this panel model (data [6] 0 or 4) with a
  // known event code (0x20 to 0x3B).
  static bool Decode(const unsigned char* data, uint32_t length, QX7391_EVENT*& event, bool withSystem);
};

// A node's counters and status flags.
class PROLARCH_EXPORT PRIORITY_SIGNAL_MESS : public USER_DATA {
public:
  static constexpr uint32_t kLength = 36;
  bool Encode(unsigned char* buffer, unsigned int size, unsigned int* length) const override;
  static bool Decode(const unsigned char* data, uint32_t length, int32_t& value, NODE_COUNTERS*& counters,
                     GENERAL_SYSTEM_STATUS*& status);
};

// The state of one point. The caller sets the event's site number and node first.
class PROLARCH_EXPORT QX7391_DATA_REFRESH_PACKET_MESS : public USER_DATA {
public:
  static constexpr uint32_t kLength = 4;
  bool Encode(unsigned char* buffer, unsigned int size, unsigned int* length) const override;
  // True when the point's status names an event.
  static bool Decode(const unsigned char* data, uint32_t length, CURRENT_EVENT*& event, bool withSystem);
};

// The state of a zone's CCBE equation, against the state the caller last knew (bit 1 of
// `flags`). The caller sets the event's site number first.
class PROLARCH_EXPORT CCBE_POINT_STATUS_MESS : public USER_DATA {
public:
  static constexpr uint32_t kLength = 4;
  bool Encode(unsigned char* buffer, unsigned int size, unsigned int* length) const override;
  // True when the state changed.
  static bool Decode(const unsigned char* data, uint32_t length, CURRENT_EVENT*& event, unsigned char flags,
                     bool withSystem);
};
