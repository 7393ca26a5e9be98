#include "link.h"

namespace {

class PROCESS_LINK final : public LINK {
public:
  PROCESS_LINK(MonotonicClock* clock, LINKBUS_DISPATCHER& dispatcher) : clock_(clock), dispatcher_(dispatcher) {}
  ~PROCESS_LINK() override {
    LINKBUS_MGR::Disconnect();
    listener_ = nullptr;
  }

  bool Connect(LINK_LISTENER& listener, unsigned char commPort, HARDWARE_485 hardware, bool manualRts) override {
    listener_ = &listener;
    return LINKBUS_MGR::Connect(OnStatus, OnMessage, commPort, nullptr, nullptr, hardware, manualRts, dispatcher_, clock_);
  }
  // Callbacks posted before the link stopped may still come; the listener ignores what does not
  // fit its state.
  void Disconnect() override { LINKBUS_MGR::Disconnect(); }
  uint16_t DataRequest(const USER_DATA& message) override { return LINKBUS_MGR::DataRequest(message, 0); }
  std::string PortFault() override { return LINKBUS_MGR::PortFault(); }
  bool SetDebugLogging(bool on, bool includeControl, LINKBUS_LOG_LIST* list) override {
    return LINKBUS_MGR::SetDebugLogging(on, includeControl, list);
  }

private:
  static void OnStatus(unsigned char unused, uint32_t sequence, unsigned char status) {
    if (listener_ != nullptr) listener_->OnCommStatus(unused, sequence, status);
  }
  static void OnMessage(KVN_MESSAGE* message) {
    if (listener_ != nullptr) listener_->OnCommMessage(message);
  }

  static inline LINK_LISTENER* listener_ = nullptr;
  MonotonicClock* clock_;
  LINKBUS_DISPATCHER& dispatcher_;
};

}  // namespace

std::unique_ptr<LINK> MakeProcessLink(MonotonicClock* clock, LINKBUS_DISPATCHER& dispatcher) {
  return std::make_unique<PROCESS_LINK>(clock, dispatcher);
}
