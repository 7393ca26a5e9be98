#pragma once
#include <cstdint>
#include <memory>

#include <prolarch/kvn_message.h>
#include <prolarch/linkbus/linkbus_mgr.h>
#include <prolarch/user_data.h>
#include <prolarch/xldr/link_callbacks.h>

// Receives the link's two callbacks on the user-interface thread.
class LINK_LISTENER {
public:
  virtual ~LINK_LISTENER() = default;
  virtual void OnCommStatus(unsigned char unused, uint32_t sequence, unsigned char status) = 0;
  virtual void OnCommMessage(KVN_MESSAGE* message) = 0;
};

// The link to the panel as the program uses it: one connection at a time, messages sent
// without asking for a reply (DataRequest gives the message's sequence number, 0 when it was
// not queued). Tests put a scripted link in its place.
class LINK : public LinkSender {
public:
  virtual bool Connect(LINK_LISTENER& listener, unsigned char commPort, HARDWARE_485 hardware, bool manualRts) = 0;
  virtual void Disconnect() = 0;
  virtual bool SetDebugLogging(bool on, bool includeControl, LINKBUS_LOG_LIST* list) = 0;
};

// The process's RS-485 link: its callbacks reach the listener through `dispatcher`, on the
// thread that runs it; `clock` (null: the system's) times the poll cycle. The process has one
// link: make one of these at a time.
std::unique_ptr<LINK> MakeProcessLink(MonotonicClock* clock, LINKBUS_DISPATCHER& dispatcher);
