#pragma once
#include <cstdint>

#include <prolarch/export.h>
#include <prolarch/qx7391_annunciator_data.h>
#include <prolarch/qx7391_device_data.h>
#include <prolarch/qx7391_system_data.h>
#include <prolarch/qx7391_zone_data.h>
#include <prolarch/read_status_data.h>
#include <prolarch/user_data.h>

// The read requests sent to a panel and the decoders of its replies.
//
// Every Decode takes the payload (the frame after 0x40 and the function code) and the length
// of the message, the two code bytes counted and the link's checksum byte not. A reply of a
// fixed layout must have exactly its length (kReplyLength), the CCBE reply at least its header:
// any other frame is refused, the result is false and the record is not touched. Replies name
// points by their SCB index in the ten-loop layout.

// Request codes of the device and zone requests; the annunciator point request uses 0 for this
// point. The direction flag is 0 for this point and 1 for next or previous.
namespace qx7391_request {
inline constexpr uint8_t kThisPoint = 1;
inline constexpr uint8_t kThisAnnunciatorPoint = 0;
inline constexpr uint8_t kNextDetector = 18;
inline constexpr uint8_t kNextModule = 28;
inline constexpr uint8_t kPreviousDetector = 50;
inline constexpr uint8_t kPreviousModule = 60;
inline constexpr uint8_t kNextZone = 16;
inline constexpr uint8_t kPreviousZone = 48;
inline constexpr uint8_t kNextAnnunciatorPoint = 16;
inline constexpr uint8_t kPreviousAnnunciatorPoint = 48;
}  // namespace qx7391_request

// Reads a detector or module (40 41, 9 bytes); the reply is 40 51.
class PROLARCH_EXPORT QX7391_DEVICE_MESSAGE : public USER_DATA {
public:
  static constexpr unsigned int kRequestLength = 9;
  static constexpr uint32_t kReplyLength = 46;

  bool Encode(unsigned char* buffer, unsigned int size, unsigned int* length) const override;
  // The device type of payload [4], looked up in the device-type table, decides the events,
  // whether the disabled bit counts and whether the point always tracks.
  static bool Decode(const unsigned char* payload, uint32_t frameLength, QX7391_DEVICE_DATA* device);

  uint8_t directionFlag = 0;
  uint8_t scbIndex[2] = {};
  uint8_t requestCode = 0;
};

// Reads a zone (40 43, 9 bytes); the replies are the zone record 40 53 and its CCBE text 40 56.
class PROLARCH_EXPORT QX7391_ZONE_MESSAGE : public USER_DATA {
public:
  static constexpr unsigned int kRequestLength = 9;
  static constexpr uint32_t kReplyLength = 43;
  // The CCBE reply's header: the text follows it.
  static constexpr uint32_t kCcbeHeaderLength = 5;
  static constexpr uint32_t kCcbeTextLimit = 80;

  bool Encode(unsigned char* buffer, unsigned int size, unsigned int* length) const override;
  static bool Decode(const unsigned char* payload, uint32_t frameLength, QX7391_ZONE_DATA* zone);
  // The CCBE text is the frame after its header (the checksum byte left out of the length),
  // at most 80 characters, up to a zero byte.
  static bool DecodeCCBE(const unsigned char* payload, uint32_t frameLength, QX7391_ZONE_DATA* zone);

  uint8_t directionFlag = 0;
  uint8_t scbIndex[2] = {};
  uint8_t requestCode = 0;
};

// Reads the node's system record (40 42, and 01 when built with true); the reply is 40 52.
class PROLARCH_EXPORT QX7391_SYSTEM_MESSAGE : public USER_DATA {
public:
  static constexpr uint32_t kReplyLength = 110;

  explicit QX7391_SYSTEM_MESSAGE(bool flag = false) : flag_(flag) {}

  bool Encode(unsigned char* buffer, unsigned int size, unsigned int* length) const override;
  static bool Decode(const unsigned char* payload, uint32_t frameLength, QX7391_SYSTEM_DATA* system);

private:
  bool flag_;
};

// Reads an annunciator point (40 40, 6 bytes); the reply is 40 50.
class PROLARCH_EXPORT QX7391_ANNUNCIATOR_MESSAGE : public USER_DATA {
public:
  static constexpr unsigned int kRequestLength = 6;
  static constexpr uint32_t kReplyLength = 27;

  bool Encode(unsigned char* buffer, unsigned int size, unsigned int* length) const override;
  static bool Decode(const unsigned char* payload, uint32_t frameLength, QX7391_ANNUNCIATOR_DATA* point);

  uint8_t directionFlag = 0;
  uint8_t scbIndex[2] = {};
  uint8_t requestCode = 0;
};

// Reads an annunciator panel (40 44, 5 bytes); the reply is 40 55.
class PROLARCH_EXPORT QX7391_ANNUN_PANEL_MESSAGE : public USER_DATA {
public:
  static constexpr unsigned int kRequestLength = 5;
  static constexpr uint32_t kReplyLength = 27;

  bool Encode(unsigned char* buffer, unsigned int size, unsigned int* length) const override;
  static bool Decode(const unsigned char* payload, uint32_t frameLength, QX7391_ANNUNCIATOR_DATA* panel);

  uint8_t directionFlag = 0;
  uint8_t scbIndex[2] = {};
};

// The panel's answer to a request it cannot serve (40 54): the point and the reason.
class PROLARCH_EXPORT QX7391_INVALID_REQUEST_MESSAGE : public USER_DATA {
public:
  static constexpr uint32_t kReplyLength = 5;

  // Decode-only: writes nothing and gives length 0.
  bool Encode(unsigned char* buffer, unsigned int size, unsigned int* length) const override;
  static bool Decode(const unsigned char* payload, uint32_t frameLength, READ_STATUS_DATA* point);
};
