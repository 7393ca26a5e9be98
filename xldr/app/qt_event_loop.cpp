#include "qt_event_loop.h"

#include <QMetaObject>

QT_EVENT_LOOP::QT_EVENT_LOOP(MonotonicClock& clock) : clock_(clock) {}

QT_EVENT_LOOP::~QT_EVENT_LOOP() = default;

void QT_EVENT_LOOP::Post(Task task) { QMetaObject::invokeMethod(&context_, std::move(task), Qt::QueuedConnection); }

void QT_EVENT_LOOP::StartTimer(uint32_t id, std::chrono::milliseconds period, Task onTick) {
  std::unique_ptr<QTimer>& timer = timers_[id];
  if (!timer) timer = std::make_unique<QTimer>();
  timer->stop();
  timer->disconnect();
  timer->setTimerType(Qt::PreciseTimer);
  const auto real = std::chrono::duration_cast<std::chrono::milliseconds>(clock_.RealSpan(period));
  timer->setInterval(std::max<std::chrono::milliseconds>(real, std::chrono::milliseconds(1)));
  QObject::connect(timer.get(), &QTimer::timeout, &context_, std::move(onTick));
  timer->start();
}

void QT_EVENT_LOOP::StopTimer(uint32_t id) {
  if (auto found = timers_.find(id); found != timers_.end()) found->second->stop();
}
