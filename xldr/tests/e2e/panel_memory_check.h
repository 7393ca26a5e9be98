#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <prolarch/qx7391/nonvol_image.h>

#include "panelsim/memory_image.h"

// The blocks a transfer of `kind` visits for the node `system` describes, in order.
std::vector<NONVOL_BLOCK_DATA> BlocksOf(const QX7391_SYSTEM_DATA& system, uint32_t kind, uint32_t flags = 0);

// Where the panel's memory differs from `image` over every block of a download: empty when
// the panel holds the image, else the first byte that differs. The image carries the markers
// of an incomplete download; once `complete`, the panel has set them to 0xEF.
std::string DownloadDifference(const panelsim::MemoryImage& memory, const NONVOL_IMAGE_QX7391& image,
                               bool complete = true);

// Where `image` differs from the panel's memory over every block of an upload: empty when the
// image holds what the panel holds, else the first block that differs.
std::string UploadDifference(const panelsim::MemoryImage& memory, const NONVOL_IMAGE_QX7391& image);
