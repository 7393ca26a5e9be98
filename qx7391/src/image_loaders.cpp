// The loaders of a download: the node's rows of the programming database encoded into the
// image tables, one table group (or loop, or annunciator) per call.
#include <prolarch/qx7391/nonvol_image.h>

#include <prolarch/ledgerio/annunciator_tables.h>
#include <prolarch/ledgerio/device_tables.h>
#include <prolarch/ledgerio/system_tables.h>
#include <prolarch/qx7391/programming_support.h>

#include <array>
#include <cstring>
#include <memory>
#include <vector>

#include "ccbe_area_builder.h"
#include "ccbe_equation.h"
#include "image_bytes.h"
#include <prolarch/platform/debug_line.h>
#include "nonvol_layout.h"
#include "point_tables.h"

using qx7391::ImageBytes;
using qx7391::PointTables;
namespace flags = qx7391::point_flags;

namespace {

constexpr uint16_t kTimeSyncAddress = 0x7C31;  // memory type 3, bank 0
constexpr uint8_t kLoops = 10;

// The texts of a CCBE that holds no equation. A Null column reads as the empty text.
bool IsEmptyCcbe(const char* text) {
  static constexpr const char* kEmptyForms[] = {"", "()", "or()", "oR()", "Or()", "OR()"};
  for (const char* form : kEmptyForms) {
    if (std::strcmp(text, form) == 0) return true;
  }
  return false;
}

uint8_t PointFlags1(const QX7391_DEVICE_DATA& device, bool detector) {
  uint8_t bits = flags::kPresent;
  if (device.forwardActivated != 0) bits |= flags::kForward;
  if (device.verificationOrSilence != 0) bits |= flags::kVerificationOrSilence;
  // A sensitivity of 3 (both bits) is what an upload reads from a panel that has both set.
  if (detector && (device.sensitivity & 1) != 0) bits |= flags::kSensitivity1;
  if (detector && (device.sensitivity & 2) != 0) bits |= flags::kSensitivity2;
  if (device.disabled != 0) bits |= flags::kDisabled;
  return bits;
}

uint8_t PointFlags2(const QX7391_DEVICE_DATA& device) {
  uint8_t bits = 0;
  if (device.dayNightOrWalktest != 0) bits |= flags::kDayNightOrWalktest;
  if (device.tracking != 0) bits |= flags::kTracking;
  if (device.disabled != 0) bits |= flags::kDisabled2;
  return bits;
}

uint8_t ZoneFlags(const QX7391_ZONE_DATA& zone) {
  uint8_t bits = flags::kPresent;
  if (zone.forwardActivated != 0) bits |= flags::kForward;
  if (zone.disabled != 0) bits |= flags::kDisabled;
  return bits;
}

// The CBE, type id, annunciator map, label and first zone of one point or zone; false, with
// nothing of them stored, when its CBE text does not encode.
template <typename Record>
bool StoreEquationAndTexts(const ImageBytes& image, const PointTables& tables, uint32_t index,
                           const QX7391_PROGRAMMING_SUPPORT& support, const Record& record) {
  std::array<uint8_t, CBE_RECORD_SIZE> binary{};
  const int32_t code = record.forwardActivated != 0 ? support.AsciiToForwardCBE(record.cbe, binary)
                                                    : support.AsciiToReverseCBE(record.cbe, binary);
  if (code != CBE_VALID) return false;
  qx7391::PutEntry(image, *tables.cbe, index, binary.data());
  qx7391::PutByte(image, *tables.firstZones, index, support.GetFirstZoneInAsciiCBE(record.cbe));
  qx7391::PutByte(image, *tables.typeIds, index, static_cast<uint8_t>(record.typeId));
  qx7391::PutAnnunMap(image, *tables.annunMaps, index, support, record.annunciatorPanelMap, record.annunciatorPointMap);
  qx7391::PutLabel(image, *tables.labels, index, record.label);
  return true;
}

const char* KindLetter(deviceType type) { return type == DEVICE_DETECTOR ? "D" : "M"; }

}  // namespace

