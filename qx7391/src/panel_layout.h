#pragma once
#include <cstdint>

namespace qx7391 {

// The two panel layouts. Any other node type is refused rather than mixing the two
// (a four-loop module base with ten-loop limits would make L1M1 the same code as L5D1).
enum class PanelLayout { TenLoop, FourLoop, Unsupported };

inline PanelLayout LayoutOfNodeType(int32_t nodeType) {
  switch (nodeType) {
    case 3: return PanelLayout::TenLoop;
    case 4: return PanelLayout::FourLoop;
    default: return PanelLayout::Unsupported;
  }
}

}  // namespace qx7391
