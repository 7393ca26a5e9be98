#include "point_index.h"

#include <prolarch/qx7391/programming_support.h>

#include "panel_layout.h"

namespace qx7391 {

void ReadPointIndex(const unsigned char* index, READ_STATUS_DATA& point) {
  const QX7391_PROGRAMMING_SUPPORT support(KELVA_NODE_QX7391);
  support.SCBIndexToAddress(index[0], index[1], point.addr1, point.addr2, point.pointType);
}

void ReadAnnunciatorMap(const unsigned char* index, int32_t& annunciator, int32_t& point) {
  const QX7391_PROGRAMMING_SUPPORT support(KELVA_NODE_QX7391);
  deviceType type = DEVICE_INVALID;
  support.SCBIndexToAddress(index[0], index[1], annunciator, point, type);
}

bool WritePointIndex(KELVA_NODE nodeType, int32_t type, int32_t addr1, int32_t addr2, uint8_t* index) {
  if (LayoutOfNodeType(nodeType) == PanelLayout::Unsupported) return false;
  const QX7391_PROGRAMMING_SUPPORT support(nodeType);
  return support.AddressToSCBIndex(type, addr1, addr2, index[0], index[1]);
}

}  // namespace qx7391
