#include "store_cache.h"

#include <chrono>
#include <map>
#include <mutex>

#include "store_file.h"

namespace prolarch::registry {
namespace {

// A file changed within this time of being read may change again within the same tick of the
// file system's clock, keeping its stamp; such a read is not trusted beyond the next call.
constexpr std::chrono::seconds kClockTick{2};

struct CachedStore {
  FileStamp stamp;
  bool trusted = false;
  LoadedStore loaded;
};

std::chrono::system_clock::time_point TimeOf(const timespec& time) {
  return std::chrono::system_clock::time_point(
      std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::seconds(time.tv_sec) +
                                                                      std::chrono::nanoseconds(time.tv_nsec)));
}

bool SettledBefore(const FileStamp& stamp, std::chrono::system_clock::time_point readAt) {
  return !stamp.exists || TimeOf(stamp.modified) + kClockTick <= readAt;
}

class StoreCache {
public:
  LoadedStore Load(const std::filesystem::path& file) {
    FileStamp now;
    std::string error;
    if (!StampOf(file, now, error)) return {kCannotRead, error, nullptr};
    {
      std::lock_guard lock(mutex_);
      const auto found = stores_.find(file);
      if (found != stores_.end() && found->second.trusted && found->second.stamp == now) return found->second.loaded;
    }
    const auto readAt = std::chrono::system_clock::now();
    std::string text;
    FileStamp stamp;
    LoadedStore loaded;
    if (!ReadStoreFile(file, text, stamp, error)) return {kCannotRead, error, nullptr};
    auto document = std::make_shared<SettingsDocument>();
    if (stamp.exists && !ParseSettings(text, *document, error)) {
      loaded = {kCorrupt, error + "; the file is left as it is", nullptr};
    } else {
      loaded.document = std::move(document);
    }
    std::lock_guard lock(mutex_);
    stores_[file] = {stamp, SettledBefore(stamp, readAt), loaded};
    return loaded;
  }

private:
  std::mutex mutex_;
  std::map<std::filesystem::path, CachedStore> stores_;
};

StoreCache& Cache() {
  static StoreCache cache;
  return cache;
}

}  // namespace

LoadedStore LoadStore(const std::filesystem::path& file) { return Cache().Load(file); }

}  // namespace prolarch::registry