XLDR_ERR NONVOL_IMAGE_QX7391::LoadSystemAndMiscInfoIntoBuffer(const char* path) {
  databaseSystem_ = QX7391_SYSTEM_DATA();
  uint8_t timeSync = 0;
  const LEDGERIO_MGR_ERR system = ReadSystemInfoFromDatabase(node_, databaseSystem_, path);
  const LEDGERIO_MGR_ERR misc = ReadMiscXldrInfoFromDatabase(node_, timeSync, path);
  if (system != LEDGERIO_MGR_SUCCESS || misc != LEDGERIO_MGR_SUCCESS) {
    prolarch::DebugLine("Err: system data of N%d not read (%d, %d).", node_, system, misc);
    return XLDR_FAILURE;
  }
  const XLDR_ERR result = BuildSystemInfoToNode();
  ImageBytes(image_).Put(3, 0, kTimeSyncAddress, timeSync != 0 ? 1 : 0);
  return result;
}

XLDR_ERR NONVOL_IMAGE_QX7391::LoadDeviceInfoIntoBuffer(deviceType type, unsigned char loop, const char* path) {
  if ((type != DEVICE_DETECTOR && type != DEVICE_MODULE) || loop < 1 || loop > kLoops) {
    prolarch::DebugLine("Err: no devices of type %d on loop %d to load for N%d.", type, loop, node_);
    return XLDR_FAILURE;
  }
  std::vector<QX7391_DEVICE_DATA> rows(LEDGERIO_DEVICES_PER_LOOP);
  uint16_t count = 0;
  const LEDGERIO_MGR_ERR read = ReadDevicesFromDatabase(node_, loop, type, rows.data(), count, path);
  XLDR_ERR result = read == LEDGERIO_MGR_SUCCESS ? XLDR_SUCCESS : XLDR_FAILURE;

  // The tables of a four-loop panel hold four loops; rows of another loop would land inside
  // the tables that follow.
  const qx7391::NonvolLayout& layout = qx7391::NonvolLayoutOf(nodeType_);
  if (loop > layout.loops) {
    if (count > 0) {
      prolarch::DebugLine("N%d: %d devices on loop %d, which its panel does not have, are not loaded.", node_, count, loop);
    }
    return result;
  }

  const ImageBytes image(image_);
  const PointTables tables = qx7391::PointTablesOf(layout, type);
  const QX7391_PROGRAMMING_SUPPORT support(nodeType_);
  for (uint16_t i = 0; i < count; ++i) {
    const QX7391_DEVICE_DATA& device = rows[i];
    if (device.addr2 < 1 || device.addr2 > qx7391::kDevicesPerLoop) {
      prolarch::DebugLine("Err: device %d of N%dL%d is outside the loop.", device.addr2, node_, loop);
      result = XLDR_FAILURE;
      continue;
    }
    const uint32_t index = qx7391::PointIndex(loop, static_cast<uint32_t>(device.addr2));
    qx7391::PutByte(image, *tables.flags1, index, PointFlags1(device, type == DEVICE_DETECTOR));
    qx7391::PutByte(image, *tables.flags2, index, PointFlags2(device));
    if (!StoreEquationAndTexts(image, tables, index, support, device)) {
      prolarch::DebugLine("Err: CBE of N%dL%d%s%d does not encode.", node_, loop, KindLetter(type), device.addr2);
      return XLDR_FAILURE;
    }
  }
  return result;
}

