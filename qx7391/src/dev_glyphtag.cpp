#include <prolarch/qx7391/dev_glyphtag.h>

#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <tuple>

namespace {

struct Glyphtag {
  std::string label;
  uint16_t word = 0;
};

using Key = std::tuple<int32_t, int32_t, std::string>;  // system, node index, address text

// Labels are set and read from the network programs' threads.
std::mutex& Lock() {
  static std::mutex lock;
  return lock;
}

std::map<Key, Glyphtag>& Labels() {
  static std::map<Key, Glyphtag> labels;
  return labels;
}

}  // namespace

int32_t DEV_GLYPHTAG::CheckNode(int32_t system, int32_t nodeIndex) {
  std::lock_guard<std::mutex> guard(Lock());
  const auto first = Labels().lower_bound(Key{system, nodeIndex, std::string()});
  return first != Labels().end() && std::get<0>(first->first) == system && std::get<1>(first->first) == nodeIndex;
}

void DEV_GLYPHTAG::GetGlyphtag(int32_t system, int32_t nodeIndex, const char* address, char* label, uint16_t& word) {
  word = 0;
  if (label == nullptr) return;
  label[0] = '\0';
  if (address == nullptr) return;
  std::lock_guard<std::mutex> guard(Lock());
  const auto found = Labels().find(Key{system, nodeIndex, address});
  if (found == Labels().end()) return;
  std::strncpy(label, found->second.label.c_str(), kLabelSize - 1);
  label[kLabelSize - 1] = '\0';
  word = found->second.word;
}

void DEV_GLYPHTAG::SetGlyphtag(int32_t system, int32_t nodeIndex, const char* address, const char* label,
                               uint16_t word) {
  if (address == nullptr || label == nullptr) return;
  std::lock_guard<std::mutex> guard(Lock());
  Labels()[Key{system, nodeIndex, address}] = {std::string(label, strnlen(label, kLabelSize - 1)), word};
}

void DEV_GLYPHTAG::Clear() {
  std::lock_guard<std::mutex> guard(Lock());
  Labels().clear();
}
