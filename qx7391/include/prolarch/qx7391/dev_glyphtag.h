#pragma once
#include <cstdint>

#include <prolarch/export.h>

// Graphic labels of devices: a label of up to 48 characters and a 16-bit word per point
// address text, kept per node of a site by the network programs that draw them. The event
// decoder shows such a label in place of the panel's own.
class PROLARCH_EXPORT DEV_GLYPHTAG {
public:
  static constexpr int32_t kLabelSize = 49;  // 48 characters and the terminator

  // 1 when labels are kept for the node (`nodeIndex` is the node number - 1), else 0.
  static int32_t CheckNode(int32_t system, int32_t nodeIndex);
  // The label of the address text on that node into `label` (kLabelSize bytes) and its word;
  // an empty label when there is none.
  static void GetGlyphtag(int32_t system, int32_t nodeIndex, const char* address, char* label, uint16_t& word);

  // Keeps a label (cut to 48 characters) for the address text on the node.
  static void SetGlyphtag(int32_t system, int32_t nodeIndex, const char* address, const char* label, uint16_t word);
  static void Clear();
};
