#pragma once
#include <cstdint>
#include <string>

#include <prolarch/device_type.h>
#include <prolarch/export.h>

// Point-address text forms and small text and number helpers. Holds no data: callers
// make an instance for each use.
class PROLARCH_EXPORT UTILITY {
public:
  UTILITY() = default;
  UTILITY(const UTILITY&) = default;
  UTILITY& operator=(const UTILITY&) = default;
  virtual ~UTILITY();
};
