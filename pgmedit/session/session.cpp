#include "session/session.h"

#include <algorithm>
#include <string>

#include <prolarch/dao/error.h>
#include <prolarch/platform/debug_window.h>

namespace pgmedit {

void DatabaseSlot::Take(prolarch::dao::Database database, std::string filePath,
                        std::shared_ptr<const prolarch::dao::DatabaseTemplate> against) {
  Close();
  db.emplace(std::move(database));
  path = std::move(filePath);
  heldAgainst = std::move(against);
}

void DatabaseSlot::Close() {
  if (!db) return;
  try {
    db->Close();
  } catch (const prolarch::dao::DaoError& error) {
    DEBUG_WINDOW::AddToWindow(("Closing a database failed: " + std::string(error.what())).c_str());
  }
  db.reset();
  heldAgainst.reset();
}

void DatabaseSlot::Clear() {
  Close();
  path.clear();
}

int16_t PointWindowSlots::Alloc(int16_t tag) {
  if (tag < 0 || tag >= kTags) return 0;
  const auto inUse = std::count_if(slots_.begin() + 1, slots_.end(), [](const Slot& slot) { return !slot.free; });
  if (inUse >= kMaxInUse) return 0;
  auto slot = std::find_if(slots_.begin() + 1, slots_.end(), [](const Slot& s) { return s.free; });
  if (slot == slots_.end()) slot = slots_.insert(slots_.end(), Slot{});
  *slot = Slot{tag, false};
  return static_cast<int16_t>(slot - slots_.begin());
}

void PointWindowSlots::Free(int16_t tag) {
  for (Slot& slot : slots_)
    if (slot.tag == tag) slot = Slot{};
}

int16_t PointWindowSlots::SlotOf(int16_t tag) const {
  for (size_t index = 1; index < slots_.size(); ++index)
    if (!slots_[index].free && slots_[index].tag == tag) return static_cast<int16_t>(index);
  return 0;
}

std::vector<int16_t> PointWindowSlots::OpenTags() const {
  std::vector<int16_t> tags;
  for (size_t index = 1; index < slots_.size(); ++index)
    if (!slots_[index].free) tags.push_back(slots_[index].tag);
  return tags;
}

void PointWindowSlots::Reset() { slots_.assign(1, Slot{}); }

}  // namespace pgmedit
