#include <prolarch/linkbus/linkbus_mgr.h>

#include <prolarch/platform/serial_port.h>

#include <atomic>
#include <functional>
#include <memory>
#include <system_error>
#include <thread>

#include "frame.h"
#include "frame_queue.h"
#include "link_port.h"
#include "poll_cycle.h"

namespace linkbus {
namespace {

// The read time-outs bound a cycle: at most 100 ms between bytes and 8 ms x 135 + 20 ms in
// all. With manual RTS the write time-out bounds how long the transmitter stays switched on.
COMMTIMEOUTS DefaultTimeouts(bool manualRts) {
  COMMTIMEOUTS timeouts;
  timeouts.readIntervalTimeout = 100;
  timeouts.readTotalTimeoutMultiplier = 8;
  timeouts.readTotalTimeoutConstant = 20;
  timeouts.writeTotalTimeoutMultiplier = manualRts ? 5 : 0;
  timeouts.writeTotalTimeoutConstant = manualRts ? 6 : 0;
  return timeouts;
}

// The port's own settings changed to 2400 baud 8N1 without flow control; its parity check
// stays as it was.
DCB DefaultLineSettings(DCB settings, HARDWARE_485 hardware, bool manualRts) {
  settings.baudRate = 2400;
  settings.byteSize = 8;
  settings.parity = SerialParity::None;
  settings.stopBits = SerialStopBits::One;
  settings.ctsFlowControl = false;
  settings.xonXoffOut = false;
  settings.xonXoffIn = false;
  settings.dtrControl = DtrControl::Disable;
  settings.rtsControl = hardware != HARDWARE_485_RTS_SWITCHED ? RtsControl::Disable
                        : manualRts                           ? RtsControl::Enable
                                                              : RtsControl::Toggle;
  return settings;
}

struct ProcessLink;

// Posts what a cycle reports to the connecting thread's dispatcher.
class DispatchedReports final : public CycleReports {
public:
  DispatchedReports(ProcessLink& link, LINKBUS_DISPATCHER& dispatcher) : link_(link), dispatcher_(dispatcher) {}
  void Status(uint16_t sequence, LINKBUS_STATUS status) override;
  void FrameReceived() override;
  void LogLine(std::string line) override;

private:
  ProcessLink& link_;
  LINKBUS_DISPATCHER& dispatcher_;
};

// One connection: the open port and the comms thread that polls through it.
struct Connection {
  Connection(ProcessLink& link, LINKBUS_DISPATCHER& dispatcher, MonotonicClock& clock)
      : port(clock), linkPort(port), reports(link, dispatcher) {}

  SerialPort port;
  SerialLinkPort linkPort;
  DispatchedReports reports;
  std::atomic<bool> stop{false};
  std::thread thread;
};

// All state is process-wide: one link per process.
struct ProcessLink {
  std::atomic<bool> connected{false};
  FrameQueue transmit;
  FrameQueue receive;
  std::atomic<uint16_t> sequence{0};
  LastBlockRequest lastRequest;
  LogSwitches log;
  // Kept until the next Connect; read where the posted work runs.
  std::atomic<LINKBUS_STATUS_CALLBACK> statusCallback{nullptr};
  std::atomic<LINKBUS_MESSAGE_CALLBACK> messageCallback{nullptr};
  std::atomic<LINKBUS_LOG_LIST*> logList{nullptr};
  std::unique_ptr<Connection> connection;
};

ProcessLink& Link() {
  static ProcessLink link;
  return link;
}

void DispatchedReports::Status(uint16_t sequence, LINKBUS_STATUS status) {
  dispatcher_.Post([&link = link_, sequence, status] {
    if (const LINKBUS_STATUS_CALLBACK callback = link.statusCallback.load()) callback(0, sequence, status);
  });
}

// Each received frame is announced once; the announcement hands over the oldest frame, and
// only while connected (frames left at a disconnect are dropped by the next Connect).
void DispatchedReports::FrameReceived() {
  dispatcher_.Post([&link = link_] {
    if (!link.connected.load()) return;
    KVN_MESSAGE frame;
    if (!link.receive.TryPop(frame)) return;
    if (const LINKBUS_MESSAGE_CALLBACK callback = link.messageCallback.load()) callback(&frame);
  });
}

void DispatchedReports::LogLine(std::string line) {
  dispatcher_.Post([&link = link_, line = std::move(line)] {
    if (LINKBUS_LOG_LIST* list = link.logList.load()) list->InsertAtTop(line);
  });
}

void RunCommsThread(ProcessLink& link, Connection& connection, MonotonicClock& clock, LinkOptions options) {
  PollCycle cycle(connection.linkPort, link.transmit, link.receive, connection.reports, clock, options, link.log,
                  link.lastRequest);
  while (!connection.stop.load()) cycle.Run();
}

}  // namespace
}  // namespace linkbus

