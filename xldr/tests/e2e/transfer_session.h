#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <prolarch/xldr/link_callbacks.h>
#include <prolarch/xldr/manual_event_loop.h>
#include <prolarch/xldr/message_log.h>
#include <prolarch/xldr/node_database.h>
#include <prolarch/xldr/node_transfer_operation.h>
#include <prolarch/xldr/transfer_manager.h>

// One transfer over the real link, run the way the program's main window runs it: connect
// the link on the panel's device, submit the operation, and at the scheduler's end report
// disconnect. The finished operation is kept for inspection.
class TransferSession final : public TransferManagerOwner, public AbortPrompt, public LogLineSink {
public:
  explicit TransferSession(MonotonicClock& clock);
  ~TransferSession() override;

  // False when the link cannot be connected to `device`.
  bool Start(const std::string& device, uint32_t kind, uint8_t node, const std::string& databasePath, uint32_t flags,
             TransferDatabase& database, ImageDatabase& tables);
  // Runs the program's loop until the scheduler reports the end; false when `limit` passes first.
  bool RunToEnd(MonotonicClock::Duration limit);

  const NodeTransferOperation& Operation() const { return *operation_; }
  // Whether a line of the log holds `text`.
  bool Logged(const std::string& text) const;

  std::vector<std::string> lines;  // oldest first
  std::vector<bool> activity;      // the scheduler's start and end reports

  void OnTransferActivity(bool active) override;
  void Show(const std::string&, const std::string&) override {}
  void Close() override {}
  void InsertAtTop(const std::string& line, LogColour) override { lines.push_back(line); }

  // The converter the link is set up for; set before Start.
  HARDWARE_485 hardware = HARDWARE_485_NO_RTS;
  bool manualRts = false;

  ManualEventLoop loop;
  TransferManager manager{loop, *this, *this};
  MessageLog log{*this};

private:
  LinkbusSender sender_;
  LinkCallbacks callbacks_{log, sender_};
  std::unique_ptr<NodeTransferOperation> operation_;
  bool connected_ = false;
  bool ended_ = false;
};
