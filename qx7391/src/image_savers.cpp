// The savers of an upload: the image tables the panel filled, decoded into records and handed
// to the database, one table group (or loop, or annunciator) per call. Every record carries
// site 0: an upload stores the node under site 0.
#include <prolarch/qx7391/nonvol_image.h>

#include <prolarch/ledgerio/annunciator_tables.h>
#include <prolarch/ledgerio/device_tables.h>
#include <prolarch/ledgerio/system_tables.h>
#include <prolarch/qx7391/programming_support.h>

#include <cstring>
#include <optional>
#include <string_view>
#include <vector>

#include "ccbe_area_reader.h"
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
constexpr uint8_t kTimeSyncSet = 0xFF;
constexpr char kEmptyEquation[] = "()";

XLDR_ERR Failed(bool failed) { return failed ? XLDR_FAILURE : XLDR_SUCCESS; }

// Copies a text into a record's field; false when it had to be cut to fit.
template <size_t N>
bool CopyText(char (&field)[N], std::string_view text) {
  const size_t length = text.size() < N ? text.size() : N - 1;
  std::memcpy(field, text.data(), length);
  field[length] = '\0';
  return length == text.size();
}

bool Has(uint8_t byte, uint8_t bit) { return (byte & bit) != 0; }

// The point's or zone's CBE binary and its text. False when the binary is bad or its text
// does not fit the record: the text then holds what did decode, and a reverse equation that
// decodes to nothing is saved as the empty equation.
template <typename Record>
bool DecodeCbe(const ImageBytes& image, const PointTables& tables, uint32_t index,
               QX7391_PROGRAMMING_SUPPORT& support, Record& record) {
  qx7391::GetEntry(image, *tables.cbe, index, record.binaryCbe);
  const ConstCbeRecord binary(record.binaryCbe);
  int32_t flag = 0;
  bool good = true;
  const char* text = nullptr;
  if (record.forwardActivated != 0) {
    text = support.ForwardCBEToAscii(binary, &flag);
    good = flag == 0;
  } else {
    text = support.ReverseCBEToAscii(binary, &flag);
    good = flag != 0;
    if (text[0] == '\0') {
      text = kEmptyEquation;
      good = false;
    }
  }
  return CopyText(record.cbe, text) && good;
}

// The fields that points and zones share: type id, label, direction, CBE and annunciator map.
template <typename Record>
bool DecodePoint(const ImageBytes& image, const PointTables& tables, uint32_t index, uint8_t flags1,
                 QX7391_PROGRAMMING_SUPPORT& support, Record& record) {
  record.typeId = qx7391::GetByte(image, *tables.typeIds, index);
  qx7391::GetLabel(image, *tables.labels, index, record.label);
  record.forwardActivated = Has(flags1, flags::kForward) ? 1 : 0;
  record.disabled = Has(flags1, flags::kDisabled) ? 1 : 0;
  qx7391::GetAnnunMap(image, *tables.annunMaps, index, support, record.annunciatorPanelMap, record.annunciatorPointMap);
  return DecodeCbe(image, tables, index, support, record);
}

template <typename Record>
void SetBase(Record& record, unsigned char node, KELVA_NODE nodeType, int32_t addr1, int32_t addr2, deviceType type) {
  record.networkId = 0;
  record.node = node;
  record.addr1 = addr1;
  record.addr2 = addr2;
  record.pointType = type;
  record.nodeType = nodeType;
}

// Hands the records to the writer, when there are any.
template <typename Record, typename Writer>
XLDR_ERR Store(const std::vector<Record>& records, const char* path, Writer&& writer) {
  if (records.empty()) return XLDR_SUCCESS;
  return Failed(writer(records.data(), static_cast<uint16_t>(records.size()), path) != LEDGERIO_MGR_SUCCESS);
}

}  // namespace

XLDR_ERR NONVOL_IMAGE_QX7391::SaveSystemAndMiscInfoToMdb(const char* path) {
  const uint8_t timeSync =
      Has(ImageBytes(image_).Get(3, 0, kTimeSyncAddress), 0x01) ? kTimeSyncSet : static_cast<uint8_t>(0);
  const LEDGERIO_MGR_ERR system = WriteSystemInfoToDatabase(panelSystem_, path);
  const LEDGERIO_MGR_ERR misc = WriteMiscXldrInfoToDatabase(node_, timeSync, path);
  return Failed(system != LEDGERIO_MGR_SUCCESS || misc != LEDGERIO_MGR_SUCCESS);
}

