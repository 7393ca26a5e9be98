#pragma once
#include <cstdint>
#include <string>

#include <prolarch/kvn_message.h>
#include <prolarch/linkbus/linkbus_mgr.h>
#include <prolarch/user_data.h>
#include <prolarch/xldr/awaited_answers.h>
#include <prolarch/xldr/transfer_log.h>

class TransferOperation;

// How the transfer core sends a message to the panel: the link's sequence number for it,
// 0 when it was not queued.
class LinkSender {
public:
  virtual ~LinkSender() = default;
  virtual uint16_t DataRequest(const USER_DATA& message) = 0;
  // Why the port failed ("COM<n> (<device>): <reason>"); empty when it did not.
  virtual std::string PortFault() = 0;
};

// Sends through the process's link; the program times the panel's answers out itself, so it
// never asks the link to expect a reply.
class LinkbusSender final : public LinkSender {
public:
  uint16_t DataRequest(const USER_DATA& message) override { return LINKBUS_MGR::DataRequest(message, 0); }
  std::string PortFault() override { return LINKBUS_MGR::PortFault(); }
};

// The link's two callbacks during a transfer: they count communication failures, log them while
// an operation runs, and hand statuses and frames to the operation. A failure is a cycle that went
// wrong (a damaged answer, none where one was due, a line that did not fall quiet) or an answer the
// operation awaited in vain; only the awaited answer, taken, ends the run of them, so that a
// request whose answers keep coming damaged is named in the log while the tries go on.
class LinkCallbacks final : public AwaitedAnswers {
public:
  // Consecutive failed cycles of one kind that make one log line.
  static constexpr uint32_t kFailuresPerLine = 50;

  // `link` tells why its port failed.
  LinkCallbacks(TransferLog& log, LinkSender& link) : log_(log), link_(link) {}

  // The operation that statuses and frames go to (null for none), and the node the failure
  // lines name (0 for none).
  void SetCurrentOperation(TransferOperation* operation, uint8_t node);
  // For a new connection: no failures counted, the port's failure not yet named.
  void ResetFailureCount() {
    failures_ = 0;
    portFaultLogged_ = false;
  }

  void OnCommStatus(unsigned char unused, uint32_t sequence, unsigned char status);
  void OnCommMessage(const KVN_MESSAGE* frame);

  void Taken() override { failures_ = 0; }
  void Missing() override { CountFailedCycle(LINKBUS_STATUS_NO_REPLY); }
  void Wrong() override { CountFailedCycle(LINKBUS_STATUS_BAD_REPLY); }

private:
  // Counts one failure; true when it makes the count reach a log line (the count restarts).
  bool CountFailure();
  // A bad reply or no reply: counted, and one line per fifty while an operation runs.
  void CountFailedCycle(unsigned char status);
  // Names the port and the system's reason, once per connection, when the port failed.
  void LogPortFault();
  // Failure lines belong to a running operation: none before it starts or after it has ended.
  bool OperationRunning() const;

  TransferLog& log_;
  LinkSender& link_;
  bool portFaultLogged_ = false;
  TransferOperation* operation_ = nullptr;
  uint8_t node_ = 0;
  uint32_t failures_ = 0;
};

// Connects the process's link with its callbacks going to `callbacks` on the dispatcher's
// thread; false when the port cannot be opened. Null `clock` is the system's clock.
bool ConnectLink(LinkCallbacks& callbacks, unsigned char comPort, HARDWARE_485 hardware, bool manualRts,
                 LINKBUS_DISPATCHER& dispatcher, MonotonicClock* clock);
// Disconnects the link; callbacks still on their way are dropped.
void DisconnectLink();
