#pragma once
#include <array>

#include <prolarch/qx7391/nonvol_range_mgr.h>

// Which parts of a node's memory a transfer moves, and in which order: the system block's
// head first and its end marker last, so that a download cut short leaves the panel marked
// as incompletely programmed.
namespace qx7391 {

inline constexpr uint32_t U = NONVOL_RANGE_UPLOAD;
inline constexpr uint32_t D = NONVOL_RANGE_DOWNLOAD;
inline constexpr uint32_t G = NONVOL_RANGE_DIAGNOSTICS;

inline constexpr std::array<NONVOL_RANGE_ENTRY, 38> kTenLoopRanges{{
    {U | D | G, 3, 0, 0x7B00, 0x7B1D, 0},  // 0 system block head
    {U | D, 2, 1, 0x0100, 0x010C, 0},      // 1 CCBE count and checksum, markers
    {U | G, 2, 1, 0x0200, 0x02FF, 0},      // 2 QB diagnostics
    {D, 2, 1, 0x3D00, 0x3D00, 0},          // 3 QB valid pattern
    {D, 2, 1, 0x7C00, 0x7C00, 0},          // 4 QB valid pattern
    {U | D, 2, 1, 0x7D00, 0xFDFF, 0},      // 5 CCBE index and data
    {U | D | G, 2, 1, 0x0180, 0x0180, 0},  // 6 QB marker
    {U | D, 3, 0, 0x0100, 0x0E1F, 0},      // 7 zone CBE
    {U | D, 3, 0, 0x0E20, 0x4443, 14},     // 8 detector CBE
    {U | D, 3, 0, 0x4444, 0x7A67, 14},     // 9 module CBE
    {U | D, 3, 0, 0x7C00, 0x7C31, 0},      // 10 battery, job name, time synchronisation
    {U | D, 3, 0, 0x7D00, 0x7D2B, 0},      // 11 options
    {U | G, 3, 0, 0x8200, 0x86FF, 0},      // 12 CPU diagnostics
    {D, 3, 0, 0xE4F0, 0xE4F2, 0},          // 13 CPU valid patterns
    {U | D, 3, 0, 0xE500, 0xE5EF, 0},      // 14 zone flags
    {U | D, 3, 0, 0xE5F0, 0xE9CD, 1},      // 15 detector flags 1
    {U | D, 3, 0, 0xE9CE, 0xEDAB, 1},      // 16 module flags 1
    {U | D, 3, 0, 0xEEF0, 0xF2CD, 1},      // 17 detector flags 2
    {U | D, 3, 0, 0xF2CE, 0xF6AB, 1},      // 18 module flags 2
    {U | D, 3, 0, 0xF700, 0xF7EF, 0},      // 19 zone type ids
    {U | D, 3, 0, 0xF7F0, 0xFBCD, 1},      // 20 detector type ids
    {U | D, 3, 0, 0xFBCE, 0xFFAB, 1},      // 21 module type ids
    {D, 3, 0, 0xFFAC, 0xFFAC, 0},          // 22 panel kind
    {U | D, 3, 1, 0x2000, 0x27FF, 0},      // 23 annunciator point flags
    {U | D, 3, 1, 0x2A00, 0x31FF, 0},      // 24 annunciator point type ids
    {U | D, 3, 1, 0x3400, 0x35DF, 0},      // 25 zone annunciator maps
    {U | D, 3, 1, 0x35E0, 0x3D9B, 2},      // 26 detector annunciator maps
    {U | D, 3, 1, 0x3D9C, 0x4557, 2},      // 27 module annunciator maps
    {D, 3, 1, 0xE400, 0xE401, 0},          // 28 ten-loop kind bytes
    {U | D, 4, 0, 0x0200, 0x14BF, 0},      // 29 zone labels
    {U | D, 4, 0, 0x1500, 0x6257, 20},     // 30 detector labels
    {U | D, 4, 0, 0x6300, 0x657F, 0},      // 31 annunciator labels
    {D, 4, 0, 0x6E00, 0x6EEF, 0},          // 32 zone first zones
    {D, 4, 0, 0x6F00, 0x72DD, 1},          // 33 detector first zones
    {D, 4, 0, 0x72DE, 0x76BB, 1},          // 34 module first zones
    {U | G, 4, 0, 0x7800, 0x78FF, 0},      // 35 diagnostics board
    {U | D, 4, 0, 0x8300, 0xD057, 20},     // 36 module labels
    {U | D | G, 3, 0, 0x7B80, 0x7B80, 0},  // 37 system block end marker
}};

inline constexpr std::array<NONVOL_RANGE_ENTRY, 37> kFourLoopRanges{{
    {U | D | G, 3, 0, 0x7B00, 0x7B1D, 0},  // 0 system block head
    {U | D, 2, 1, 0x0100, 0x010C, 0},      // 1 CCBE count and checksum, markers
    {U | G, 2, 1, 0x0200, 0x02FF, 0},      // 2 QB diagnostics
    {D, 2, 1, 0x3D00, 0x3D00, 0},          // 3 QB valid pattern
    {D, 2, 1, 0x7C00, 0x7C00, 0},          // 4 QB valid pattern
    {U | D, 2, 1, 0x7D00, 0xFDFF, 0},      // 5 CCBE index and data
    {U | D | G, 2, 1, 0x0180, 0x0180, 0},  // 6 QB marker
    {U | D, 3, 0, 0x0100, 0x0E1F, 0},      // 7 zone CBE
    {U | D, 3, 0, 0x0E20, 0x23C7, 14},     // 8 detector CBE
    {U | D, 3, 0, 0x23C8, 0x396F, 14},     // 9 module CBE
    {U | D, 3, 0, 0x7C00, 0x7C31, 0},      // 10 battery, job name, time synchronisation
    {U | D, 3, 0, 0x7D00, 0x7D2B, 0},      // 11 options
    {U | G, 3, 0, 0x8200, 0x86FF, 0},      // 12 CPU diagnostics
    {D, 3, 0, 0xE4F0, 0xE4F2, 0},          // 13 CPU valid patterns
    {U | D, 3, 0, 0xE500, 0xE5EF, 0},      // 14 zone flags
    {U | D, 3, 0, 0xE5F0, 0xE77B, 1},      // 15 detector flags 1
    {U | D, 3, 0, 0xE77C, 0xE907, 1},      // 16 module flags 1
    {U | D, 3, 0, 0xEEF0, 0xF07B, 1},      // 17 detector flags 2
    {U | D, 3, 0, 0xF07C, 0xF207, 1},      // 18 module flags 2
    {U | D, 3, 0, 0xF700, 0xF7EF, 0},      // 19 zone type ids
    {U | D, 3, 0, 0xF7F0, 0xF97B, 1},      // 20 detector type ids
    {U | D, 3, 0, 0xF97C, 0xFB07, 1},      // 21 module type ids
    {D, 3, 0, 0xFB08, 0xFB08, 0},          // 22 panel kind
    {U | D, 3, 1, 0x4000, 0x47FF, 0},      // 23 annunciator point flags
    {U | D, 3, 1, 0x4800, 0x4FFF, 0},      // 24 annunciator point type ids
    {U | D, 3, 1, 0x5000, 0x51DF, 0},      // 25 zone annunciator maps
    {U | D, 3, 1, 0x51E0, 0x54F7, 2},      // 26 detector annunciator maps
    {U | D, 3, 1, 0x54F8, 0x580F, 2},      // 27 module annunciator maps
    {U | D, 4, 0, 0x0200, 0x14BF, 0},      // 28 zone labels
    {U | D, 4, 0, 0x1500, 0x33EF, 20},     // 29 detector labels
    {U | D, 4, 0, 0x3400, 0x52EF, 20},     // 30 module labels
    {U | D, 4, 0, 0x6300, 0x657F, 0},      // 31 annunciator labels
    {D, 4, 0, 0x6E00, 0x6EEF, 0},          // 32 zone first zones
    {D, 4, 0, 0x6F00, 0x708B, 1},          // 33 detector first zones
    {D, 4, 0, 0x708C, 0x7217, 1},          // 34 module first zones
    {U | G, 4, 0, 0x7800, 0x78FF, 0},      // 35 diagnostics board
    {U | D | G, 3, 0, 0x7B80, 0x7B80, 0},  // 36 system block end marker
}};

// The whole of every space, for the diagnostic images of an upload.
inline constexpr std::array<NONVOL_RANGE_ENTRY, 5> kWholeMemoryRanges{{
    {U, 2, 1, 0x0000, 0xFFFF, 0},
    {U, 3, 0, 0x0000, 0xFFFF, 0},
    {U, 3, 1, 0x0000, 0xFFFF, 0},
    {U, 4, 0, 0x0000, 0xFFFF, 0},
    {U, 4, 1, 0x0000, 0xFFFF, 0},
}};

}  // namespace qx7391
