#include "version_slots.h"

#include <prolarch/utility/utility.h>

#include <algorithm>
#include <cstring>

void StoreVersion(SOFTWARE_VERSION_DATA* versions, const FoundVersion& version) {
  if (versions == nullptr || version.slot < 1 || version.slot > SOFTWARE_VERSION_DATA::kSlots) return;
  SOFTWARE_VERSION_ELEMENT& slot = versions->slot[version.slot - 1];
  slot.major = version.major;
  slot.minor = version.minor;
  slot.build = version.build;
  const std::string text = UTILITY().ConvertVersionNumbertoString(version.major, version.minor, version.build,
                                                                   false, true);
  const size_t length = std::min(text.size(), sizeof slot.text - 1);
  std::memcpy(slot.text, text.data(), length);
  slot.text[length] = '\0';
  slot.present = 1;
}
