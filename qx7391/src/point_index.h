#pragma once
#include <cstdint>

#include <prolarch/read_status_data.h>

// SCB indexes in the panel's messages.
namespace qx7391 {

// The point that a reply's two index bytes name, in the ten-loop layout (replies always use
// it): point type, addr1 and addr2. A first byte of no known kind leaves the point type.
void ReadPointIndex(const unsigned char* index, READ_STATUS_DATA& point);

// The annunciator and point that a reply's annunciator-map index names; 0 and 0 for none.
void ReadAnnunciatorMap(const unsigned char* index, int32_t& annunciator, int32_t& point);

// The index of (type, addr1, addr2) for a programming message, in the layout of `nodeType`.
// False for an address that has no index (or a node type with no layout): such a point
// cannot be programmed.
bool WritePointIndex(KELVA_NODE nodeType, int32_t type, int32_t addr1, int32_t addr2, uint8_t* index);

}  // namespace qx7391
