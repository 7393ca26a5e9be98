#pragma once
#include <prolarch/software_versions.h>

#include "image_checks.h"

// Stores a version found in an image in its slot, with its text; nothing when there is no
// record.
void StoreVersion(SOFTWARE_VERSION_DATA* versions, const FoundVersion& version);
