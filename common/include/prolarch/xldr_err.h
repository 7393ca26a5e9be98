#pragma once
#include <cstdint>

// Result of the panel memory image, its loaders and savers, and the image-file loaders.
enum XLDR_ERR : int32_t {
  XLDR_SUCCESS = 0,
  XLDR_FAILURE = 1,
  XLDR_PANEL_KIND_DIFFERS = 11  // a warning: the database's panel kind is not the panel's
};