using namespace linkbus;

bool LINKBUS_MGR::Connect(LINKBUS_STATUS_CALLBACK statusCallback, LINKBUS_MESSAGE_CALLBACK messageCallback,
                          unsigned char comPort, const COMMTIMEOUTS* timeouts, const DCB* dcb,
                          HARDWARE_485 hardware, bool manualRts, LINKBUS_DISPATCHER& dispatcher,
                          MonotonicClock* clock) {
  ProcessLink& link = Link();
  if (link.connected.load()) return false;
  link.transmit.Clear();
  link.receive.Clear();

  MonotonicClock& time = clock != nullptr ? *clock : SystemMonotonicClock();
  // Any failure below destroys the connection, which closes the port again.
  auto connection = std::make_unique<Connection>(link, dispatcher, time);
  SerialPort& port = connection->port;
  if (!port.Open(ComPortDevicePath(comPort))) return false;
  port.Purge(true, true);

  DCB settings;
  if (dcb != nullptr) {
    settings = *dcb;
  } else if (!port.GetLineSettings(settings)) {
    return false;
  } else {
    settings = DefaultLineSettings(settings, hardware, manualRts);
  }
  if (!port.SetLineSettings(settings)) return false;
  port.SetTimeouts(timeouts != nullptr ? *timeouts : DefaultTimeouts(manualRts));

  link.statusCallback = statusCallback;
  link.messageCallback = messageCallback;
  link.transmit.Clear();
  link.receive.Clear();
  const LinkOptions options{hardware, manualRts};
  try {
    connection->thread = std::thread(RunCommsThread, std::ref(link), std::ref(*connection), std::ref(time), options);
  } catch (const std::system_error&) {
    return false;
  }
  link.connection = std::move(connection);
  link.connected = true;
  return true;
}

void LINKBUS_MGR::Disconnect() {
  ProcessLink& link = Link();
  if (!link.connected.load()) return;
  Connection& connection = *link.connection;
  connection.stop = true;
  connection.port.Interrupt();
  connection.thread.join();
  link.connection.reset();
  link.connected = false;
}

uint16_t LINKBUS_MGR::DataRequest(const USER_DATA& message, int32_t expectReply) {
  ProcessLink& link = Link();
  if (!link.connected.load()) return 0;
  KVN_MESSAGE record;
  if (!EncodeRequest(message, expectReply, record)) return 0;
  record.sequence = NextSequence(link.sequence);
  link.transmit.Push(record);
  return record.sequence;
}

bool LINKBUS_MGR::SetDebugLogging(bool on, bool includeControl, LINKBUS_LOG_LIST* listBox) {
  ProcessLink& link = Link();
  link.log.includeControl = includeControl;
  if (listBox != nullptr) link.logList = listBox;
  if (!on) {
    link.log.on = false;
    return true;
  }
  if (link.logList.load() == nullptr) return false;
  link.log.on = true;
  return true;
}
