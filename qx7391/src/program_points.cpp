// Programming messages of one point: detector or module, zone, zone CCBE, annunciator panel
// and annunciator point.
#include <array>
#include <cstring>
#include <optional>

#include <prolarch/qx7391/programming_messages.h>
#include <prolarch/qx7391/programming_support.h>

#include "ccbe_equation.h"
#include "message_frame.h"
#include "point_index.h"

using qx7391::BitIf;
using qx7391::EmitFrame;
using qx7391::kFrameLead;

namespace {

constexpr size_t kLabelLength = 20;
constexpr uint8_t kForward = 0x04;

// A record's text as a terminated string, whether or not the record terminated it.
template <size_t N>
std::array<char, N + 1> Terminated(const char (&text)[N]) {
  std::array<char, N + 1> copy{};
  std::memcpy(copy.data(), text, N);
  return copy;
}

// The CBE text in panel binary form; a text that does not convert goes as the empty equation
// of its form.
void WriteCbe(const char (&text)[81], bool forward, KELVA_NODE nodeType, uint8_t* out) {
  const QX7391_PROGRAMMING_SUPPORT support(nodeType);
  const CbeRecord record(out, CBE_RECORD_SIZE);
  const auto copy = Terminated(text);
  const int32_t code = forward ? support.AsciiToForwardCBE(copy.data(), record)
                               : support.AsciiToReverseCBE(copy.data(), record);
  if (code == CBE_VALID) return;
  if (forward) {
    support.AsciiToForwardCBE("()", record);
  } else {
    support.AsciiToReverseCBE("OR()", record);
  }
}

// What a detector, module or zone frame carries.
struct PointFrame {
  uint8_t functionCode;
  KELVA_NODE nodeType;
  int32_t pointType;
  int32_t addr1;
  int32_t addr2;
  uint8_t optionsA;
  uint8_t optionsB;
  int32_t typeId;
  const char (&cbe)[81];
  bool forward;
  const char (&label)[82];
  int32_t annunciatorPanel;
  int32_t annunciatorPoint;
};

bool EncodePoint(const PointFrame& point, unsigned char* buffer, unsigned int size, unsigned int* length) {
  std::array<uint8_t, QX7391_PROGRAM_DEVICE::kLength> frame{};
  frame[0] = kFrameLead;
  frame[1] = point.functionCode;
  if (!qx7391::WritePointIndex(point.nodeType, point.pointType, point.addr1, point.addr2, &frame[2]) ||
      !qx7391::WritePointIndex(point.nodeType, DEVICE_ANNUNCIATOR, point.annunciatorPanel, point.annunciatorPoint,
                               &frame[41])) {
    return qx7391::RefuseFrame(length);
  }
  frame[4] = point.optionsA;
  frame[5] = point.optionsB;
  frame[6] = static_cast<uint8_t>(point.typeId);
  WriteCbe(point.cbe, point.forward, point.nodeType, &frame[7]);
  qx7391::FieldToPanelText(point.label, &frame[21], kLabelLength);
  return EmitFrame(frame, buffer, size, length);
}

}  // namespace

static_assert(QX7391_PROGRAM_DEVICE::kLength == QX7391_PROGRAM_ZONE::kLength);

bool QX7391_PROGRAM_DEVICE::Encode(unsigned char* buffer, unsigned int size, unsigned int* length) const {
  if (device_ == nullptr) return qx7391::RefuseFrame(length);
  const QX7391_DEVICE_DATA& d = *device_;
  const bool forward = d.forwardActivated == 1;
  // Sensitivity travels only with a forward equation.
  uint8_t optionsA = BitIf(d.optionBit5 == 1, 5) | BitIf(d.verificationOrSilence == 1, 3);
  if (forward) optionsA |= kForward | BitIf(d.sensitivity == 1, 4) | BitIf(d.sensitivity == 2, 6);
  const uint8_t optionsB = BitIf(d.dayNightOrWalktest != 0, 6) | BitIf(d.tracking != 0, 7);
  return EncodePoint({0x21, d.nodeType, d.pointType, d.addr1, d.addr2, optionsA, optionsB, d.typeId, d.cbe, forward,
                      d.label, d.annunciatorPanelMap, d.annunciatorPointMap},
                     buffer, size, length);
}