XLDR_ERR NONVOL_IMAGE_QX7391::SaveDeviceInfoToMdb(deviceType type, unsigned char loop, const char* path) {
  const deviceType kind = type == DEVICE_DETECTOR ? DEVICE_DETECTOR : DEVICE_MODULE;
  const char* letter = kind == DEVICE_DETECTOR ? "D" : "M";
  const qx7391::NonvolLayout& layout = qx7391::NonvolLayoutOf(nodeType_);
  if (loop < 1 || loop > layout.loops) {
    prolarch::DebugLine("Err: N%d has no loop %d to save.", node_, loop);
    return XLDR_FAILURE;
  }
  const ImageBytes image(image_);
  const PointTables tables = qx7391::PointTablesOf(layout, kind);
  QX7391_PROGRAMMING_SUPPORT support(nodeType_);
  std::vector<QX7391_DEVICE_DATA> devices;
  bool failed = false;
  for (int32_t device = 1; device <= qx7391::kDevicesPerLoop; ++device) {
    const uint32_t index = qx7391::PointIndex(loop, static_cast<uint32_t>(device));
    const uint8_t flags1 = qx7391::GetByte(image, *tables.flags1, index);
    if (!Has(flags1, flags::kPresent)) continue;
    const uint8_t flags2 = qx7391::GetByte(image, *tables.flags2, index);
    QX7391_DEVICE_DATA& record = devices.emplace_back();
    SetBase(record, node_, nodeType_, loop, device, kind);
    if (!DecodePoint(image, tables, index, flags1, support, record)) {
      prolarch::DebugLine("Err: bad %s CBE for N%dL%d%s%d.", record.forwardActivated != 0 ? "forward" : "reverse", node_,
                     loop, letter, device);
      failed = true;
    }
    if (kind == DEVICE_DETECTOR) {
      record.sensitivity = (Has(flags1, flags::kSensitivity2) ? 2 : 0) + (Has(flags1, flags::kSensitivity1) ? 1 : 0);
    }
    record.verificationOrSilence = Has(flags1, flags::kVerificationOrSilence) ? 1 : 0;
    record.dayNightOrWalktest = Has(flags2, flags::kDayNightOrWalktest) ? 1 : 0;
    record.tracking = Has(flags2, flags::kTracking) ? 1 : 0;
  }
  const XLDR_ERR stored = Store(devices, path, [](const QX7391_DEVICE_DATA* records, uint16_t count, const char* file) {
    return WriteDeviceToDatabase(records, count, file);
  });
  return Failed(failed || stored != XLDR_SUCCESS);
}

