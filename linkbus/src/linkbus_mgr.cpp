#include <prolarch/linkbus/linkbus_mgr.h>

#include <prolarch/platform/serial_port.h>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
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

// The link's time rules from the port's settings and read time-outs: how long a byte takes on
// the line; how long a cycle waits for an answer (a silent read of the longest reply); how late
// an answer may begin (twice that); how soon a line that gives an answer twice gives the copy;
// when an answer has ended.
LinkOptions OptionsFor(HARDWARE_485 hardware, bool manualRts, const DCB& settings, const COMMTIMEOUTS& timeouts) {
  using std::chrono::milliseconds;
  LinkOptions options{.hardware = hardware, .manualRts = manualRts};
  const int64_t bits = 1 + settings.byteSize + (settings.parity != SerialParity::None ? 1 : 0) +
                       (settings.stopBits == SerialStopBits::Two ? 2 : 1);
  if (settings.baudRate != 0) options.byteTime = std::chrono::nanoseconds(1'000'000'000LL * bits / settings.baudRate);
  const uint64_t silentRead =
      uint64_t{timeouts.readTotalTimeoutMultiplier} * kReadSize + timeouts.readTotalTimeoutConstant;
  options.answerWait = milliseconds(silentRead);
  options.lateWindow = milliseconds(2 * silentRead);
  options.copyWindow = milliseconds(5 * uint64_t{timeouts.readIntervalTimeout});
  options.quietTime = milliseconds(timeouts.readIntervalTimeout);
  return options;
}

// Work the comms thread has posted and the connecting thread has not yet run. Past the limit
// the comms thread waits for the caller to catch up; once closed (at the disconnect) it posts
// nothing more.
class PostedWork : public std::enable_shared_from_this<PostedWork> {
public:
  static constexpr size_t kLimit = 256;

  explicit PostedWork(LINKBUS_DISPATCHER& dispatcher) : dispatcher_(dispatcher) {}

  void Post(std::function<void()> task) {
    {
      std::unique_lock lock(mutex_);
      ran_.wait(lock, [&] { return closed_ || outstanding_ < kLimit; });
      if (closed_) return;
      ++outstanding_;
    }
    dispatcher_.Post([self = shared_from_this(), task = std::move(task)] {
      self->Ran();
      task();
    });
  }

  void Close() {
    std::lock_guard lock(mutex_);
    closed_ = true;
    ran_.notify_all();
  }

private:
  void Ran() {
    std::lock_guard lock(mutex_);
    --outstanding_;
    ran_.notify_all();
  }

  LINKBUS_DISPATCHER& dispatcher_;
  std::mutex mutex_;
  std::condition_variable ran_;
  size_t outstanding_ = 0;
  bool closed_ = false;
};

// The list that logged traffic goes to. Plain globals, so that a list that ends after the
// link's own state (at the process's end) can still tell it.
std::mutex logListMutex;
LINKBUS_LOG_LIST* logList = nullptr;

void InsertLogLine(const std::string& line) {
  std::lock_guard lock(logListMutex);
  if (logList != nullptr) logList->InsertAtTop(line);
}

// "COM<n> (<device>): <reason>".
std::string DescribeFault(unsigned char comPort, const std::string& device, const std::string& reason) {
  std::string text = "COM" + std::to_string(comPort);
  if (!device.empty()) text += " (" + device + ")";
  return text + ": " + reason;
}

struct ProcessLink;

// Posts what a cycle reports to the connecting thread's dispatcher.
class DispatchedReports final : public CycleReports {
public:
  DispatchedReports(ProcessLink& link, LINKBUS_DISPATCHER& dispatcher, const SerialPort& port, unsigned char comPort,
                    std::string device)
      : link_(link),
        work_(std::make_shared<PostedWork>(dispatcher)),
        port_(port),
        comPort_(comPort),
        device_(std::move(device)) {}
  void Status(uint16_t sequence, LINKBUS_STATUS status) override;
  void FrameReceived() override;
  void LogLine(std::string line) override;
  void PortFailed() override;
  void Close() { work_->Close(); }

private:
  ProcessLink& link_;
  std::shared_ptr<PostedWork> work_;
  const SerialPort& port_;
  const unsigned char comPort_;
  const std::string device_;
};

// One connection: the open port and the comms thread that polls through it.
struct Connection {
  Connection(ProcessLink& link, LINKBUS_DISPATCHER& dispatcher, MonotonicClock& clock, unsigned char comPort,
             const std::string& device)
      : port(clock), linkPort(port), reports(link, dispatcher, port, comPort, device) {}

  SerialPort port;
  SerialLinkPort linkPort;
  DispatchedReports reports;
  std::atomic<bool> stop{false};
  std::thread thread;
};

// All state is process-wide: one link per process.
struct ProcessLink {
  // Made first, the system's clock goes after the link at the process's end: the comms
  // thread may read it until it is stopped.
  ProcessLink() { SystemMonotonicClock(); }
  // A process that ends while connected stops the comms thread before its state goes.
  ~ProcessLink() { Stop(); }

  void Stop() {
    if (!connection) return;
    connection->stop = true;
    connection->reports.Close();
    connection->port.Interrupt();
    if (connection->thread.joinable()) connection->thread.join();
    connection.reset();
    connected = false;
  }

  void SetFault(std::string text) {
    std::lock_guard lock(faultMutex);
    fault = std::move(text);
  }

  std::atomic<bool> connected{false};
  FrameQueue transmit;
  FrameQueue receive;
  std::atomic<uint16_t> sequence{0};
  LastBlockRequest lastRequest;
  LogSwitches log;
  // Kept until the next Connect; read where the posted work runs.
  std::atomic<LINKBUS_STATUS_CALLBACK> statusCallback{nullptr};
  std::atomic<LINKBUS_MESSAGE_CALLBACK> messageCallback{nullptr};
  std::mutex faultMutex;
  std::string fault;
  std::unique_ptr<Connection> connection;
};

ProcessLink& Link() {
  static ProcessLink link;
  return link;
}

void DispatchedReports::Status(uint16_t sequence, LINKBUS_STATUS status) {
  work_->Post([&link = link_, sequence, status] {
    if (const LINKBUS_STATUS_CALLBACK callback = link.statusCallback.load()) callback(0, sequence, status);
  });
}

// Each received frame is announced once; the announcement hands over the oldest frame, and
// only while connected (frames left at a disconnect are dropped by the next Connect).
void DispatchedReports::FrameReceived() {
  work_->Post([&link = link_] {
    if (!link.connected.load()) return;
    KVN_MESSAGE frame;
    if (!link.receive.TryPop(frame)) return;
    if (const LINKBUS_MESSAGE_CALLBACK callback = link.messageCallback.load()) callback(&frame);
  });
}

void DispatchedReports::LogLine(std::string line) {
  work_->Post([line = std::move(line)] { InsertLogLine(line); });
}

void DispatchedReports::PortFailed() { link_.SetFault(DescribeFault(comPort_, device_, port_.LastError())); }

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
  link.SetFault("");
  link.transmit.Clear();
  link.receive.Clear();

  MonotonicClock& time = clock != nullptr ? *clock : SystemMonotonicClock();
  const std::string device = ComPortDevicePath(comPort);
  // Any failure below destroys the connection, which closes the port again.
  auto connection = std::make_unique<Connection>(link, dispatcher, time, comPort, device);
  SerialPort& port = connection->port;
  const auto fail = [&] {
    link.SetFault(DescribeFault(comPort, device, device.empty() ? "no such port" : port.LastError()));
    return false;
  };
  if (!port.Open(device)) return fail();
  port.Purge(true, true);

  DCB settings;
  if (dcb != nullptr) {
    settings = *dcb;
  } else if (!port.GetLineSettings(settings)) {
    return fail();
  } else {
    settings = DefaultLineSettings(settings, hardware, manualRts);
  }
  if (!port.SetLineSettings(settings)) return fail();
  const COMMTIMEOUTS readAndWrite = timeouts != nullptr ? *timeouts : DefaultTimeouts(manualRts);
  port.SetTimeouts(readAndWrite);

  link.statusCallback = statusCallback;
  link.messageCallback = messageCallback;
  link.transmit.Clear();
  link.receive.Clear();
  const LinkOptions options = OptionsFor(hardware, manualRts, settings, readAndWrite);
  try {
    connection->thread = std::thread(RunCommsThread, std::ref(link), std::ref(*connection), std::ref(time), options);
  } catch (const std::system_error& error) {
    link.SetFault(DescribeFault(comPort, device, error.what()));
    return false;
  }
  link.connection = std::move(connection);
  link.connected = true;
  return true;
}

void LINKBUS_MGR::Disconnect() {
  ProcessLink& link = Link();
  if (!link.connected.load()) return;
  link.Stop();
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
  std::lock_guard lock(logListMutex);
  if (listBox != nullptr) logList = listBox;
  if (!on) {
    link.log.on = false;
    return true;
  }
  if (logList == nullptr) return false;
  link.log.on = true;
  return true;
}

std::string LINKBUS_MGR::PortFault() {
  ProcessLink& link = Link();
  std::lock_guard lock(link.faultMutex);
  return link.fault;
}

LINKBUS_LOG_LIST::~LINKBUS_LOG_LIST() {
  std::lock_guard lock(logListMutex);
  if (logList == this) logList = nullptr;
}
