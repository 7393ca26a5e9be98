#include "shell/device_window_slots.h"

#include "shell/basic_semantics.h"
#include "shell/module_state.h"

namespace pgmedit {

int16_t AllocDeviceWindowSlot() {
  ModuleState& state = Module();
  auto& free = state.DeviceSlotFree;
  const size_t last = state.DeviceForms.size() - 1;  // slots run from 1 to last
  // A node edit cuts the windows back to element 0 but leaves the flags, so the flags may run
  // past the last slot; only slots 1 to last count.
  const auto flagOf = [&](size_t slot) { return slot < free.size() ? free[slot] : basic::kTrue; };

  int16_t inUse = 0;
  for (size_t slot = 1; slot <= last; ++slot)
    if (flagOf(slot) == basic::kFalse) ++inUse;
  if (inUse >= kMaxPointWindows) return 0;

  for (size_t slot = 1; slot <= last; ++slot) {
    if (flagOf(slot) != basic::kFalse) {
      if (slot >= free.size()) free.resize(slot + 1, basic::kTrue);
      free[slot] = basic::kFalse;
      return static_cast<int16_t>(slot);
    }
  }
  state.DeviceForms.resize(last + 2);
  free.resize(last + 2);
  free[last + 1] = basic::kFalse;
  return static_cast<int16_t>(last + 1);
}

}  // namespace pgmedit
