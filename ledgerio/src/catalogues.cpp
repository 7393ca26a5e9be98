#include <prolarch/dao/recordset.h>
#include <prolarch/ledgerio/catalogues.h>

#include "catalogue_walk.h"
#include "field_values.h"

namespace ledgerio {
namespace {

LEDGERIO_MGR_ERR ReadTroubleTexts(const char* table, uint16_t capacity, size_t textSize, uint16_t& count,
                                  char** const texts) {
  return ReadCatalogue(table, texts ? capacity : 0, count, [&](Recordset& row, uint16_t index) {
    ReadText(row.Field("Trouble Description"), texts[index], textSize);
  });
}

}  // namespace
}  // namespace ledgerio

using namespace ledgerio;

LEDGERIO_MGR_ERR ReadDeviceTypes(uint16_t& count, QX7391_DEVICE** const types) {
  const uint16_t capacity = types ? LEDGERIO_DEVICE_TYPE_CAPACITY : 0;
  return ReadCatalogue("QX7391DeviceType", capacity, count, [&](Recordset& row, uint16_t index) {
    QX7391_DEVICE& type = *types[index];
    type.typeId = ReadInteger(row.Field("Type ID"));
    ReadText(row.Field("Description"), type.description);
    ReadText(row.Field("Mnemonic"), type.mnemonic);
    type.logic = ReadFlag(row.Field("Logic"));
    type.cbeAllowed = ReadFlag(row.Field("CBE"));
    type.verify = ReadFlag(row.Field("Verify"));
    type.sensitivityAllowed = ReadFlag(row.Field("Sensitivity"));
    type.trackingAllowed = ReadFlag(row.Field("Tracking"));
    type.silence = ReadFlag(row.Field("Silence"));
    type.displayable = ReadFlag(row.Field("Displayable"));
    type.disabled = ReadFlag(row.Field("Disabled"));
    type.supervisory = ReadFlag(row.Field("Supervisory"));
    type.security = ReadFlag(row.Field("Security"));
    type.detector = ReadFlag(row.Field("Detector"));
    type.module = ReadFlag(row.Field("Module"));
    type.zone = ReadFlag(row.Field("Zone"));
  });
}

LEDGERIO_MGR_ERR ReadQx7391PointTroubleTypes(uint16_t& count, char** const texts) {
  return ReadTroubleTexts("QX7391PointTroubleType", LEDGERIO_POINT_TROUBLE_CAPACITY, LEDGERIO_POINT_TROUBLE_TEXT_SIZE,
                          count, texts);
}

LEDGERIO_MGR_ERR ReadQx7391SystemTroubleTypes(uint16_t& count, char** const texts) {
  return ReadTroubleTexts("QX7391SystemTroubleType", LEDGERIO_SYSTEM_TROUBLE_CAPACITY,
                          LEDGERIO_SYSTEM_TROUBLE_TEXT_SIZE, count, texts);
}

LEDGERIO_MGR_ERR ReadQx7391AnxTroubleTypes(uint16_t& count, char** const texts) {
  return ReadTroubleTexts("QX7391ANXTroubleType", LEDGERIO_ANX_TROUBLE_CAPACITY, LEDGERIO_ANX_TROUBLE_TEXT_SIZE, count,
                          texts);
}
