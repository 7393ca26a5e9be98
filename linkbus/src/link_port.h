#pragma once
#include <cstddef>
#include <cstdint>

#include <prolarch/platform/serial_port.h>

namespace linkbus {

// What the poll cycle does with its port; tests put a scripted port in its place.
class LinkPort {
public:
  virtual ~LinkPort() = default;
  virtual void PurgeTransmit() = 0;
  virtual void PurgeReceive() = 0;
  // Received bytes not yet read.
  virtual size_t BytesWaiting() = 0;
  // Modem lines, best effort.
  virtual void SetDtr(bool on) = 0;
  virtual void SetRts(bool on) = 0;
  virtual SerialIo Write(const uint8_t* bytes, size_t size) = 0;
  virtual SerialIo Read(uint8_t* buffer, size_t capacity, size_t& received) = 0;
  // Waits until received bytes wait to be read (`ready`) or the deadline on the link's clock.
  virtual SerialIo WaitForBytes(MonotonicClock::Duration deadline, bool& ready) = 0;
};

class SerialLinkPort final : public LinkPort {
public:
  explicit SerialLinkPort(SerialPort& port) : port_(port) {}
  void PurgeTransmit() override { port_.Purge(true, false); }
  void PurgeReceive() override { port_.Purge(false, true); }
  size_t BytesWaiting() override { return port_.BytesWaiting(); }
  void SetDtr(bool on) override { port_.SetDtr(on); }
  void SetRts(bool on) override { port_.SetRts(on); }
  SerialIo Write(const uint8_t* bytes, size_t size) override { return port_.Write(bytes, size); }
  SerialIo Read(uint8_t* buffer, size_t capacity, size_t& received) override {
    return port_.Read(buffer, capacity, received);
  }
  SerialIo WaitForBytes(MonotonicClock::Duration deadline, bool& ready) override {
    return port_.WaitReadable(deadline, ready);
  }

private:
  SerialPort& port_;
};

}  // namespace linkbus
