#include "transfer_session.h"

#include <cstdlib>

#include <prolarch/xldr/resource_ids.h>

namespace {
// The port the sessions use; the settings store may not name it, the environment does.
constexpr unsigned char kComPort = 4;
}  // namespace

TransferSession::TransferSession(MonotonicClock& clock) : loop(clock) {
  manager.InitTransferManager();
}

TransferSession::~TransferSession() {
  if (connected_) DisconnectLink();
  manager.ShutdownTransferManager();
}

bool TransferSession::Start(const std::string& device, uint32_t kind, uint8_t node, const std::string& databasePath,
                            uint32_t flags, TransferDatabase& database, ImageDatabase& tables) {
  ::setenv("PROLARCH_COM4", device.c_str(), 1);
  log.SetStartOptions(kind, (flags & kFlagCreateDiagnosticImages) != 0, (flags & kFlagOnlyUploadDiagnosticInfo) != 0);
  if (!ConnectLink(callbacks_, kComPort, hardware, manualRts, loop, &loop.Clock())) return false;
  connected_ = true;
  operation_ = std::make_unique<NodeTransferOperation>(manager, node, sender_, log, database, tables, callbacks_);
  callbacks_.SetCurrentOperation(operation_.get(), node);
  XldrRequest request;
  request.entries.push_back({operation_.get(), node});
  request.transferKind = kind;
  request.databasePath = databasePath;
  request.flags = flags;
  return manager.SubmitXldr(request) == XLDR_MGR_OK;
}

void TransferSession::OnTransferActivity(bool active) {
  activity.push_back(active);
  if (active) return;
  DisconnectLink();
  connected_ = false;
  callbacks_.SetCurrentOperation(nullptr, 0);
  ended_ = true;
}

bool TransferSession::RunToEnd(MonotonicClock::Duration limit) {
  return loop.RunUntil([&] { return ended_; }, limit);
}

bool TransferSession::Logged(const std::string& text) const {
  for (const std::string& line : lines) {
    if (line.find(text) != std::string::npos) return true;
  }
  return false;
}
