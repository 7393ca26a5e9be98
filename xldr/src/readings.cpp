#include <prolarch/xldr/readings.h>

#include <algorithm>

bool Readings::Add(std::span<const uint8_t> read, Agreement agreement) {
  if (agreed_) return true;
  const auto same = std::find_if(reads_.begin(), reads_.end(), [&](const std::vector<uint8_t>& before) {
    return std::ranges::equal(before, read);
  });
  if (same != reads_.end()) {
    taken_ = static_cast<size_t>(same - reads_.begin());
    agreed_ = true;
    return true;
  }
  const bool first = reads_.empty();
  taken_.reset();
  if (reads_.size() == kReadsKept) reads_.erase(reads_.begin());
  reads_.emplace_back(read.begin(), read.end());
  if (agreement == Agreement::Needed || !first) return false;
  taken_ = 0;
  return true;
}

void Readings::Unconfirm() {
  if (!agreed_) taken_.reset();
}

std::span<const uint8_t> Readings::Value() const {
  if (!taken_) return {};
  return reads_[*taken_];
}
