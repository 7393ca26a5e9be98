#pragma once
#include <cstdint>

#include <prolarch/kelva_net_user.h>
#include <prolarch/kvn_message.h>
#include <prolarch/platform/monotonic_clock.h>

class TransferManager;

// Posted steps of the upload's save chain and the download's load chain.
namespace xldr_step {
inline constexpr uint32_t kSaveSystem = 32791;
inline constexpr uint32_t kSaveDetectors = 32792;
inline constexpr uint32_t kSaveModules = 32793;
inline constexpr uint32_t kSaveZones = 32794;
inline constexpr uint32_t kSaveAnnunciators = 32795;
inline constexpr uint32_t kSaveAnnunPoints = 32796;
inline constexpr uint32_t kLoadSystem = 32797;
inline constexpr uint32_t kLoadDetectors = 32798;
inline constexpr uint32_t kLoadModules = 32799;
inline constexpr uint32_t kLoadZones = 32800;
inline constexpr uint32_t kLoadAnnunciators = 32801;
inline constexpr uint32_t kLoadAnnunPoints = 32802;
}  // namespace xldr_step

// Results of InitXldrOperation and Abort.
enum XLDR_OP_RESULT : int32_t {
  XLDR_OP_STARTED = 0,
  XLDR_OP_NOT_IDLE = 4,
  XLDR_OP_IDLE = 5,
  XLDR_OP_UNKNOWN_TYPE = 6,
  XLDR_OP_VERSION_UNREADABLE = 9,
  XLDR_OP_VERSION_UNSUPPORTED = 10,
};

// One transfer that the scheduler starts and drives. Everything runs on the event loop's
// thread. Destroying an operation takes it off the scheduler's lists.
class TransferOperation {
public:
  TransferOperation(const TransferOperation&) = delete;
  TransferOperation& operator=(const TransferOperation&) = delete;

  // A status of the link for the message with that sequence number.
  virtual void OnDataStatus(unsigned char unused, uint32_t sequence, unsigned char status) = 0;
  // A frame from the panel; valid only during the call.
  virtual void OnMessage(const KVN_MESSAGE* frame) = 0;
  // Called every 10 ms while the operation is active: sends when its deadline has passed.
  virtual void Pump() = 0;
  // Ends a running operation as aborted: XLDR_OP_STARTED, or XLDR_OP_IDLE when idle.
  virtual XLDR_OP_RESULT Abort() = 0;
  virtual bool IsIdle() const = 0;
  // Starts the transfer of `operationType` (the scheduler's transfer kind).
  virtual XLDR_OP_RESULT InitXldrOperation(uint32_t operationType, uint8_t first, uint8_t second,
                                           uint32_t flags) = 0;
  virtual void OnSaveStep(uint32_t message, int32_t lParam) = 0;
  virtual void OnLoadStep(uint32_t message, int32_t lParam) = 0;
  virtual void ComputeBlockTotal() = 0;

  uint8_t Node() const { return node_; }
  int8_t DisplaySlot() const { return slot_; }
  uint32_t BlockTotal() const { return blockTotal_; }
  uint32_t BlocksDone() const { return blocksDone_; }

protected:
  TransferOperation(TransferManager& manager, uint8_t node) : manager_(manager), node_(node) {}
  virtual ~TransferOperation();

  MonotonicClock::Duration Now() const;

  TransferManager& manager_;
  int8_t slot_ = -1;              // display slot, -1 when none
  uint16_t lastSequence_ = 0;     // of the last message sent
  bool aborted_ = false;
  const uint8_t node_;
  KELVA_NODE nodeType_ = KELVA_NODE_NONE;  // known once the panel has answered
  MonotonicClock::Duration deadline_{};
  uint32_t blockTotal_ = 100;
  uint32_t blocksDone_ = 1;
};