bool QX7391_PROGRAM_ZONE::Encode(unsigned char* buffer, unsigned int size, unsigned int* length) const {
  if (zone_ == nullptr) return qx7391::RefuseFrame(length);
  const QX7391_ZONE_DATA& z = *zone_;
  const bool forward = z.forwardActivated == 1;
  const uint8_t optionsA = BitIf(z.optionBit5 == 1, 5) | BitIf(forward, 2);
  return EncodePoint({0x23, z.nodeType, DEVICE_ZONE, 0, z.addr2, optionsA, 0, z.typeId, z.cbe, forward, z.label,
                      z.annunciatorPanelMap, z.annunciatorPointMap},
                     buffer, size, length);
}

bool QX7391_PROGRAM_CCBE::Encode(unsigned char* buffer, unsigned int size, unsigned int* length) const {
  if (zone_ == nullptr) return qx7391::RefuseFrame(length);
  std::array<uint8_t, kHeaderLength + CCBE_EQUATION::kBinarySize> frame{};
  frame[0] = kFrameLead;
  frame[1] = 0x25;
  if (!qx7391::WritePointIndex(zone_->nodeType, DEVICE_ZONE, 0, zone_->addr2, &frame[2])) return qx7391::RefuseFrame(length);
  frame[4] = static_cast<uint8_t>(zone_->typeId);
  CCBE_EQUATION parser;
  binResult binary;
  try {
    binary = parser.ParseASCIIEquation(Terminated(zone_->ccbe).data());
  } catch (const ERR_OBJ&) {
    binary = parser.ParseASCIIEquation("OR()");
  }
  frame[5] = static_cast<uint8_t>(binary.length);
  std::memcpy(&frame[kHeaderLength], binary.data, static_cast<size_t>(binary.length));
  return EmitFrame(std::span(frame).first(kHeaderLength + static_cast<size_t>(binary.length)), buffer, size, length);
}

bool QX7391_PROGRAM_ANX_PANEL::Encode(unsigned char* buffer, unsigned int size, unsigned int* length) const {
  if (panel_ == nullptr) return qx7391::RefuseFrame(length);
  std::array<uint8_t, kLength> frame{kFrameLead, 0x24};
  // The conversion takes annunciator 0 for "none", which names no panel to program.
  if (panel_->addr1 < 1 || !qx7391::WritePointIndex(panel_->nodeType, DEVICE_ANNUNCIATOR, panel_->addr1, 0, &frame[2])) {
    return qx7391::RefuseFrame(length);
  }
  frame[4] = BitIf(panel_->optionBit5 == 1, 5);
  qx7391::FieldToPanelText(panel_->text, &frame[7], kLabelLength);
  return EmitFrame(frame, buffer, size, length);
}

bool QX7391_PROGRAM_ANX_POINT::Encode(unsigned char* buffer, unsigned int size, unsigned int* length) const {
  if (point_ == nullptr) return qx7391::RefuseFrame(length);
  std::array<uint8_t, kLength> frame{kFrameLead, 0x20};
  // The conversion reads point 0 as point 1; a point message for point 0 would program
  // another point than the record's.
  if (point_->addr2 < 1 ||
      !qx7391::WritePointIndex(point_->nodeType, DEVICE_ANNUNCIATOR, point_->addr1, point_->addr2, &frame[2])) {
    return qx7391::RefuseFrame(length);
  }
  frame[4] = BitIf(point_->optionBit5 == 1, 5);
  frame[6] = static_cast<uint8_t>(point_->typeId);
  return EmitFrame(frame, buffer, size, length);
}
