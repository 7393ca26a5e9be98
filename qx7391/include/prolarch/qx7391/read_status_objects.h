#pragma once
#include <cstdint>

#include <prolarch/export.h>
#include <prolarch/kelva_net_user.h>
#include <prolarch/kvn_message.h>
#include <prolarch/qx7391_annunciator_data.h>
#include <prolarch/qx7391_device_data.h>
#include <prolarch/qx7391_system_data.h>
#include <prolarch/qx7391_zone_data.h>
#include <prolarch/read_status_data.h>
#include <prolarch/user_data.h>

// One point of a panel read one request at a time: the object builds the read request for this,
// the next or the previous point, decodes the panel's replies handed to it into the record it
// owns, and reports when data has arrived. It also builds the programming message for a
// caller's record. Messages it creates are the caller's to send and delete.
//
// Objects own their record, so they are not copied.
class PROLARCH_EXPORT READ_STATUS_OBJECT {
public:
  // Directions of ReadStatusRequest; any other value means previous.
  static constexpr int kThisPoint = 0;
  static constexpr int kNextPoint = 1;

  READ_STATUS_OBJECT(const READ_STATUS_OBJECT&) = delete;
  READ_STATUS_OBJECT& operator=(const READ_STATUS_OBJECT&) = delete;
  virtual ~READ_STATUS_OBJECT() = default;

  // Takes a received frame (valid during the call) and decodes it when it is one of this
  // object's replies; other frames, and replies too short for their layout, change nothing.
  virtual void DataIndication(KVN_MESSAGE* message) = 0;
  virtual void ReadStatusRequest(int direction, USER_DATA*& request) = 0;
  // Clears the data-received flag when it is set; the record stays the object's.
  virtual READ_STATUS_DATA* ReadStatusUpdate() = 0;
  virtual bool ReadStatusDataReceived() { return dataReceived_ != 0; }

protected:
  READ_STATUS_OBJECT() = default;

  // The received frame without its trailing checksum byte; false for a frame too short to
  // carry a function code.
  static bool FrameOf(const KVN_MESSAGE* message, const unsigned char*& frame, uint32_t& length);

  uint8_t dataReceived_ = 0;
  uint32_t reserved_ = 0;
};

class PROLARCH_EXPORT QX7391_ANNUNCIATOR_OBJECT : public READ_STATUS_OBJECT {
public:
  QX7391_ANNUNCIATOR_OBJECT(int annunciator, int point);

  void DataIndication(KVN_MESSAGE* message) override;
  // A point of 0 or less reads the annunciator panel, whatever the direction.
  void ReadStatusRequest(int direction, USER_DATA*& request) override;
  READ_STATUS_DATA* ReadStatusUpdate() override;
  // A panel message when the record's addr2 is 0, else a point message.
  void ProgramPoint(const QX7391_ANNUNCIATOR_DATA* record, USER_DATA*& message) const;

private:
  QX7391_ANNUNCIATOR_DATA record_;
  int annunciator_;
  int point_;
  uint8_t index_[2] = {};  // of the point given at construction
};

class PROLARCH_EXPORT QX7391_DEVICE_OBJECT : public READ_STATUS_OBJECT {
public:
  // Point type 1 for a detector, 2 for a module.
  QX7391_DEVICE_OBJECT(KELVA_NODE nodeType, int pointType, int loop, int device);

  // The reply's binary CBE is also kept as text, in the node's layout.
  void DataIndication(KVN_MESSAGE* message) override;
  // Next and previous move through the node's loops and stop at its first and last device.
  void ReadStatusRequest(int direction, USER_DATA*& request) override;
  READ_STATUS_DATA* ReadStatusUpdate() override;
  void ProgramPoint(const QX7391_DEVICE_DATA* record, USER_DATA*& message) const;

private:
  QX7391_DEVICE_DATA record_;
  KELVA_NODE nodeType_;
  int pointType_;
  int loop_;
  int device_;
};

// A zone arrives in two replies, the record and its CCBE text; data has arrived when both have.
class PROLARCH_EXPORT QX7391_ZONE_OBJECT : public READ_STATUS_OBJECT {
public:
  QX7391_ZONE_OBJECT(KELVA_NODE nodeType, int zone);

  void DataIndication(KVN_MESSAGE* message) override;
  void ReadStatusRequest(int direction, USER_DATA*& request) override;
  // Also clears both parts.
  READ_STATUS_DATA* ReadStatusUpdate() override;
  void ProgramPoint(const QX7391_ZONE_DATA* record, USER_DATA*& message) const;
  void ProgramCCBE(const QX7391_ZONE_DATA* record, USER_DATA*& message) const;

private:
  QX7391_ZONE_DATA record_;
  KELVA_NODE nodeType_;
  uint8_t index_[2] = {};
  uint8_t zoneReceived_ = 0;
  uint8_t ccbeReceived_ = 0;
};

class PROLARCH_EXPORT QX7391_SYSTEM_OBJECT : public READ_STATUS_OBJECT {
public:
  // The system record reads the same for either layout.
  explicit QX7391_SYSTEM_OBJECT(KELVA_NODE nodeType);

  void DataIndication(KVN_MESSAGE* message) override;
  // Always the system request of an upload, whatever the direction.
  void ReadStatusRequest(int direction, USER_DATA*& request) override;
  READ_STATUS_DATA* ReadStatusUpdate() override;
  void ProgramPoint(const QX7391_SYSTEM_DATA* record, USER_DATA*& message) const;

private:
  QX7391_SYSTEM_DATA record_;
};
