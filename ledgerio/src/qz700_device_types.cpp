#include <prolarch/ledgerio/qz700_tables.h>

#include "catalogue_walk.h"
#include "field_values.h"

QZ700_DEVICE_TABLE::~QZ700_DEVICE_TABLE() = default;

using namespace ledgerio;

LEDGERIO_MGR_ERR ReadDeviceTypes(uint16_t& count, QZ700_DEVICE** const types) {
  const uint16_t capacity = types ? LEDGERIO_QZ700_DEVICE_TYPE_CAPACITY : 0;
  return ReadCatalogue("QZ700 Device Type", capacity, count, [&](Recordset& row, uint16_t index) {
    QZ700_DEVICE& type = *types[index];
    type.typeId = ReadInteger(row.Field("Type ID"));
    ReadText(row.Field("Description"), type.description);
    ReadText(row.Field("Mnemonic"), type.mnemonic);
    type.displayable = ReadFlag(row.Field("Displayable"));
    type.resetable = ReadFlag(row.Field("Resetable"));
    type.detector = ReadFlag(row.Field("Detector"));
    type.module = ReadFlag(row.Field("Module"));
    type.supervisory = ReadFlag(row.Field("Supervisory"));
    type.security = ReadFlag(row.Field("Security"));
  });
}
