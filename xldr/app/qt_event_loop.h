#pragma once
#include <map>
#include <memory>

#include <QObject>
#include <QTimer>

#include <prolarch/linkbus/linkbus_mgr.h>
#include <prolarch/xldr/event_loop.h>

// The transfer core and the link hosted on the Qt event loop of the user-interface thread:
// posted work and the link's callbacks run there in order, timers are Qt timers, and the clock
// is the program's (scaled) clock.
class QT_EVENT_LOOP final : public XldrEventLoop, public LINKBUS_DISPATCHER {
public:
  explicit QT_EVENT_LOOP(MonotonicClock& clock);
  ~QT_EVENT_LOOP() override;

  MonotonicClock& Clock() override { return clock_; }
  // Safe from any thread: the link's comms thread posts here.
  void Post(Task task) override;
  void StartTimer(uint32_t id, std::chrono::milliseconds period, Task onTick) override;
  void StopTimer(uint32_t id) override;

private:
  MonotonicClock& clock_;
  QObject context_;  // posted work dies with the loop
  std::map<uint32_t, std::unique_ptr<QTimer>> timers_;
};
