#pragma once
// Loaders of a node's application image (Intel HEX with 32-bit addresses, or plain binary)
// into a memory image, cut into write blocks for a download.
#include <cstdint>

#include <prolarch/export.h>
#include <prolarch/kelva_net_user.h>
#include <prolarch/software_versions.h>
#include <prolarch/xldr_err.h>

// The caller's memory image is this large.
inline constexpr uint32_t APP_IMAGE_SIZE = 4 * 1024 * 1024;
// Largest write block of each loader.
inline constexpr uint8_t HEX_BLOCK_BYTES = 197;
inline constexpr uint8_t BIN_BLOCK_BYTES = 190;
// Lines of a HEX file longer than this (line end not counted) make it a bad file.
inline constexpr uint32_t HEX_MAX_LINE_LENGTH = 249;
// What the index and state outputs hold when there is no block.
inline constexpr uint32_t APP_IMAGE_NO_BLOCK = 0xFFFFFFFF;

// Load flags.
inline constexpr uint32_t APP_IMAGE_CRC_STAMP = 1u << 0;        // base 0; CRC-32 stamped at 0x1FFFC
inline constexpr uint32_t APP_IMAGE_BASE_64K = 1u << 7;         // base 0x10000 (family 10 only)
inline constexpr uint32_t APP_IMAGE_HEADER_10004 = 1u << 10;    // header at 0x10004, mark 0xA0
inline constexpr uint32_t APP_IMAGE_FAMILY_10_BOOT = 1u << 11;  // family 10 versions at 0x7FF0 or 0xEFF0
inline constexpr uint32_t APP_IMAGE_HEADER_10004_80 = 1u << 12; // header at 0x10004, mark 0x80
inline constexpr uint32_t APP_IMAGE_HIGH_BASE = 1u << 16;       // base 0xE60000; header at offset 4, mark 0x72
inline constexpr uint32_t APP_IMAGE_SIGNED_HEADER = 1u << 18;   // header DB 6D 27 at offset 4

// Node family 1 to 18; 0 unknown.
enum NODE_FAMILY : int32_t { NODE_FAMILY_UNKNOWN = 0 };
// Room that GetCpuVersionFromIntelHex32 gives its loads: a whole image in binary blocks.
inline constexpr uint32_t CPU_VERSION_BLOCK_CAPACITY = APP_IMAGE_SIZE / BIN_BLOCK_BYTES + 1;
enum PANEL_CLASSIFICATION : int32_t { PANEL_CLASS_FAMILY_1 = 0, PANEL_CLASS_OTHER = 1 };

// One write block of a download: `byteCount` image bytes from `startAddress` on.
struct WRITE_BLOCK_IMAGE_PTR {
  uint32_t startAddress;
  uint8_t byteCount;
};

extern "C" {
// Loads an Intel HEX file into `image` (APP_IMAGE_SIZE bytes; image address A at offset
// A - base), lists its write blocks in `blocks` (room for `blockCapacity`), checks the image
// against the family and flags and stores its version in `versions` (may be null).
// Failure: XLDR_FAILURE, lastBlockIndex 0, state APP_IMAGE_NO_BLOCK.
PROLARCH_EXPORT XLDR_ERR LoadAppImageIntelHex32(const char* path, NODE_FAMILY family, uint16_t node, uint32_t flags,
                                                uint8_t* image, WRITE_BLOCK_IMAGE_PTR* blocks, uint32_t blockCapacity,
                                                uint32_t& base, uint32_t& lastBlockIndex, uint32_t& state,
                                                SOFTWARE_VERSION_DATA* versions);
// Loads a binary file (families 9 and 14) from offset 0; `blockCount` receives the number
// of blocks.
PROLARCH_EXPORT XLDR_ERR LoadAppImageBin(const char* path, NODE_FAMILY family, uint16_t node, uint32_t flags,
                                         uint8_t* image, WRITE_BLOCK_IMAGE_PTR* blocks, uint32_t blockCapacity,
                                         uint32_t& base, uint32_t& blockCount, uint32_t& state,
                                         SOFTWARE_VERSION_DATA* versions);

// Loads an image (binary for family 9, HEX otherwise) and gives the version bytes of its
// slot 2: 1 on success, 0 (and zero bytes) on failure.
PROLARCH_EXPORT int32_t GetCpuVersionFromIntelHex32(const char* path, int16_t family, uint32_t flags, char* major,
                                                    char* minor, char* build);

// The family and panel class of a node type: 1 when known; 0, family 0 and a debug line
// otherwise. Null outputs are skipped.
PROLARCH_EXPORT int32_t GetNodeFamilyAndPanelClass(KELVA_NODE nodeType, NODE_FAMILY* family,
                                                   PANEL_CLASSIFICATION* panelClass);
// The node type that a generic node type stands for in a family: 1 and the type, or 0.
PROLARCH_EXPORT int32_t GetNodeTypeFromNodeTypeAndFamily(KELVA_NODE nodeType, NODE_FAMILY family, KELVA_NODE* result);

// One entry of the transfer program's node array: b in bits 24-31, a in 16-23, d in 8-15,
// c in 0-7. Exported under both names.
PROLARCH_EXPORT uint32_t BuildXldrNodeArryEntry(uint8_t a, uint8_t b, uint8_t c, uint8_t d);
PROLARCH_EXPORT uint32_t BuildXldrNodeArrayEntry(uint8_t a, uint8_t b, uint8_t c, uint8_t d);
}
