// Records with arbitrary fields and unterminated texts to every programming message, each
// encoding into a buffer of arbitrary room: a message writes nothing past that room, gives a
// frame of its own length or nothing, and reads no text past its field.
#include <cstring>
#include <memory>
#include <vector>

#include <prolarch/qx7391/programming_messages.h>

#include "fuzz_input.h"

namespace {

// Hands out the input's bytes in order, then zeros.
class Input {
public:
  Input(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
  int32_t Small() { return static_cast<int8_t>(Byte()); }  // -128..127: in and around every range
  template <size_t N>
  void Fill(char (&text)[N]) {
    for (char& c : text) c = static_cast<char>(Byte());
  }

private:
  const uint8_t* data_;
  size_t size_;
  size_t at_ = 0;
};

void FillPoint(Input& in, READ_STATUS_DATA& point) {
  point.nodeType = FuzzNodeType(in.Byte());
  point.pointType = static_cast<deviceType>(in.Byte() % 8);
  point.addr1 = in.Small();
  point.addr2 = in.Byte() + in.Small();
}

// Encodes into a buffer of exactly `room` bytes.
void EncodeChecked(const USER_DATA& message, unsigned int room, unsigned int fixedLength) {
  std::vector<uint8_t> buffer(room);
  unsigned int length = 12345;
  const bool encoded = message.Encode(buffer.data(), room, &length);
  FUZZ_CHECK(encoded ? length >= 3 && length <= room : length == 0);
  if (encoded && fixedLength != 0) FUZZ_CHECK(length == fixedLength);
  if (encoded) FUZZ_CHECK(buffer[0] == 0x40);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Input in(data, size);
  const unsigned int room = in.Byte() + in.Byte() % 4;  // 0..258

  // Heap records, so that a text read past its field reaches the record's end sooner.
  auto device = std::make_unique<QX7391_DEVICE_DATA>();
  FillPoint(in, *device);
  device->typeId = in.Small();
  device->forwardActivated = in.Byte() % 3;
  device->sensitivity = in.Small();
  device->optionBit5 = in.Byte();
  device->verificationOrSilence = in.Byte();
  device->dayNightOrWalktest = in.Byte();
  device->tracking = in.Byte();
  device->annunciatorPanelMap = in.Small();
  device->annunciatorPointMap = in.Small();
  in.Fill(device->cbe);
  in.Fill(device->label);
  EncodeChecked(QX7391_PROGRAM_DEVICE(device.get()), room, QX7391_PROGRAM_DEVICE::kLength);

  auto zone = std::make_unique<QX7391_ZONE_DATA>();
  FillPoint(in, *zone);
  zone->typeId = in.Small();
  zone->forwardActivated = in.Byte() % 3;
  zone->optionBit5 = in.Byte();
  zone->annunciatorPanelMap = in.Small();
  zone->annunciatorPointMap = in.Small();
  in.Fill(zone->cbe);
  in.Fill(zone->ccbe);
  in.Fill(zone->label);
  EncodeChecked(QX7391_PROGRAM_ZONE(zone.get()), room, QX7391_PROGRAM_ZONE::kLength);
  EncodeChecked(QX7391_PROGRAM_CCBE(zone.get()), room, 0);

  auto annunciator = std::make_unique<QX7391_ANNUNCIATOR_DATA>();
  FillPoint(in, *annunciator);
  annunciator->typeId = in.Small();
  annunciator->optionBit5 = in.Byte();
  in.Fill(annunciator->text);
  EncodeChecked(QX7391_PROGRAM_ANX_PANEL(annunciator.get()), room, QX7391_PROGRAM_ANX_PANEL::kLength);
  EncodeChecked(QX7391_PROGRAM_ANX_POINT(annunciator.get()), room, QX7391_PROGRAM_ANX_POINT::kLength);

  auto system = std::make_unique<QX7391_SYSTEM_DATA>();
  system->nodeType = FuzzNodeType(in.Byte());
  system->node = in.Small();
  for (int loop = 0; loop <= 10; ++loop) {
    system->loopStyle[loop] = in.Small();
    system->detectorMode[loop] = in.Small();
    system->moduleMode[loop] = in.Small();
  }
  for (uint8_t& installed : system->annunciatorInstalled) installed = in.Byte();
  in.Fill(system->jobName);
  for (uint8_t* byte = &system->pwrxInstalled; byte <= &system->signalSilenceInhibitMode; ++byte) *byte = in.Byte();
  EncodeChecked(QX7391_PROGRAM_SYSTEM(system.get()), room, QX7391_PROGRAM_SYSTEM::kLength);
  return 0;
}