XLDR_ERR NONVOL_IMAGE_QX7391::SaveZoneInfoToMdb(int32_t first, const char* path) {
  const int32_t firstZone = first != 0 ? 1 : 121;
  const int32_t lastZone = first != 0 ? 120 : qx7391::kZones;
  const ImageBytes image(image_);
  const PointTables tables = qx7391::PointTablesOf(qx7391::NonvolLayoutOf(nodeType_), DEVICE_ZONE);
  QX7391_PROGRAMMING_SUPPORT support(nodeType_);
  const bool keepsCcbe = panelSystem_.qb5512Installed == 0;
  const qx7391::CcbeAreaReader::Space space(image_.data() + *qx7391::SpaceOffset(2, 1), qx7391::kSpaceSize);
  // The panel's index is read once per save, and what cannot be read is reported then.
  bool failed = keepsCcbe && first != 0 && qx7391::CcbeAreaReader(space).ReportUnreadable(node_) > 0;

  std::vector<QX7391_ZONE_DATA> zones;
  for (int32_t zone = firstZone; zone <= lastZone; ++zone) {
    const auto index = static_cast<uint32_t>(zone - 1);
    const uint8_t zoneFlags = qx7391::GetByte(image, *tables.flags1, index);
    if (!Has(zoneFlags, flags::kPresent)) continue;
    QX7391_ZONE_DATA& record = zones.emplace_back();
    SetBase(record, node_, nodeType_, 0, zone, DEVICE_ZONE);
    if (!DecodePoint(image, tables, index, zoneFlags, support, record)) {
      prolarch::DebugLine("Err: bad %s CBE for N%dZ%d.", record.forwardActivated != 0 ? "forward" : "reverse", node_, zone);
      failed = true;
    }

    CopyText(record.ccbe, kEmptyEquation);
    if (!keepsCcbe || record.forwardActivated != 0) continue;
    unsigned char length = 0;
    const unsigned char* binary = GetBinCCBEFromNonvolImage(node_, static_cast<unsigned char>(zone), length);
    if (binary == nullptr) continue;
    try {
      CCBE_EQUATION parser;
      std::string_view text = parser.ParseBinaryEquation(binary, length);
      if (!text.empty() && text.back() == ' ') text.remove_suffix(1);
      if (text.size() > 1 && !CopyText(record.ccbe, text)) {
        prolarch::DebugLine("Err: CCBE of N%dZ%d is too long; saved cut.", node_, zone);
        failed = true;
      }
    } catch (const ERR_OBJ& error) {
      prolarch::DebugLine("Err: bad CCBE for N%dZ%d (%u).", node_, zone, error.code);
      failed = true;
    }
  }
  const XLDR_ERR stored = Store(zones, path, [](const QX7391_ZONE_DATA* records, uint16_t count, const char* file) {
    return WriteZoneToDatabase(records, count, file);
  });
  return Failed(failed || stored != XLDR_SUCCESS);
}

XLDR_ERR NONVOL_IMAGE_QX7391::SaveAnnunciatorInfoToMdb(const char* path) {
  const ImageBytes image(image_);
  const qx7391::ImageTable& labels = qx7391::NonvolLayoutOf(nodeType_).annunciatorLabels;
  std::vector<QX7391_ANNUNCIATOR_DATA> panels;
  for (int32_t annunciator = 1; annunciator <= qx7391::kAnnunciators; ++annunciator) {
    if (panelSystem_.annunciatorInstalled[annunciator] != 1) continue;
    QX7391_ANNUNCIATOR_DATA& record = panels.emplace_back();
    SetBase(record, node_, nodeType_, annunciator, 0, DEVICE_ANNUNCIATOR);
    qx7391::GetLabel(image, labels, static_cast<uint32_t>(annunciator - 1), record.text);
  }
  return Store(panels, path, [](const QX7391_ANNUNCIATOR_DATA* records, uint16_t count, const char* file) {
    return WriteAnnunPanelToDatabase(records, count, file);
  });
}

XLDR_ERR NONVOL_IMAGE_QX7391::SaveAnnunPointInfoToMdb(unsigned char annunciator, const char* path) {
  if (annunciator < 1 || annunciator > qx7391::kAnnunciators) {
    prolarch::DebugLine("Err: N%d has no annunciator %d to save.", node_, annunciator);
    return XLDR_FAILURE;
  }
  const ImageBytes image(image_);
  const qx7391::NonvolLayout& layout = qx7391::NonvolLayoutOf(nodeType_);
  std::vector<QX7391_ANNUNCIATOR_DATA> points;
  for (int32_t point = 1; point <= qx7391::kPointsPerAnnunciator; ++point) {
    const uint32_t index = qx7391::AnnunPointIndex(annunciator, static_cast<uint32_t>(point));
    const uint8_t pointFlags = qx7391::GetByte(image, layout.annunPointFlags, index);
    if (!Has(pointFlags, flags::kPresent)) continue;
    QX7391_ANNUNCIATOR_DATA& record = points.emplace_back();
    SetBase(record, node_, nodeType_, annunciator, point, DEVICE_ANNUNCIATOR);
    record.typeId = qx7391::GetByte(image, layout.annunPointTypeIds, index);
    record.redLed = Has(pointFlags, flags::kRedLed) ? 1 : 0;
    record.yellowLed = Has(pointFlags, flags::kYellowLed) ? 1 : 0;
  }
  return Store(points, path, [](const QX7391_ANNUNCIATOR_DATA* records, uint16_t count, const char* file) {
    return WriteAnnunPointToDatabase(records, count, file);
  });
}