XLDR_ERR NONVOL_IMAGE_QX7391::LoadZoneInfoIntoBuffer(int32_t first, const char* path) {
  if (first != 0 || !ccbeBuilder_) ccbeBuilder_ = std::make_unique<CCBE_AREA_BUILDER>();
  std::vector<QX7391_ZONE_DATA> rows(LEDGERIO_ZONES_OF_LOW_HALF);
  uint16_t count = 0;
  const LEDGERIO_MGR_ERR read = ReadZonesFromDatabase(node_, first != 0 ? 1 : 2, rows.data(), count, path);
  XLDR_ERR result = read == LEDGERIO_MGR_SUCCESS ? XLDR_SUCCESS : XLDR_FAILURE;

  const ImageBytes image(image_);
  const PointTables tables = qx7391::PointTablesOf(qx7391::NonvolLayoutOf(nodeType_), DEVICE_ZONE);
  const QX7391_PROGRAMMING_SUPPORT support(nodeType_);
  const bool keepsCcbe = panelSystem_.qb5512Installed == 0;
  for (uint16_t i = 0; i < count; ++i) {
    const QX7391_ZONE_DATA& zone = rows[i];
    if (zone.addr2 < 1 || zone.addr2 > qx7391::kZones) {
      prolarch::DebugLine("Err: zone %d of N%d is outside the zones.", zone.addr2, node_);
      result = XLDR_FAILURE;
      continue;
    }
    const auto index = static_cast<uint32_t>(zone.addr2 - 1);
    qx7391::PutByte(image, *tables.flags1, index, ZoneFlags(zone));
    if (!StoreEquationAndTexts(image, tables, index, support, zone)) {
      prolarch::DebugLine("Err: CBE of N%dZ%d does not encode.", node_, zone.addr2);
      result = XLDR_FAILURE;
      break;
    }
    if (!keepsCcbe || zone.forwardActivated != 0 || IsEmptyCcbe(zone.ccbe)) continue;
    try {
      const int32_t added = ccbeBuilder_->Add(node_, static_cast<uint8_t>(zone.addr2), zone.ccbe);
      if (added != CCBE_AREA_BUILDER::kAdded) {
        prolarch::DebugLine("Err: CCBE of N%dZ%d not added to the area (%d).", node_, zone.addr2, added);
        result = XLDR_FAILURE;
      }
    } catch (const ERR_OBJ& error) {
      prolarch::DebugLine("Err: CCBE of N%dZ%d does not parse (%u).", node_, zone.addr2, error.code);
      ccbeBuilder_.reset();
      return XLDR_FAILURE;
    }
  }
  if (first == 0) {
    ccbeBuilder_->WriteInto(image);
    ccbeBuilder_.reset();
  }
  return result;
}

XLDR_ERR NONVOL_IMAGE_QX7391::LoadAnnunciatorInfoIntoBuffer(const char* path) {
  std::vector<QX7391_ANNUNCIATOR_DATA> rows(LEDGERIO_ANNUNCIATORS);
  uint16_t count = 0;
  const LEDGERIO_MGR_ERR read = ReadAnnunPanelsFromDatabase(node_, rows.data(), count, path);
  XLDR_ERR result = read == LEDGERIO_MGR_SUCCESS ? XLDR_SUCCESS : XLDR_FAILURE;
  const ImageBytes image(image_);
  const qx7391::ImageTable& labels = qx7391::NonvolLayoutOf(nodeType_).annunciatorLabels;
  for (uint16_t i = 0; i < count; ++i) {
    const QX7391_ANNUNCIATOR_DATA& panel = rows[i];
    if (panel.addr1 < 1 || panel.addr1 > qx7391::kAnnunciators) {
      prolarch::DebugLine("Err: annunciator %d of N%d is outside the annunciators.", panel.addr1, node_);
      result = XLDR_FAILURE;
      continue;
    }
    qx7391::PutLabel(image, labels, static_cast<uint32_t>(panel.addr1 - 1), panel.text);
  }
  return result;
}

XLDR_ERR NONVOL_IMAGE_QX7391::LoadAnnunPointInfoIntoBuffer(unsigned char annunciator, const char* path) {
  if (annunciator < 1 || annunciator > qx7391::kAnnunciators) {
    prolarch::DebugLine("Err: no annunciator %d to load for N%d.", annunciator, node_);
    return XLDR_FAILURE;
  }
  std::vector<QX7391_ANNUNCIATOR_DATA> rows(LEDGERIO_POINTS_PER_ANNUNCIATOR);
  uint16_t count = 0;
  const LEDGERIO_MGR_ERR read = ReadAnnunPointsFromDatabase(node_, annunciator, rows.data(), count, path);
  XLDR_ERR result = read == LEDGERIO_MGR_SUCCESS ? XLDR_SUCCESS : XLDR_FAILURE;
  const ImageBytes image(image_);
  const qx7391::NonvolLayout& layout = qx7391::NonvolLayoutOf(nodeType_);
  for (uint16_t i = 0; i < count; ++i) {
    const QX7391_ANNUNCIATOR_DATA& point = rows[i];
    if (point.addr2 < 1 || point.addr2 > qx7391::kPointsPerAnnunciator) {
      prolarch::DebugLine("Err: point %d of N%dA%d is outside the annunciator.", point.addr2, node_, annunciator);
      result = XLDR_FAILURE;
      continue;
    }
    const uint32_t index = qx7391::AnnunPointIndex(annunciator, static_cast<uint32_t>(point.addr2));
    qx7391::PutByte(image, layout.annunPointFlags, index, flags::kPresent);
    qx7391::PutByte(image, layout.annunPointTypeIds, index, static_cast<uint8_t>(point.typeId));
  }
  return result;
}
