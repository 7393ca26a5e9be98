#include <prolarch/xldr/link_callbacks.h>

#include <prolarch/qx7391/received_reply.h>
#include <prolarch/xldr/own_strings.h>
#include <prolarch/xldr/transfer_operation.h>

void LinkCallbacks::SetCurrentOperation(TransferOperation* operation, uint8_t node) {
  operation_ = operation;
  node_ = node;
}

bool LinkCallbacks::OperationRunning() const { return operation_ != nullptr && !operation_->IsIdle(); }

void LinkCallbacks::LogPortFault() {
  if (portFaultLogged_ || !OperationRunning()) return;
  const std::string fault = link_.PortFault();
  if (fault.empty()) return;
  portFaultLogged_ = true;
  log_.LogText(FormatWithText(LoadXldrText(xldr_text::kCommPortFailed, TextSource::Own), fault), LogColour::Error,
               node_);
}

bool LinkCallbacks::CountFailure() {
  if (++failures_ < kFailuresPerLine) return false;
  failures_ = 0;
  return true;
}

void LinkCallbacks::CountFailedCycle(unsigned char status) {
  if (status == LINKBUS_STATUS_NO_REPLY) LogPortFault();
  // A run of bad cycles makes one line per fifty.
  if (CountFailure() && OperationRunning()) {
    const uint32_t text =
        status == LINKBUS_STATUS_BAD_REPLY ? xldr_text::kBadChecksums : xldr_text::kPanelNotResponding;
    log_.LogId(text, TextSource::Own, LogColour::Error, node_);
  }
}

void LinkCallbacks::OnCommStatus(unsigned char unused, uint32_t sequence, unsigned char status) {
  switch (status) {
    case LINKBUS_STATUS_GOOD:
    case LINKBUS_STATUS_GOOD_UNCONFIRMED:
      // An acknowledge proves the line, not the answer awaited: the operation says when it has
      // that. A poll's (sequence 0) tells it that the panel had nothing to send.
      if (operation_ != nullptr) operation_->OnDataStatus(unused, sequence, status);
      return;
    case LINKBUS_STATUS_BAD_REPLY:
    case LINKBUS_STATUS_NO_REPLY:
      CountFailedCycle(status);
      if (operation_ != nullptr) operation_->OnDataStatus(unused, sequence, status);
      return;
    default:
      // A failed write is logged every time (a failing port fails a cycle no more than about
      // once a second); the operation sends again on its own deadline.
      LogPortFault();
      CountFailure();
      if (OperationRunning()) log_.LogId(xldr_text::kPanelNotResponding, TextSource::Own, LogColour::Error, node_);
      return;
  }
}

void LinkCallbacks::OnCommMessage(const KVN_MESSAGE* frame) {
  // A reply of another length than its kind's gained or lost bytes on the line: it is as
  // damaged as one with a bad checksum, and proves no working line.
  if (QX7391_RECEIVED_REPLY reply; reply.Read(frame) && !reply.LengthHolds()) {
    CountFailedCycle(LINKBUS_STATUS_BAD_REPLY);
    // The operation learns that the line damages answers; the reply is of no cycle of its own.
    if (operation_ != nullptr) operation_->OnDataStatus(0, 0, LINKBUS_STATUS_BAD_REPLY);
    return;
  }
  if (operation_ != nullptr && frame != nullptr) operation_->OnMessage(frame);
}

namespace {
// The link calls plain functions; they reach the callbacks of the current connection.
LinkCallbacks* connectedCallbacks = nullptr;

void StatusTrampoline(unsigned char unused, uint32_t sequence, unsigned char status) {
  if (connectedCallbacks != nullptr) connectedCallbacks->OnCommStatus(unused, sequence, status);
}

void MessageTrampoline(KVN_MESSAGE* frame) {
  if (connectedCallbacks != nullptr) connectedCallbacks->OnCommMessage(frame);
}
}  // namespace

bool ConnectLink(LinkCallbacks& callbacks, unsigned char comPort, HARDWARE_485 hardware, bool manualRts,
                 LINKBUS_DISPATCHER& dispatcher, MonotonicClock* clock) {
  callbacks.ResetFailureCount();
  // The callbacks run on this thread, later: none can come before the pointer is set.
  if (!LINKBUS_MGR::Connect(StatusTrampoline, MessageTrampoline, comPort, nullptr, nullptr, hardware, manualRts,
                            dispatcher, clock)) {
    return false;
  }
  connectedCallbacks = &callbacks;
  return true;
}

void DisconnectLink() {
  LINKBUS_MGR::Disconnect();
  connectedCallbacks = nullptr;
}
